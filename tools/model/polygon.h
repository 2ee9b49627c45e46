#pragma once
// Triangles of one polygon of an OBJ face, of any number of corners, convex
// or not: ear clipping on the polygon projected onto its best-fitting plane.
#include <array>
#include <vector>

// The triangles, as places in the face's list of corners (0-based), wound
// as the polygon is. `corners` holds x y z per corner, in the face's order.
// Corners at the place of the one before them, and a face that runs round
// the same corners more than once, are taken once. A polygon whose corners all lie on a
// line, or whose edges cross each other, ends through fatal_error naming
// `name` and `line`.
std::vector<std::array<int, 3>> triangulate_polygon(const char* name, int line, const std::vector<double>& corners);
