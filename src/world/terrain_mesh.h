#pragma once
// The ground as one static triangle mesh: 512 x 512 unit cells, six vertices
// each with no sharing, atlas tile 2 or 3 by the coarse noise at the cell's
// corner, flat normals (so the ground is drawn faceted).
#include <cstdint>

#include "base/model_format.h"

constexpr int TERRAIN_CELLS = 512;
constexpr int TERRAIN_VERTEX_COUNT = TERRAIN_CELLS * TERRAIN_CELLS * 6;

// The lattice heights the last terrain_fill wrote, the corners of the cells:
// (TERRAIN_CELLS + 1) a row, row z = j at index TERRAIN_LATTICE * j. FLT_MAX
// at load and after terrain_lattice_unfilled (world_reset calls it).
constexpr int TERRAIN_LATTICE = TERRAIN_CELLS + 1;
extern float terrain_lattice_heights[TERRAIN_LATTICE * TERRAIN_LATTICE];
void terrain_lattice_unfilled();

// The atlas tile of a cell from the coarse noise at its corner: tile 3 (grass)
// almost everywhere, tile 2 (bare earth) where the noise is below -0.5.
int terrain_tile(float coarse);

// One tile of the 16 x 16 atlas in texture coordinates.
constexpr float TERRAIN_ATLAS_TILE = 0.0625f;

// Fills TERRAIN_VERTEX_COUNT records. Cell (i, j) covers x i..i+1, z j..j+1
// and owns the records 6 * (512 * j + i) to 6 * (512 * j + i) + 5. Each of the 513 x 513 lattice heights
// is evaluated once and shared by the cells that meet there: the same
// arguments give the same floats, so the result is bit-identical to the mesh
// by its definition (13 noise evaluations a cell, which the tests keep) at
// about a seventh of the work. Keeps the lattice heights on the way.
void terrain_fill(ModelVertex* out);
