#pragma once
// Measures of a model's triangles that the checker, the model tool and the
// data tests share: extent, closedness, enclosed volume.
#include "base/model_format.h"

struct Extent {
    Vec3 min, max;
};

// The smallest box around the vertices; a model without vertices gets zeros.
Extent extent_of(const Model& model);

// Closed: every directed edge (by exact positions) is met by as many edges
// running the other way, so no gap shows the inside.
bool is_closed(const Model& model);

// Six times the signed volume enclosed: positive when the triangles are
// wound counter-clockwise seen from outside (the game culls the others).
double signed_volume6(const Model& model);

// Edges that two triangles run along the same way: each marks a pair of
// neighbouring faces wound against each other (one of them turned over).
size_t edges_wound_alike(const Model& model);

// The share of the surface (by area) whose faces look towards the centre of
// the extent rather than away from it: near 0 for a model wound
// counter-clockwise from outside, near 1 for one turned inside out.
double inward_area_share(const Model& model);

// The mean of the vertices and the mean of p p^T over them (row-major 3 x
// 3): where the model lies about its origin and how it spreads, for
// comparing its placement and turn with another model's.
struct Moments {
    double mean[3];
    double second[9];
};
Moments moments_of(const Model& model);
