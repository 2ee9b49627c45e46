// The horizon over the terrain seen from one eye: for each direction around
// the eye, the steepest rise of ground known to stand nearer than the items
// (terrain patches, deposits' boxes) still to be judged.
//
// Why a hidden item cannot change the picture. Take a point P of an item
// judged hidden, and the line of sight from the eye to it. Over a stretch of
// lattice line nearer than the item, the line passes more than a margin
// below the stretch's lowest point, so below the ground there. The eye is
// above the ground, so between the eye and the stretch the line crosses the
// ground going down: at the first such crossing it meets a triangle from its
// front side, beyond the near plane (the ground near the eye lies below even
// the near plane's corners). That crossing is inside the view, so its block
// was not outside the view, and its patch was not judged hidden (a hidden
// patch has a crossing before each of its points, and this is the first).
// The triangle is drawn, watertight with its neighbours, and its depth is
// smaller than P's by more than the GPU's depths can err. The ground is
// drawn opaque with blending off, so whether it comes before P's fragment
// (which then loses the depth test) or after (and is drawn over it), the
// pixel shows the ground; a deposit, drawn after all the ground, loses the
// depth test. Skipping P changes nothing, in any direction from the eye.
#include "cull/terrain_horizon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cull/horizon_bins.h"
#include "cull/terrain_blocks.h"

namespace {

// How far apart two points on one line of sight must be for the GPU's depth
// test to tell them apart. Exactly, the window depth at view depth w is
// 0.5 + 0.5 (1.0000195 - 0.0200002 / w). As the GPU computes it, it is off
// - by up to 4u S / w (u = 2^-24) from the clip z and w, each a sum of four
//   terms that add up to at most S = |eye| + |point| + 1 in size (the view's
//   rows are unit vectors), so each off by up to 4u S;
// - by up to 8u more from the division, the viewport, the interpolation
//   across the triangle and the 24-bit depth buffer, all near 1.
// Two points at view depths s w and w differ in depth by 0.01 (1 - s) / (s w),
// more than both their errors where 1 - s > 800u S + 1600u w. With a quarter
// to spare, the nearer point may lie within the share
// 1 - 6e-5 S - 1.2e-4 w of the farther one's distance. The point in front
// lies between the eye and the farther point, so S covers it too.
constexpr double DEPTH_SEPARATION_PER_SPREAD = 6e-5;
constexpr double DEPTH_SEPARATION_PER_DEPTH = 1.2e-4;

// The share of a point's distance that the ground in front of it may reach,
// for a point at most `depth` from the eye and `spread` (S above).
double reach_share(double spread, double depth)
{
    return 1 - DEPTH_SEPARATION_PER_SPREAD * spread - DEPTH_SEPARATION_PER_DEPTH * depth;
}

// The ground within EYE_REACH of the eye must lie EYE_CLEARANCE below it,
// with room for the GPU's rounding; the eye must be that far inside the map.
constexpr double EYE_CLEARANCE = 0.05;
constexpr double EYE_REACH = 0.05;

// What a stretch of ground in front promises: over every direction of its
// bins (those wholly within its directions), the ground rises at least
// `slope` (height over horizontal distance) within a reach of the eye, by
// which it waits to be raised into the horizon; `next` is the one that
// waits after it (-1 for none).
struct Promise {
    BinSpan bins;
    double slope;
    int32_t next;
};

struct Eye {
    double x, y, z;
    double pixel_span;  // the widest a pixel gets at distance 1
    double from_origin;  // |eye|
};

// How far the GPU's ground, at distance d, can stray from the exact surface:
// vertices snap to a sixteenth of a pixel or finer, so a quarter of a pixel's
// span there, plus a hundredth for the single-precision transform.
double gpu_stray(const Eye& eye, double distance)
{
    return 0.01 + distance * eye.pixel_span / 4;
}

// Ground is promised along stretches of the lattice lines every LINE_SPACING
// cells (rows z = const and columns x = const), each STRETCH_CELLS long, one
// starting every STRETCH_STEP cells. The ground along a lattice line is the
// straight edges between its points, so nowhere lower than the lowest of them,
// and any line of sight whose direction lies between a stretch's ends passes
// over the stretch. The stretches overlap so that a direction near the end of
// one lies well inside the next: a margin is taken off each end.
constexpr int LINE_SPACING = 4;
constexpr int STRETCH_STEP = 2;
constexpr int STRETCH_CELLS = 2 * STRETCH_STEP;
static_assert(TERRAIN_PATCH_CELLS % STRETCH_STEP == 0, "whole steps in a patch");
static_assert(STRETCH_STEP + 2 <= TERRAIN_PATCH_CELLS, "two cells around a stretch lie within its patch's neighbours");

// What the stretch on lattice line `line` (a row z = line if along_x, else
// a column x = line) from `start` to start + STRETCH_CELLS promises: its
// reach and slope, and `inner`, the part of the stretch whose directions it
// may promise; false where it promises nothing. Within two cells of the
// stretch no step between lattice points is larger than `steepest`.
bool promise_of_stretch(const Eye& eye, bool along_x, int line, int start, double steepest, double& reach,
                        double& slope, PlanSquare& inner)
{
    if (start + STRETCH_CELLS > TERRAIN_CELLS)
        return false;
    double low = INFINITY, high = -INFINITY;
    for (int k = start; k <= start + STRETCH_CELLS; k++) {
        const double h = along_x ? terrain_lattice_heights[TERRAIN_LATTICE * line + k]
                                 : terrain_lattice_heights[TERRAIN_LATTICE * k + line];
        low = std::min(low, h);
        high = std::max(high, h);
    }
    // The nearest and farthest distances from the eye to the stretch: across
    // its line, and along it to its nearer and farther ends.
    const double a = start, b = start + STRETCH_CELLS, l = line;
    const double eye_along = along_x ? eye.x : eye.z, eye_across = along_x ? eye.z : eye.x;
    const double across = l - eye_across;
    const double near_along = std::max({a - eye_along, 0.0, eye_along - b});
    const double far_along = std::max(std::fabs(a - eye_along), std::fabs(b - eye_along));
    const double near = std::sqrt(across * across + near_along * near_along);
    const double far = std::sqrt(across * across + far_along * far_along);
    if (!(near > 0))
        return false;
    const double rise_above = std::max(std::fabs(high - eye.y), std::fabs(low - eye.y));
    const double margin = gpu_stray(eye, far + rise_above);
    // Points a margin inside the ends see the GPU's ground drawn from within
    // a margin of the stretch (less than two cells, or no point is inside),
    // which the slope keeps within margin * (1 + sqrt(2) * steepest step) of
    // the exact ground there.
    const double inner_a = a + margin, inner_b = b - margin;
    if (!(inner_a < inner_b))
        return false;
    inner = along_x ? PlanSquare{inner_a, l, inner_b, l} : PlanSquare{l, inner_a, l, inner_b};
    // The whole stretch's distances bound the inner part's: a promise said to
    // reach farther serves fewer, and a slope over the nearer or the farther
    // of the two is the gentler.
    reach = far;
    const double height = low - margin * (1 + 1.4142136 * steepest) - eye.y;
    slope = height / (height >= 0 ? far : near);
    return true;
}

// The ground under the near plane (whose corners lie within 0.02 of the
// eye) lies below the eye: each cell there is no higher than its highest
// corner.
bool eye_above_ground(const Eye& eye)
{
    const double edge = TERRAIN_CELLS - EYE_REACH;
    if (!(eye.x >= EYE_REACH && eye.x <= edge && eye.z >= EYE_REACH && eye.z <= edge))
        return false;
    const int x0 = (int)(eye.x - EYE_REACH), x1 = (int)(eye.x + EYE_REACH) + 1;
    const int z0 = (int)(eye.z - EYE_REACH), z1 = (int)(eye.z + EYE_REACH) + 1;
    for (int z = z0; z <= z1; z++)
        for (int x = x0; x <= x1; x++)
            if (!((double)terrain_lattice_heights[TERRAIN_LATTICE * z + x] + EYE_CLEARANCE < eye.y))
                return false;
    return true;
}

// Something to judge, a patch or a deposit's box: a square of ground plan
// and the heights it spans.
struct PlanBox {
    PlanSquare square;
    double low, high;
};

double largest_square(double a, double b)
{
    return std::max(a * a, b * b);
}

// The steepest rise (height over horizontal distance) from the eye to any
// point the GPU may draw for a box (all within its plan widened by the
// margin the GPU may stray by there, and below its top plus that margin),
// over the direction bins that the widened plan touches; and how near
// ground must be to hide those points: `limit`, the reach a promise may have.
// The bins are found only for a sight the horizon may stand above.
struct SteepestSight {
    double slope;
    PlanSquare outer;  // the widened plan
    double limit;
};

// False where the eye stands in or at the box's widened plan.
bool steepest_sight_to(const Eye& eye, const PlanBox& box, SteepestSight& sight)
{
    const double rise_above = std::max(std::fabs(box.high - eye.y), std::fabs(box.low - eye.y));
    const double square_far = farthest_distance(box.square, eye.x, eye.z);
    const double margin = gpu_stray(eye, square_far + rise_above);
    const PlanSquare outer = widened(box.square, margin);
    const double near = nearest_distance(outer, eye.x, eye.z);
    if (!(near > 0))
        return false;
    // No farther than this from the eye (widening moves a corner by sqrt(2)
    // times the margin); a farther bound only makes the sight steeper below
    // the eye and the limit nearer.
    const double far = square_far + 1.4142136 * margin;
    const double height = box.high + margin - eye.y;
    sight.slope = height / (height >= 0 ? near : far);
    sight.outer = outer;
    // Ground hiding a point must lie within this share of the point's
    // distance along the line of sight, so within it of `near` across the plan.
    const double depth = std::sqrt(far * far + (rise_above + margin) * (rise_above + margin));
    const double from_origin = std::sqrt(largest_square(outer.x0, outer.x1) +
                                         largest_square(box.low - margin, box.high + margin) +
                                         largest_square(outer.z0, outer.z1));
    const double spread = eye.from_origin + std::max(eye.from_origin, from_origin) + 1;
    sight.limit = near * reach_share(spread, depth);
    return true;
}

// Something judged, a patch or a deposit's box: the flag it clears when
// hidden, its sight, the reach a promise may have to serve it (its sight's
// limit lowered to a whole number from 0 to SORT_KEYS - 1: lowering a limit
// only lets fewer promises serve), and the patch whose stretches promise
// once it is judged (-1 for a box).
struct Candidate {
    int whole_limit;
    bool* shown;
    SteepestSight sight;
    int32_t patch;
};

// Limits and reaches are counted in whole units up to SORT_KEYS - 1.
constexpr int SORT_KEYS = 2048;
int sort_bucket(double key)
{
    return (int)std::min(std::max(key, 0.0), (double)(SORT_KEYS - 1));
}

// Orders the candidates by whole limit: a counting sort, through `spare`.
// Within one whole unit the order is any.
void sort_by_whole_limit(std::vector<Candidate>& items, std::vector<Candidate>& spare)
{
    static int32_t starts[SORT_KEYS + 1];
    std::fill(starts, starts + SORT_KEYS + 1, 0);
    for (const Candidate& item : items)
        starts[item.whole_limit + 1]++;
    for (int k = 0; k < SORT_KEYS; k++)
        starts[k + 1] += starts[k];
    spare.resize(items.size());
    for (const Candidate& item : items)
        spare[(size_t)starts[item.whole_limit]++] = item;
    items.swap(spare);
}

// Scratch for one call, kept from call to call so that no frame allocates;
// the tables and counters that follow are one call's too.
struct Scratch {
    std::vector<Promise> promises;
    std::vector<Candidate> candidates, spare_candidates;
    std::vector<int32_t> patches;  // the patches of the visible blocks
    std::vector<int32_t> eye_patches;  // those not judged: the eye stands at them
};
Scratch scratch;
int shown_patches_of_block[TERRAIN_BLOCK_COUNT];

// least_slope_served[k]: the least sight slope of the candidates whose whole
// limit is k or more, which a promise reaching no farther than k serves; a
// promise no steeper than that cannot hide any of them. Infinite at
// SORT_KEYS, which no candidate reaches.
double least_slope_served[SORT_KEYS + 1];

// The promises not yet raised into the horizon, by the least whole limit
// they serve: first_promise_of[k] starts the chain (through Promise::next)
// of those reaching farther than k - 1 and no farther than k; -1 where
// there are none. The walk has raised every bucket below
// raised_below.
int32_t first_promise_of[SORT_KEYS];
int raised_below;

// scratch.patches: every patch flagged, those of the visible blocks.
void list_flagged_patches(const bool* patches)
{
    scratch.patches.clear();
    for (int32_t patch = 0; patch < TERRAIN_PATCH_COUNT; patch++)
        if (patches[patch])
            scratch.patches.push_back(patch);
}

// Adds the box to the candidates, unless the eye stands at it (false).
bool add_candidate(const Eye& eye, const PlanBox& box, bool* shown, int32_t patch)
{
    SteepestSight sight;
    if (!steepest_sight_to(eye, box, sight))
        return false;
    scratch.candidates.push_back(Candidate{sort_bucket(sight.limit), shown, sight, patch});
    return true;
}

// The candidates: every patch of the visible blocks, judged by its own
// heights, and each deposit's box still shown; sorted by whole limit, with
// least_slope_served to match. The patches the eye stands at go to
// scratch.eye_patches instead.
void gather_candidates(const Eye& eye, bool* patches_shown, const Box* boxes, int32_t box_count, bool* boxes_shown)
{
    scratch.candidates.clear();
    scratch.eye_patches.clear();
    const double side = TERRAIN_PATCH_CELLS;
    for (int32_t patch : scratch.patches) {
        const int px = patch % TERRAIN_PATCHES, pz = patch / TERRAIN_PATCHES;
        const HeightRange range = terrain_patch_heights[patch];
        if (!add_candidate(eye,
                           PlanBox{PlanSquare{px * side, pz * side, (px + 1) * side, (pz + 1) * side}, range.low,
                                   range.high},
                           &patches_shown[patch], patch))
            scratch.eye_patches.push_back(patch);
    }
    for (int32_t i = 0; i < box_count; i++) {
        if (!boxes_shown[i])
            continue;
        const Box& box = boxes[i];
        add_candidate(eye, PlanBox{PlanSquare{box.low.x, box.low.z, box.high.x, box.high.z}, box.low.y, box.high.y},
                      &boxes_shown[i], -1);
    }
    sort_by_whole_limit(scratch.candidates, scratch.spare_candidates);
    std::fill(least_slope_served, least_slope_served + SORT_KEYS + 1, INFINITY);
    for (const Candidate& candidate : scratch.candidates) {
        double& least = least_slope_served[candidate.whole_limit];
        least = std::min(least, candidate.sight.slope);
    }
    for (int k = SORT_KEYS - 1; k >= 0; k--)
        least_slope_served[k] = std::min(least_slope_served[k], least_slope_served[k + 1]);
}

// The horizon's highest bin so far.
double horizon_highest;

void raise_horizon(const Promise& promise)
{
    horizon_raise(promise.bins, promise.slope);
    horizon_highest = std::max(horizon_highest, promise.slope);
}

// Raises the horizon by the promises that serve limits up to `limit`.
void raise_promises_up_to(int limit)
{
    for (; raised_below <= limit; raised_below++)
        for (int32_t p = first_promise_of[raised_below]; p >= 0; p = scratch.promises[(size_t)p].next)
            raise_horizon(scratch.promises[(size_t)p]);
}

// The promises of the stretches that start in `patch`, along x and along z,
// that can hide a candidate: queued by the limits they serve, or raised at
// once where the walk is past those. A stretch lies on a lattice line of
// its patch and ends at most half a patch past it, so two cells around it
// lie within the patch's neighbours, whose steepest step the patch keeps.
void promise_from_patch(const Eye& eye, int32_t patch)
{
    const int x0 = (patch % TERRAIN_PATCHES) * TERRAIN_PATCH_CELLS;
    const int z0 = (patch / TERRAIN_PATCHES) * TERRAIN_PATCH_CELLS;
    for (int across = 0; across < TERRAIN_PATCH_CELLS; across++)
        for (int along = 0; along < TERRAIN_PATCH_CELLS; along += STRETCH_STEP)
            for (bool along_x : {true, false}) {
                if (((along_x ? z0 : x0) + across) % LINE_SPACING != 0)
                    continue;
                double reach, slope;
                PlanSquare inner;
                const int line = (along_x ? z0 : x0) + across, start = (along_x ? x0 : z0) + along;
                if (!promise_of_stretch(eye, along_x, line, start, terrain_patch_steepest[patch], reach, slope, inner))
                    continue;
                // The least whole limit served: the reach rounded up.
                if (!(reach < SORT_KEYS))
                    continue;
                const int bucket = (int)reach + ((int)reach < reach);
                if (!(slope > least_slope_served[bucket]))
                    continue;
                const Promise promise{bins_within(inner, eye.x, eye.z), slope, first_promise_of[bucket]};
                if (promise.bins.first > promise.bins.last)
                    continue;
                if (bucket < raised_below) {
                    raise_horizon(promise);
                    continue;
                }
                first_promise_of[bucket] = (int32_t)scratch.promises.size();
                scratch.promises.push_back(promise);
            }
}

// Walks the candidates by whole limit, raising the horizon first by each
// promise that serves it; clears the flags of those the horizon hides. A
// patch promises once it is judged: the walk reaches its promises only
// later, as each of them reaches at least as far as the patch's nearest
// point, beyond its limit. A hidden patch does not promise: where its
// stretches lie over it, the horizon stands above them already, and the
// half stretch that sticks out past it lies over the next patch, which
// promises for itself. Leaving a promise out can only hide less; on the
// real terrain, seen from a few hundred places, it hides all but one patch
// in about 150,000 as before, for about half the work.
void hide_candidates(const Eye& eye)
{
    horizon_clear();
    horizon_highest = -INFINITY;
    scratch.promises.clear();
    std::fill(first_promise_of, first_promise_of + SORT_KEYS, -1);
    raised_below = 0;
    // The ground the eye stands at is not judged, but it promises.
    for (int32_t patch : scratch.eye_patches)
        promise_from_patch(eye, patch);
    for (const Candidate& candidate : scratch.candidates) {
        raise_promises_up_to(candidate.whole_limit);
        if (candidate.sight.slope < horizon_highest &&
            horizon_above(bins_touching(candidate.sight.outer, eye.x, eye.z), candidate.sight.slope))
            *candidate.shown = false;
        if (candidate.patch >= 0 && *candidate.shown)
            promise_from_patch(eye, candidate.patch);
    }
}

// Leaves out each visible block whose patches are all hidden; returns how
// many patches and blocks were hidden.
HiddenCount hide_emptied_blocks(bool* visible, const bool* patches_shown)
{
    HiddenCount hidden{0, 0, 0};
    std::fill(shown_patches_of_block, shown_patches_of_block + TERRAIN_BLOCK_COUNT, 0);
    for (int32_t patch : scratch.patches) {
        shown_patches_of_block[terrain_block_of_patch(patch)] += patches_shown[patch];
        hidden.patches += !patches_shown[patch];
    }
    for (int b = 0; b < TERRAIN_BLOCK_COUNT; b++)
        if (visible[b] && shown_patches_of_block[b] == 0) {
            visible[b] = false;
            hidden.blocks++;
        }
    return hidden;
}

int count_shown(const bool* shown, int32_t count)
{
    int n = 0;
    for (int32_t i = 0; i < count; i++)
        n += shown[i];
    return n;
}

}  // namespace

HiddenCount hide_behind_ground(Vec3 eye_position, int32_t view_width, int32_t view_height, bool* blocks_visible,
                               bool* patches_shown, const Box* boxes, int32_t box_count, bool* boxes_shown)
{
    terrain_patches_of_blocks(blocks_visible, patches_shown);
    if (view_width <= 0 || view_height <= 0)
        return HiddenCount{0, 0, 0};
    const double ex = eye_position.x, ey = eye_position.y, ez = eye_position.z;
    const Eye eye{ex, ey, ez, std::max(2.0 / view_height, 3.1415927 / view_width),
                  std::sqrt(ex * ex + ey * ey + ez * ez)};
    if (!eye_above_ground(eye))
        return HiddenCount{0, 0, 0};
    // Patches and deposits are judged in one walk, against the stretches of
    // the patches in view that are not hidden and those the eye stands at.
    const int boxes_before = count_shown(boxes_shown, box_count);
    list_flagged_patches(patches_shown);
    gather_candidates(eye, patches_shown, boxes, box_count, boxes_shown);
    hide_candidates(eye);
    HiddenCount hidden = hide_emptied_blocks(blocks_visible, patches_shown);
    hidden.boxes = boxes_before - count_shown(boxes_shown, box_count);
    return hidden;
}
