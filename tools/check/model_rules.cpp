// Winding, box, size, turn and cost of a drawn model.
#include "check/model_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/mesh_measures.h"

// Faces wound both ways return at once with that one error. Deciding inside-out on a model that is
// turned over in places would give a meaningless answer.
Problems winding_problems(const char* path, const Model& model)
{
    Problems problems;
    const size_t alike = edges_wound_alike(model);
    if (alike > 0) {
        problems.push_back(error_line("%s: faces are wound both ways (%zu edges are shared by neighbouring faces "
                                      "wound against each other): the game draws only the front of a face, so "
                                      "holes show where faces are turned over; recalculate the normals to point "
                                      "outside in the editor (Blender: Mesh > Normals > Recalculate Outside)",
                                      path, alike));
        return problems;
    }
    // On a closed mesh the sign of the volume decides, because it does not depend on the origin.
    // An open mesh has no enclosed volume, so the share of area facing the extent's centre decides
    // instead.
    const bool inside_out =
        is_closed(model) ? signed_volume6(model) < 0 : inward_area_share(model) > 0.5;
    if (inside_out)
        problems.push_back(error_line("%s: the model is inside out (its faces look inwards): the game draws only "
                                      "the front of a face, so it shows the model's inside; flip the normals in the "
                                      "editor (Blender: Mesh > Normals > Recalculate Outside) and export again",
                                      path));
    return problems;
}

Problems box_problems(const char* path, const Model& model)
{
    Problems problems;
    if (model.vertices.empty())
        return problems;
    const Extent e = extent_of(model);
    const double low[3] = {e.min.x, e.min.y, e.min.z}, high[3] = {e.max.x, e.max.y, e.max.z};
    const double centre[3] = {model.box.position.x, model.box.position.y, model.box.position.z};
    const double half[3] = {model.box.half.x, model.box.half.y, model.box.half.z};
    double size = 0;
    for (int i = 0; i < 3; i++)
        size = std::max(size, high[i] - low[i]);
    // A little room, so that vertices on the box's faces count as inside.
    const double room = 0.05 * size;
    size_t inside = 0;
    for (const ModelVertex& v : model.vertices) {
        const double p[3] = {v.position.x, v.position.y, v.position.z};
        bool in = true;
        for (int i = 0; i < 3; i++)
            in = in && std::fabs(p[i] - centre[i]) <= half[i] + room;
        inside += in;
    }
    const double share = (double)inside / (double)model.vertices.size();
    // Below half of the vertices inside gives an error. The overreach check that follows runs only
    // when at least half are inside, so at most one of the two box errors is reported.
    if (share < 0.5)
        problems.push_back(error_line("%s: the collision box (centre %.3g %.3g %.3g, half-extents %.3g %.3g %.3g) "
                                      "holds only %.0f%% of the model's vertices: you would walk through the rock "
                                      "and bump into air; fit the box to the model (quarrytop-model import without "
                                      "--box fits it to the vertices)",
                                      path, centre[0], centre[1], centre[2], half[0], half[1], half[2], share * 100));
    const char* const axes = "xyz";
    for (int i = 0; i < 3 && share >= 0.5; i++) {
        // This is the larger gap between the box's face and the model on either side of the axis.
        // For example, a box centred at 0 with half-extent 2 around a model from -1 to 1 (size 2)
        // gives past = max(2 - 1, -1 + 2) = 1, which is not over 0.5 × 2, so there is no error.
        const double past = std::max(centre[i] + half[i] - high[i], low[i] - (centre[i] - half[i]));
        if (past > 0.5 * size) {
            problems.push_back(error_line("%s: the collision box reaches %.3g units past the model along %c (the "
                                          "model is %.3g units across): you would bump into air there; fit the box "
                                          "to the model (quarrytop-model import without --box fits it to the "
                                          "vertices)",
                                          path, past, axes[i], size));
            break;
        }
    }
    return problems;
}

namespace {

// sign[i] is ±1 and multiplies the model's axis[i] coordinate when it becomes the game's axis i.
struct Turn {
    int axis[3];       // the model's axis that becomes the game's x, y, z
    double sign[3];
};

// The 24 turns that map axes onto axes.
std::vector<Turn> axis_turns()
{
    std::vector<Turn> turns;
    // The six orders times eight sign choices give 48 maps. Keeping only those with determinant +1
    // (odd marks the odd orders) drops the mirror images and leaves 24. The first one kept is the
    // identity (order 0, no signs), and likeness_problems relies on it being turns[0].
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const bool odd[6] = {false, true, true, false, false, true};
    for (int o = 0; o < 6; o++)
        for (int signs = 0; signs < 8; signs++) {
            Turn t{{orders[o][0], orders[o][1], orders[o][2]},
                   {signs & 1 ? -1.0 : 1.0, signs & 2 ? -1.0 : 1.0, signs & 4 ? -1.0 : 1.0}};
            const double det = t.sign[0] * t.sign[1] * t.sign[2] * (odd[o] ? -1 : 1);
            if (det > 0)
                turns.push_back(t);
        }
    return turns;
}

// How far the model's moments, turned and scaled to the original's size,
// lie from the original's, relative to its size.
double distance(const Moments& m, const Moments& r, const Turn& t, double scale)
{
    // Adds the squared differences of the means to the absolute differences of the second moments,
    // which are both squared lengths, and divides by the trace of the original's second moments.
    // Means are scaled once and second moments by the square of the scale.
    double d = 0, size = r.second[0] + r.second[4] + r.second[8];
    for (int i = 0; i < 3; i++) {
        const double c = t.sign[i] * m.mean[t.axis[i]] * scale - r.mean[i];
        d += c * c;
        for (int j = 0; j < 3; j++) {
            const double s = t.sign[i] * t.sign[j] * m.second[t.axis[i] * 3 + t.axis[j]] * scale * scale - r.second[i * 3 + j];
            d += std::fabs(s);
        }
    }
    return d / size;
}

// Names only the axes that move or flip, so the identity turn gives an empty text.
std::string turn_text(const Turn& t)
{
    const char* const names[3] = {"x", "y", "z"};
    std::string text;
    for (int i = 0; i < 3; i++)
        if (t.axis[i] != i || t.sign[i] < 0)
            text += std::string(text.empty() ? "" : ", ") + "its " + (t.sign[i] < 0 ? "-" : "+") + names[t.axis[i]] +
                    " as the game's +" + names[i];
    return text;
}

}  // namespace

Problems likeness_problems(const char* path, const Model& model, const Model& original, int drawn)
{
    Problems problems;
    if (model.vertices.empty() || original.vertices.empty())
        return problems;
    const Moments m = moments_of(model), r = moments_of(original);
    const double spread = m.second[0] + m.second[4] + m.second[8], original_spread = r.second[0] + r.second[4] + r.second[8];
    if (spread <= 0 || original_spread <= 0)
        return problems;
    // The ratio compares root-mean-square distances from the origin. A model twice as large in
    // every direction has four times the spread, so its ratio is exactly 2, which does not give a
    // warning because the check is strictly greater than 2.
    const double ratio = std::sqrt(spread / original_spread);
    if (ratio > 2 || ratio < 0.5)
        problems.push_back(warning_line("%s: the model is about %.2g times the size of the game's own (%s); check "
                                        "the export's scale (the game's unit is about a metre; --scale on import "
                                        "changes it)",
                                        path, ratio, ratio > 1 ? "larger" : "smaller"));
    const std::vector<Turn> turns = axis_turns();
    // Every turn is compared at the scale 1/ratio, so a difference in size alone does not favour
    // any turn.
    const double as_is = distance(m, r, turns[0], 1 / ratio);
    size_t best = 0;
    double best_distance = as_is;
    for (size_t t = 1; t < turns.size(); t++) {
        const double d = distance(m, r, turns[t], 1 / ratio);
        // The strict comparison keeps the earliest turn on a tie, and the identity comes first.
        if (d < best_distance) {
            best_distance = d;
            best = t;
        }
    }
    // A turn is reported only when the untouched model is noticeably off (over 0.15) and at least
    // three times further off than the best turn. For example, 0.3 against 0.05 is reported, but
    // 0.3 against 0.12 is not.
    if (best != 0 && as_is > 0.15 && as_is > 3 * best_distance)
        problems.push_back(error_line("%s: the model is turned from the axes of the game's own: it matches it when "
                                      "turned with %s. Export with Y up and -Z forward (Blender: Forward -Z, Up Y)",
                                      path, turn_text(turns[best]).c_str()));
    const size_t triangles = model.vertices.size() / 3, own = original.vertices.size() / 3;
    // Both limits must hold. For example, 30000 triangles against the game's own 1000 is 30 times
    // and gives a warning, but 25000 against 2000 does not. The multiple printed is an integer
    // division.
    if (triangles > 20000 && triangles > 20 * own)
        problems.push_back(warning_line("%s: %zu triangles, %zu times the game's own %zu; drawn about %d at once, "
                                        "that is about %.2g million triangles a frame, which will cost frames (at "
                                        "%zu times the work, expect the frame rate to fall to a fraction of what it "
                                        "was); simplify the mesh (Blender: the Decimate modifier)",
                                        path, triangles, triangles / own, own, drawn,
                                        (double)triangles * drawn / 1e6, triangles / own));
    return problems;
}
