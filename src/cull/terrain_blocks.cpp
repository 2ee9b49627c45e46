// The terrain's blocks: their height ranges, measured from the lattice the
// fill wrote, their boxes, and the record runs of the visible ones.
#include "cull/terrain_blocks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

HeightRange terrain_block_heights[TERRAIN_BLOCK_COUNT] = {};
HeightRange terrain_patch_heights[TERRAIN_PATCH_COUNT] = {};
float terrain_patch_steepest[TERRAIN_PATCH_COUNT] = {};

namespace {

// Set once, before main, to "all floats"; the static zero above is never
// seen by a frame.
const bool unmeasured_at_load = (terrain_blocks_unmeasured(), true);

}  // namespace

void terrain_blocks_unmeasured()
{
    for (HeightRange& range : terrain_block_heights)
        range = HeightRange{-FLT_MAX, FLT_MAX};
    for (HeightRange& range : terrain_patch_heights)
        range = HeightRange{-FLT_MAX, FLT_MAX};
    std::fill(terrain_patch_steepest, terrain_patch_steepest + TERRAIN_PATCH_COUNT, FLT_MAX);
}

namespace {

// The range of heights of one square `cells` wide whose first lattice point
// is (x0, z0); all floats if a point of it was never written.
HeightRange measure_square(int x0, int z0, int cells)
{
    HeightRange range{FLT_MAX, -FLT_MAX};
    for (int z = z0; z <= z0 + cells; z++)
        for (int x = x0; x <= x0 + cells; x++) {
            const float h = terrain_lattice_heights[TERRAIN_LATTICE * z + x];
            range.low = h < range.low ? h : range.low;
            range.high = h > range.high ? h : range.high;
        }
    if (range.high == FLT_MAX)
        range.low = -FLT_MAX;
    return range;
}

// The steepest step between neighbouring lattice points of one patch's
// cells; FLT_MAX if a point was never written.
float steepest_step_in_patch(int px, int pz)
{
    float steepest = 0;
    const int x0 = px * TERRAIN_PATCH_CELLS, z0 = pz * TERRAIN_PATCH_CELLS;
    for (int z = z0; z <= z0 + TERRAIN_PATCH_CELLS; z++)
        for (int x = x0; x <= x0 + TERRAIN_PATCH_CELLS; x++) {
            const float h = terrain_lattice_heights[TERRAIN_LATTICE * z + x];
            if (h == FLT_MAX)
                return FLT_MAX;
            if (x < x0 + TERRAIN_PATCH_CELLS)
                steepest = std::max(steepest, std::fabs(terrain_lattice_heights[TERRAIN_LATTICE * z + x + 1] - h));
            if (z < z0 + TERRAIN_PATCH_CELLS)
                steepest = std::max(steepest, std::fabs(terrain_lattice_heights[TERRAIN_LATTICE * (z + 1) + x] - h));
        }
    return steepest;
}

// Each patch's steepest step over itself and its eight neighbours; all
// FLT_MAX if any point was never written.
void measure_steepest_steps()
{
    static float own[TERRAIN_PATCH_COUNT];
    for (int pz = 0; pz < TERRAIN_PATCHES; pz++)
        for (int px = 0; px < TERRAIN_PATCHES; px++) {
            own[TERRAIN_PATCHES * pz + px] = steepest_step_in_patch(px, pz);
            if (own[TERRAIN_PATCHES * pz + px] == FLT_MAX) {
                std::fill(terrain_patch_steepest, terrain_patch_steepest + TERRAIN_PATCH_COUNT, FLT_MAX);
                return;
            }
        }
    for (int pz = 0; pz < TERRAIN_PATCHES; pz++)
        for (int px = 0; px < TERRAIN_PATCHES; px++) {
            float steepest = 0;
            for (int z = std::max(pz - 1, 0); z <= std::min(pz + 1, TERRAIN_PATCHES - 1); z++)
                for (int x = std::max(px - 1, 0); x <= std::min(px + 1, TERRAIN_PATCHES - 1); x++)
                    steepest = std::max(steepest, own[TERRAIN_PATCHES * z + x]);
            terrain_patch_steepest[TERRAIN_PATCHES * pz + px] = steepest;
        }
}

}  // namespace

void terrain_blocks_measure()
{
    for (int bz = 0; bz < TERRAIN_BLOCKS; bz++)
        for (int bx = 0; bx < TERRAIN_BLOCKS; bx++)
            terrain_block_heights[TERRAIN_BLOCKS * bz + bx] =
                measure_square(bx * TERRAIN_BLOCK_CELLS, bz * TERRAIN_BLOCK_CELLS, TERRAIN_BLOCK_CELLS);
    for (int pz = 0; pz < TERRAIN_PATCHES; pz++)
        for (int px = 0; px < TERRAIN_PATCHES; px++)
            terrain_patch_heights[TERRAIN_PATCHES * pz + px] =
                measure_square(px * TERRAIN_PATCH_CELLS, pz * TERRAIN_PATCH_CELLS, TERRAIN_PATCH_CELLS);
    measure_steepest_steps();
}

Box terrain_block_box(int bx, int bz)
{
    const HeightRange range = terrain_block_heights[TERRAIN_BLOCKS * bz + bx];
    const float x0 = (float)(bx * TERRAIN_BLOCK_CELLS), z0 = (float)(bz * TERRAIN_BLOCK_CELLS);
    const float side = (float)TERRAIN_BLOCK_CELLS;
    return Box{{x0, range.low, z0}, {x0 + side, range.high, z0 + side}};
}

void terrain_patches_of_blocks(const bool* blocks, bool* patches)
{
    for (int patch = 0; patch < TERRAIN_PATCH_COUNT; patch++)
        patches[patch] = blocks[terrain_block_of_patch(patch)];
}

int terrain_runs(const bool* patches, int32_t* first, int32_t* count)
{
    int runs = 0;
    int32_t run_end = -1;  // one past the last record of the open run
    for (int j = 0; j < TERRAIN_CELLS; j++) {
        const bool* row = &patches[TERRAIN_PATCHES * (j / TERRAIN_PATCH_CELLS)];
        for (int px = 0; px < TERRAIN_PATCHES; px++) {
            if (!row[px])
                continue;
            const int32_t start = 6 * (TERRAIN_CELLS * j + px * TERRAIN_PATCH_CELLS);
            const int32_t records = 6 * TERRAIN_PATCH_CELLS;
            if (runs > 0 && start == run_end) {
                count[runs - 1] += records;
            } else {
                first[runs] = start;
                count[runs] = records;
                runs++;
            }
            run_end = start + records;
        }
    }
    return runs;
}

bool terrain_whole_draw_is_cheaper(const int32_t* count, int runs)
{
    constexpr int64_t RECORDS_PER_RUN = 96;
    constexpr int64_t NEARLY_ALL_RECORDS = TERRAIN_VERTEX_COUNT - TERRAIN_VERTEX_COUNT / 16;
    int64_t cost = runs * RECORDS_PER_RUN;
    for (int k = 0; k < runs; k++)
        cost += count[k];
    return cost >= NEARLY_ALL_RECORDS;
}
