#pragma once
// The terrain mesh in square blocks of cells, each with the range of heights
// its vertices take, so that a frame can leave out the blocks it cannot see;
// and in smaller patches, whose ranges tell where the ground is surely high
// enough to hide what lies behind it.
// The records stay in their one order (row j of cells after row j - 1); a
// block's records are 16 runs of 16 cells, one run in each of its rows. A
// frame chooses blocks by the view volume and draws the patches of those
// that nearer ground leaves in sight.
#include <cstdint>

#include "cull/view_volume.h"
#include "world/terrain_mesh.h"

constexpr int TERRAIN_BLOCK_CELLS = 16;
constexpr int TERRAIN_BLOCKS = TERRAIN_CELLS / TERRAIN_BLOCK_CELLS;  // a side
constexpr int TERRAIN_BLOCK_COUNT = TERRAIN_BLOCKS * TERRAIN_BLOCKS;
static_assert(TERRAIN_CELLS % TERRAIN_BLOCK_CELLS == 0, "whole blocks");

// The lowest and highest y of a block's vertices.
struct HeightRange {
    float low, high;
};

// Block (bx, bz) at index TERRAIN_BLOCKS * bz + bx covers cells i in
// 16 bx .. 16 bx + 15 and j in 16 bz .. 16 bz + 15. terrain_blocks_measure
// sets every range from the lattice heights the fill wrote; until then (and
// after terrain_blocks_unmeasured) each range spans all floats, so a block
// that was never measured is never left out.
extern HeightRange terrain_block_heights[TERRAIN_BLOCK_COUNT];

// Patch (px, pz) at index TERRAIN_PATCHES * pz + px covers cells i in
// 4 px .. 4 px + 3 and j in 4 pz .. 4 pz + 3; measured like the blocks, and
// "all floats" (which hides nothing) until then.
constexpr int TERRAIN_PATCH_CELLS = 4;
constexpr int TERRAIN_PATCHES = TERRAIN_CELLS / TERRAIN_PATCH_CELLS;  // a side
constexpr int TERRAIN_PATCH_COUNT = TERRAIN_PATCHES * TERRAIN_PATCHES;
static_assert(TERRAIN_BLOCK_CELLS % TERRAIN_PATCH_CELLS == 0, "whole patches in a block");
extern HeightRange terrain_patch_heights[TERRAIN_PATCH_COUNT];

// For each patch, the largest height difference between two neighbouring
// lattice points (along x or z) of the cells of the patch and of its eight
// neighbours: the ground there is nowhere steeper than sqrt(2) times this.
// FLT_MAX until measured.
extern float terrain_patch_steepest[TERRAIN_PATCH_COUNT];

// The culling layer's reset: every range, blocks' and patches', back to
// "all floats" and every steepest step to FLT_MAX, as at load.
void terrain_blocks_unmeasured();

// Measures every range and steepest step from terrain_lattice_heights
// (world/terrain_mesh.h), as the terrain's fill left them: called once the
// world has started. A block's or patch's cells reach from its first lattice
// column and row to the first column and row of the next one, which both
// share. A square with a lattice point the fill never wrote (FLT_MAX) spans
// all floats, and every steepest step is FLT_MAX then.
void terrain_blocks_measure();

// The block's box: its cells' x and z extent and its range of heights.
Box terrain_block_box(int bx, int bz);

// The block (TERRAIN_BLOCKS * bz + bx) that holds the patch
// (TERRAIN_PATCHES * pz + px).
inline int terrain_block_of_patch(int patch)
{
    constexpr int PATCHES_PER_BLOCK_SIDE = TERRAIN_BLOCK_CELLS / TERRAIN_PATCH_CELLS;
    const int px = patch % TERRAIN_PATCHES, pz = patch / TERRAIN_PATCHES;
    return TERRAIN_BLOCKS * (pz / PATCHES_PER_BLOCK_SIDE) + px / PATCHES_PER_BLOCK_SIDE;
}

// Each patch's flag (patches[TERRAIN_PATCHES * pz + px]) set to its block's
// (blocks[TERRAIN_BLOCKS * bz + bx]).
void terrain_patches_of_blocks(const bool* blocks, bool* patches);

// The records of the drawn patches (patches[TERRAIN_PATCHES * pz + px]) as
// runs of consecutive records in record order: run k starts at first[k] and
// holds count[k] records. A patch's records are 4 runs of 4 cells, one in
// each of its rows; neighbouring drawn patches of a row, and whole drawn
// rows, join into one run. first and count hold up to TERRAIN_MAX_RUNS
// entries; returns how many runs there are.
constexpr int TERRAIN_MAX_RUNS = TERRAIN_CELLS * ((TERRAIN_PATCHES + 1) / 2);
int terrain_runs(const bool* patches, int32_t* first, int32_t* count);

// Whether one draw of the whole mesh costs no more than drawing these runs
// (count[k] records each): when their records, with each run counted as 96
// records more, come to all but a sixteenth of the mesh. On Mesa's software
// rasteriser a run of a multi-draw costs about as much as eight records (a
// quarter of a microsecond against some thirty nanoseconds); where there is
// no multi-draw, each run is a draw call of its own and costs far more, so
// the estimate leans towards the one draw.
bool terrain_whole_draw_is_cheaper(const int32_t* count, int runs);
