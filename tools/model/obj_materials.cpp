// Material to texture: --texture, then --map, then the picture the material
// library gives the material (map_Kd, read by tinyobjloader), then the
// material's own name.
#include "model/obj_materials.h"

#include <tiny_obj_loader.h>

#include <cctype>
#include <map>
#include <sstream>

#include "base/fatal_error.h"
#include "base/game_files.h"

namespace {

// "textures/Wood.PNG" -> "Wood": the picture's name without folder or
// extension, which is how the game names its textures.
std::string picture_stem(const std::string& path)
{
    // The last slash or backslash ends the folder part, so Windows and Unix paths both lose their
    // folders; with neither, the name starts at 0.
    size_t start = path.find_last_of("/\\");
    start = start == std::string::npos ? 0 : start + 1;
    // A dot before `start` sits in a folder name, so it is no extension: "dir.v2/Wood" gives start
    // 7 and a dot at 3, so end falls back to the size and the result is "Wood".
    size_t end = path.find_last_of('.');
    if (end == std::string::npos || end < start)
        end = path.size();
    return path.substr(start, end - start);
}

// Folds case byte by byte; the cast to unsigned char keeps bytes above 127 from reaching tolower
// as negative values.
std::string lower(std::string text)
{
    for (char& c : text)
        c = (char)std::tolower((unsigned char)c);
    return text;
}

// A loaded texture whose name differs from `name` only in case, or "".
std::string same_but_for_case(const std::string& name)
{
    // The first loaded texture that matches ignoring case wins, then the font texture, and it is
    // returned as the game spells it so the hint can be copied as written.
    for (const char* texture : LOADED_TEXTURES)
        if (lower(texture) == lower(name))
            return texture;
    if (lower(FONT_TEXTURE) == lower(name))
        return FONT_TEXTURE;
    return "";
}

}  // namespace

std::string loaded_texture_list()
{
    std::string list;
    for (const char* name : LOADED_TEXTURES)
        list += std::string("\"") + name + "\", ";
    // The font texture closes the list, so it ends without a trailing comma.
    return list + "\"" + FONT_TEXTURE + "\"";
}

MaterialTextures material_textures(const char* name, const ObjFile& obj, const std::string& texture,
                                   const std::vector<std::pair<std::string, std::string>>& map,
                                   const std::vector<MaterialLibrary>& libraries)
{
    // The pictures the libraries give, by material name; a later library
    // does not override an earlier one's material.
    std::map<std::string, std::pair<std::string, std::string>> pictures;  // material -> picture, library
    // Libraries are read in the given order and only materials with a map_Kd are recorded, so a
    // material without a picture in one library can still take its picture from a later one.
    for (const MaterialLibrary& library : libraries) {
        std::map<std::string, int> material_map;
        std::vector<tinyobj::material_t> materials;
        std::string warnings, errors;
        std::istringstream stream(library.text);
        // The library is parsed from its text in memory, so no file is opened here.
        tinyobj::LoadMtl(&material_map, &materials, &stream, &warnings, &errors);
        for (const tinyobj::material_t& material : materials)
            if (!material.diffuse_texname.empty() && pictures.find(material.name) == pictures.end())
                pictures[material.name] = {material.diffuse_texname, library.file};
    }

    MaterialTextures result;
    // Working copies: `names` and `lines` stay parallel, one line per material.
    std::vector<std::string> names = obj.materials;
    std::vector<int> lines = obj.material_lines;
    // If any face has no material, "" goes first with the line of the first such face, so its
    // texture or its error comes before those of the named materials.
    for (const ObjFace& face : obj.faces)
        if (face.material.empty()) {
            names.insert(names.begin(), "");
            lines.insert(lines.begin(), face.line);
            break;
        }
    for (size_t m = 0; m < names.size(); m++) {
        const std::string& material = names[m];
        const int line = lines[m];
        std::string chosen;
        // --texture covers every material, "" included, and the --map entries are then not
        // consulted.
        if (!texture.empty()) {
            chosen = texture;
        } else {
            // The first matching entry wins: with ("Oak", "wood") then ("Oak", "metal"), Oak gets
            // "wood".
            for (const auto& [from, to] : map)
                if (from == material && chosen.empty())
                    chosen = to;
        }
        // The unnamed material has no library picture or name to fall back on, so an option must
        // give it a texture.
        if (material.empty() && chosen.empty())
            fatal_errorf("%s line %d: a face comes before any \"usemtl\" line, so it has no material; give its "
                         "texture with --texture NAME",
                         name, line);
        if (!chosen.empty()) {
            // A name given by an option is checked exactly and never falls back to the library or
            // the material name; only a case-only match is offered as a hint.
            if (!is_model_texture(chosen)) {
                const std::string hint = same_but_for_case(chosen);
                fatal_errorf("%s line %d: the texture \"%s\" (for the material \"%s\") is not one the game loads "
                             "(%s)%s%s%s",
                             name, line, chosen.c_str(), material.c_str(), loaded_texture_list().c_str(),
                             hint.empty() ? "" : ". Did you mean \"", hint.c_str(), hint.empty() ? "" : "\"?");
            }
            result.materials.push_back(material);
            result.textures.push_back(chosen);
            continue;
        }
        // The library's picture comes before the material's own name: for material "Oak" whose
        // map_Kd is "tex/wood.png", the stem "wood" is used if the game loads it, and "Oak" is
        // tried only if not.
        const auto picture = pictures.find(material);
        const std::string stem = picture == pictures.end() ? "" : picture_stem(picture->second.first);
        if (!stem.empty() && is_model_texture(stem))
            chosen = stem;
        else if (is_model_texture(material))
            chosen = material;
        if (chosen.empty()) {
            // The hint tries the picture's stem first, then the material's name.
            std::string hint = same_but_for_case(stem);
            if (hint.empty())
                hint = same_but_for_case(material);
            std::string picture_note;
            // The note is added only when the library gave a picture, which makes `picture` a
            // found entry.
            if (!stem.empty())
                picture_note = "; nor is its picture \"" + picture->second.first + "\" (map_Kd in " +
                               picture->second.second + ")";
            fatal_errorf("%s line %d: the material \"%s\" is not a texture the game loads (%s)%s%s%s%s name the "
                         "material or its picture after one, map it with --map \"%s=NAME\", or give one for every "
                         "face with --texture NAME",
                         name, line, material.c_str(), loaded_texture_list().c_str(), picture_note.c_str(),
                         hint.empty() ? ";" : ". Did you mean \"", hint.c_str(), hint.empty() ? "" : "\"? Else",
                         material.c_str());
        }
        // Pushed in step with `materials`, so both lists keep the order of `names`.
        result.materials.push_back(material);
        result.textures.push_back(chosen);
    }
    return result;
}
