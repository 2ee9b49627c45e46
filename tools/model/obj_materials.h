#pragma once
// Which of the game's textures each OBJ material draws with: the import's
// options, the material library's picture (map_Kd), or the material's own
// name, with a suggestion where a name differs from a texture's only in case.
#include <string>
#include <utility>
#include <vector>

#include "model/obj_read.h"

struct MaterialLibrary {
    std::string file;  // as the OBJ's mtllib line names it
    std::string text;
};

struct MaterialTextures {
    std::vector<std::string> materials;  // as obj.materials
    std::vector<std::string> textures;   // the game texture of each
};

// The texture of every material of `obj` (and of "" for faces before any
// usemtl, when --texture gives one). `texture` and `map` are the --texture
// and --map options. A material that ends on no texture the game loads ends
// through fatal_error naming the line of its first use.
MaterialTextures material_textures(const char* name, const ObjFile& obj, const std::string& texture,
                                   const std::vector<std::pair<std::string, std::string>>& map,
                                   const std::vector<MaterialLibrary>& libraries);

// The names a submesh may use, as a message lists them:
// "ironOreNoise", "wood", "metal", "icon", "font".
std::string loaded_texture_list();
