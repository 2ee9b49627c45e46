// OBJ import: the faces read and cut into triangles, put into texture runs,
// and made into the .bmf's vertices and box.
#include "model/obj_import.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/fatal_error.h"
#include "model/obj_read.h"
#include "model/polygon.h"

namespace {

// Refuses bytes that no text editor or exporter writes: NUL and the control
// characters other than tab, line feed, vertical tab, form feed and carriage
// return. Bytes from 128 up pass (UTF-8 names and comments).
void require_text(const char* name, const std::string& text)
{
    // Reports the first offending byte with its 0-based offset. DEL (127) and every byte from 128
    // up pass.
    for (size_t i = 0; i < text.size(); i++) {
        const unsigned char c = (unsigned char)text[i];
        if (c < 32 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            fatal_errorf("%s: not a text file (byte 0x%02x at offset %llu); an OBJ model is text", name, c,
                         (unsigned long long)i);
    }
}

// One triangle cut from a face: `face` points into the ObjFile's faces, so the ObjFile must
// outlive the triangle, and the three corners are copies of the face's corners.
struct Triangle {
    const ObjFace* face;
    size_t texture;  // in MaterialTextures::textures
    ObjCorner corners[3];
};

// Cuts each face into triangles, in file order. `texture` is the index of the face's material in
// textures.materials, and that same index also looks up its texture in textures.textures.
std::vector<Triangle> triangles_of(const char* name, const ObjFile& obj, const MaterialTextures& textures)
{
    std::vector<Triangle> triangles;
    std::vector<double> corners;
    for (const ObjFace& face : obj.faces) {
        size_t texture = 0;
        while (textures.materials[texture] != face.material)
            texture++;
        corners.clear();
        // The corner positions are flattened into x, y, z doubles for triangulate_polygon. Each
        // triple it returns indexes the face's corners, so every triangle keeps its corners' own
        // texture-coordinate and normal indices.
        for (const ObjCorner& corner : face.corners)
            for (int i = 0; i < 3; i++)
                corners.push_back(obj.positions[(size_t)corner.position * 3 + (size_t)i]);
        for (const std::array<int, 3>& made : triangulate_polygon(name, face.line, corners))
            triangles.push_back(Triangle{&face,
                                         texture,
                                         {face.corners[(size_t)made[0]], face.corners[(size_t)made[1]],
                                          face.corners[(size_t)made[2]]}});
    }
    return triangles;
}

// The runs: a new one wherever the texture or the object changes.
std::vector<std::vector<const Triangle*>> runs_of(const char* name, const std::vector<Triangle>& triangles,
                                                  const MaterialTextures& textures)
{
    // Runs are compared by texture name, not by material, so consecutive materials on the same
    // texture share one submesh. For example, faces on A (wood), B (wood) and then C (metal) give
    // two runs. A change of group starts a new run even when the texture stays the same.
    std::vector<std::vector<const Triangle*>> runs;
    for (const Triangle& triangle : triangles) {
        if (runs.empty() || textures.textures[runs.back().back()->texture] != textures.textures[triangle.texture] ||
            runs.back().back()->face->group != triangle.face->group)
            runs.emplace_back();
        runs.back().push_back(&triangle);
    }
    // 255 is the most submeshes a game model can hold.
    if (runs.size() > 255)
        fatal_errorf("%s: the faces fall into %llu runs (a new one wherever the material or the object changes), "
                     "more than the 255 a game model can hold; join the objects, or sort the faces by material, "
                     "in the editor",
                     name, (unsigned long long)runs.size());
    return runs;
}

// Counts the faces in which any corner lacks a texture coordinate and remembers the line of the
// first such face; `without++ == 0` is true only for that first face.
void warn_without_texture_coordinates(const char* name, const ObjFile& obj, std::vector<std::string>* warnings)
{
    size_t without = 0;
    int first = 0;
    for (const ObjFace& face : obj.faces) {
        bool all = true;
        for (const ObjCorner& corner : face.corners)
            all = all && corner.texcoord >= 0;
        if (!all && without++ == 0)
            first = face.line;
    }
    if (without > 0 && warnings)
        warnings->push_back(std::string(name) + " line " + std::to_string(first) + ": " + std::to_string(without) +
                            " of " + std::to_string(obj.faces.size()) +
                            " faces have no texture coordinates, so each shows one texel of its texture; export "
                            "with UVs (\"Include UVs\") to see the picture on them");
}

}  // namespace

Model import_obj(const char* name, const std::string& text, const ImportOptions& options,
                 std::vector<std::string>* warnings)
{
    // Checked again here because import_obj can also be called directly on text that did not come
    // through import_obj_file.
    require_text(name, text);
    const ObjFile obj = read_obj(name, text);
    if (obj.faces.empty())
        fatal_errorf("%s: holds no triangle (no face with three or more corners)", name);
    const MaterialTextures textures = material_textures(name, obj, options.texture, options.map, options.libraries);
    const std::vector<Triangle> triangles = triangles_of(name, obj, textures);
    warn_without_texture_coordinates(name, obj, warnings);

    // All or nothing: if any corner of any triangle lacks a normal, every vertex gets a flat
    // normal. Corners that triangulation dropped are not counted.
    bool every_normal = true;
    for (const Triangle& triangle : triangles)
        for (const ObjCorner& corner : triangle.corners)
            every_normal = every_normal && corner.normal >= 0;

    Model model;
    model.vertices.reserve(triangles.size() * 3);
    for (const std::vector<const Triangle*>& run : runs_of(name, triangles, textures)) {
        Submesh submesh;
        submesh.name = textures.textures[run.front()->texture];
        // `first` and `count` are measured in vertices, not triangles.
        submesh.first = (int32_t)model.vertices.size();
        for (const Triangle* triangle : run)
            for (const ObjCorner& corner : triangle->corners) {
                const float* p = &obj.positions[(size_t)corner.position * 3];
                // Value-initialised so that a corner without texture coordinates gets u, v of 0,
                // 0, and the normal stays zero until one is set.
                ModelVertex vertex{};
                // Only positions are scaled; normals and texture coordinates are kept as read.
                vertex.position = Vec3{p[0] * options.scale, p[1] * options.scale, p[2] * options.scale};
                if (corner.texcoord >= 0) {
                    vertex.u = obj.texcoords[(size_t)corner.texcoord * 2];
                    vertex.v = obj.texcoords[(size_t)corner.texcoord * 2 + 1];
                }
                if (every_normal) {
                    const float* n = &obj.normals[(size_t)corner.normal * 3];
                    vertex.normal = Vec3{n[0], n[1], n[2]};
                }
                model.vertices.push_back(vertex);
            }
        submesh.count = (int32_t)model.vertices.size() - submesh.first;
        model.submeshes.push_back(submesh);
    }
    // Faces existed, but none of them gave a triangle.
    if (model.vertices.empty())
        fatal_errorf("%s: holds no triangle (no face with three or more corners)", name);
    // Every number read is finite; scaling can make one too large.
    for (size_t i = 0; i < model.vertices.size(); i++)
        if (!std::isfinite(model.vertices[i].position.x) || !std::isfinite(model.vertices[i].position.y) ||
            !std::isfinite(model.vertices[i].position.z))
            fatal_errorf("%s: a position scaled by %g is too large for a float", name, (double)options.scale);
    // Runs over the whole array after the finiteness check, so that flat normals are never
    // computed from positions that overflowed.
    if (!every_normal)
        flat_normals(model.vertices.data(), (int)model.vertices.size());

    // The box sources in order of precedence: --box exactly as given in game units, then the "#
    // box" line scaled like the positions, then the extent of the scaled vertices.
    if (options.has_box) {
        model.box = options.box;
    } else if (obj.has_box) {
        const float s = options.scale;
        model.box.position = Vec3{obj.box[0] * s, obj.box[1] * s, obj.box[2] * s};
        model.box.half = Vec3{obj.box[3] * s, obj.box[4] * s, obj.box[5] * s};
        // All six scaled values are checked, the three of the centre and the three of the
        // half-extents.
        const float* values = &model.box.position.x;
        for (int k = 0; k < 6; k++)
            if (!std::isfinite(k < 3 ? values[k] : (&model.box.half.x)[k - 3]))
                fatal_errorf("%s line %d: the \"# box\" line scaled by %g is too large for a float", name,
                             obj.box_line, (double)s);
    } else {
        // Computed from the scaled vertices, so the box fits the model as written. For example, x
        // ranging from -1 to 3 gives a centre x of 1 and a half-extent of 2.
        Vec3 low = model.vertices[0].position, high = low;
        for (const ModelVertex& v : model.vertices) {
            low = Vec3{std::fmin(low.x, v.position.x), std::fmin(low.y, v.position.y), std::fmin(low.z, v.position.z)};
            high = Vec3{std::fmax(high.x, v.position.x), std::fmax(high.y, v.position.y),
                        std::fmax(high.z, v.position.z)};
        }
        model.box.position = Vec3{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
        model.box.half = Vec3{(high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, (high.z - low.z) * 0.5f};
    }
    // Set to zero whichever source the box came from, including a --box value.
    model.box.velocity = Vec3{0, 0, 0};
    return model;
}

namespace {

// Binary mode keeps every byte, including carriage returns, which require_text accepts.
std::string read_text(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fatal_errorf("%s: cannot open (%s)", path, std::strerror(errno));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end only sets eofbit, so bad() is what signals a real read failure.
    if (in.bad())
        fatal_errorf("%s: read error", path);
    return text;
}

}  // namespace

Model import_obj_file(const char* path, const ImportOptions& options, std::vector<std::string>* warnings)
{
    const std::string text = read_text(path);
    require_text(path, text);
    ImportOptions with_libraries = options;
    // The folder is everything up to and including the last '/', and empty when there is none
    // (npos + 1 wraps to 0), so the libraries are then read from the current directory. Only '/'
    // is treated as a separator here.
    const std::string folder = std::string(path).substr(0, std::string(path).find_last_of('/') + 1);
    // The text is parsed here only to list its libraries, and import_obj parses it again; any
    // refusal by read_obj is therefore raised by this first pass.
    for (const ObjLibrary& library : read_obj(path, text).libraries) {
        const std::string library_path = folder + library.file;
        std::ifstream in(library_path, std::ios::binary);
        if (!in) {
            if (warnings)
                warnings->push_back(std::string(path) + " line " + std::to_string(library.line) +
                                    ": the material library " + library_path +
                                    " cannot be read, so the materials are put on textures by their names alone");
            continue;
        }
        // Each library is stored under the file name as written in the OBJ, together with its
        // whole text.
        with_libraries.libraries.push_back(
            MaterialLibrary{library.file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
    }
    return import_obj(path, text, with_libraries, warnings);
}
