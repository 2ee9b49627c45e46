// The info text of a model, from the measures the checker uses too.
#include "model/model_info.h"

#include <cstdio>

#include "check/mesh_measures.h"

namespace {

// "%.9g" gives nine significant digits, enough for any float to read back as exactly the same
// value.
std::string triple(Vec3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", (double)v.x, (double)v.y, (double)v.z);
    return text;
}

}  // namespace

std::string model_info_text(const char* name, const Model& model)
{
    const size_t vertices = model.vertices.size();
    // The vertices are stored three per triangle with no index buffer, so the triangle count is
    // the vertex count divided by 3.
    std::string text = std::string(name) + ": " + std::to_string(vertices) + " vertices, " +
                       std::to_string(vertices / 3) + " triangles\n";
    text += "submeshes: " + std::to_string(model.submeshes.size()) + "\n";
    for (size_t i = 0; i < model.submeshes.size(); i++) {
        const Submesh& submesh = model.submeshes[i];
        text += "  " + std::to_string(i) + ": texture \"" + submesh.name + "\", first " +
                std::to_string(submesh.first) + ", count " + std::to_string(submesh.count) + "\n";
    }
    text += "box: centre " + triple(model.box.position) + ", half-extents " + triple(model.box.half) + "\n";
    const Extent extent = extent_of(model);
    text += "extent: " + triple(extent.min) + " to " + triple(extent.max) + "\n";
    // The sign of signed_volume6 only tells the winding for a closed mesh, so is_closed is
    // computed first and decides whether the sign is read at all.
    const bool closed = is_closed(model);
    text += std::string("closed: ") + (closed ? "yes" : "no") + "\n";
    // Winding from outside only means something for a closed mesh.
    text += std::string("wound counter-clockwise from outside: ") +
            (!closed ? "unknown (not closed)" : signed_volume6(model) > 0 ? "yes" : "no") + "\n";
    return text;
}

namespace {

// Three significant digits is enough for the rough size comparison in the import summary, for
// example "2 x 1.5 x 2".
std::string size_text(const Model& model)
{
    const Extent e = extent_of(model);
    char text[96];
    std::snprintf(text, sizeof text, "%.3g x %.3g x %.3g", (double)(e.max.x - e.min.x), (double)(e.max.y - e.min.y),
                  (double)(e.max.z - e.min.z));
    return text;
}

}  // namespace

std::string import_summary_text(const char* name, const Model& model, const Model* replaced)
{
    // Triangles per submesh are its vertex count divided by 3, as submesh counts are in vertices.
    std::string text = std::string("wrote ") + name + ": " + std::to_string(model.vertices.size() / 3) +
                       " triangles in " + std::to_string(model.submeshes.size()) + " submeshes:";
    for (const Submesh& submesh : model.submeshes)
        text += " " + submesh.name + " (" + std::to_string(submesh.count / 3) + ")";
    text += "\nbox: centre " + triple(model.box.position) + ", half-extents " + triple(model.box.half) + "\n";
    text += "size (x y z): " + size_text(model);
    // `replaced` is null when OUT's name matches none of the game's models; the text then gives
    // the model's own size alone.
    if (replaced)
        text += ", where the game's model it replaces measures " + size_text(*replaced);
    return text + "\n";
}
