#pragma once
// The terrain mesh by its definition, the reference the game's fill is checked against.
#include "base/model_format.h"

// Fills TERRAIN_VERTEX_COUNT records with 13 noise evaluations a cell (the
// tile, then two for each of the six vertices), cell (i, j) at records
// 6 * (512 * j + i) to 6 * (512 * j + i) + 5. Needs noise_init first;
// touches no global.
void terrain_fill_direct(ModelVertex* out);
