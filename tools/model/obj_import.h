#pragma once
// Wavefront OBJ text to a game model: the lines read (obj_read), each
// polygon cut into triangles (polygon), each material put on a texture
// (obj_materials), and the runs, normals and box made as the game wants
// them.
#include <string>
#include <utility>
#include <vector>

#include "base/model_format.h"
#include "model/obj_materials.h"

struct ImportOptions {
    std::string texture;  // --texture: every face on this texture ("" for none)
    std::vector<std::pair<std::string, std::string>> map;  // --map MATERIAL=NAME, in order
    float scale = 1.0f;                                    // --scale: multiplies every position
    bool has_box = false;                                  // --box given
    Body box{};                                            // its centre and half-extents
    // The material libraries the file names that could be read (the file
    // importer reads them from beside the OBJ file).
    std::vector<MaterialLibrary> libraries;
};

// The model of the OBJ text `text`, `name` being the file's name in
// messages. Faces keep their file order, each polygon cut into triangles
// wound as it is; each run of faces under one material (and within one
// object or group) becomes a submesh on the material's texture (see
// material_textures). Texture coordinates come from the file (0, 0 where a
// face has none); normals too where every face has them, else
// flat_normals. The box comes from the options, else from a "# box cx cy cz
// hx hy hz" comment line (scaled), else from the vertices' extent.
//
// Whatever would be guessed at or drawn wrong ends through fatal_error with
// a message naming the file, and the line where there is one: see read_obj,
// triangulate_polygon and material_textures; besides, text that is not
// text, no triangle, more runs than a model's 255 submeshes, and numbers
// that scaling makes too large. What imports but will look wrong is added
// to `warnings` (when given): faces without texture coordinates, material
// libraries that were not found.
Model import_obj(const char* name, const std::string& text, const ImportOptions& options,
                 std::vector<std::string>* warnings = nullptr);

// import_obj over the file at `path`, with the material libraries it names
// read from its folder (one that cannot be read is a warning); a file that
// cannot be read ends through fatal_error naming it.
Model import_obj_file(const char* path, const ImportOptions& options, std::vector<std::string>* warnings = nullptr);
