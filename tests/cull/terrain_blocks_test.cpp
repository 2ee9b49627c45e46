// The terrain's blocks: every vertex of the mesh inside its block's box, the
// boxes tight, unmeasured blocks never left out, and the record runs of the
// drawn patches exactly their records, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "cull/terrain_blocks.h"
#include "support/terrain_fill_direct.h"
#include "world/noise.h"

namespace {

int block_of_record(int32_t record)
{
    const int cell = record / 6;
    const int i = cell % TERRAIN_CELLS, j = cell / TERRAIN_CELLS;
    return TERRAIN_BLOCKS * (j / TERRAIN_BLOCK_CELLS) + i / TERRAIN_BLOCK_CELLS;
}

int patch_of_record(int32_t record)
{
    const int cell = record / 6;
    const int i = cell % TERRAIN_CELLS, j = cell / TERRAIN_CELLS;
    return TERRAIN_PATCHES * (j / TERRAIN_PATCH_CELLS) + i / TERRAIN_PATCH_CELLS;
}

TEST(TerrainBlocks, EveryVertexLiesInItsBlocksBoxAndEachBoxIsTight)
{
    noise_init();
    std::vector<ModelVertex> mesh((size_t)TERRAIN_VERTEX_COUNT);
    terrain_fill(mesh.data());  // writes the lattice
    terrain_blocks_measure();
    // The mesh by its definition, computed apart from the measuring.
    terrain_fill_direct(mesh.data());
    std::vector<bool> low_reached(TERRAIN_BLOCK_COUNT), high_reached(TERRAIN_BLOCK_COUNT);
    for (int32_t r = 0; r < TERRAIN_VERTEX_COUNT; r++) {
        const int block = block_of_record(r);
        const Box b = terrain_block_box(block % TERRAIN_BLOCKS, block / TERRAIN_BLOCKS);
        const Vec3 p = mesh[(size_t)r].position;
        ASSERT_TRUE(p.x >= b.low.x && p.x <= b.high.x && p.y >= b.low.y && p.y <= b.high.y && p.z >= b.low.z &&
                    p.z <= b.high.z)
            << "record " << r << " at (" << p.x << ", " << p.y << ", " << p.z << ") is outside block " << block;
        low_reached[(size_t)block] = low_reached[(size_t)block] || p.y == b.low.y;
        high_reached[(size_t)block] = high_reached[(size_t)block] || p.y == b.high.y;
    }
    for (int block = 0; block < TERRAIN_BLOCK_COUNT; block++)
        EXPECT_TRUE(low_reached[(size_t)block] && high_reached[(size_t)block])
            << "block " << block << "'s height range is wider than its vertices";

    // The patches' ranges hold their vertices too, and the lattice and the
    // steepest steps are those of the records: a patch's own is the largest
    // along an edge of its cells, and it keeps the largest of its own and
    // its eight neighbours'.
    std::vector<float> own_steepest(TERRAIN_PATCH_COUNT);
    for (int32_t r = 0; r < TERRAIN_VERTEX_COUNT; r++) {
        const int patch = patch_of_record(r);
        const HeightRange range = terrain_patch_heights[patch];
        const Vec3 p = mesh[(size_t)r].position;
        ASSERT_TRUE(p.y >= range.low && p.y <= range.high) << "record " << r << " is outside its patch's range";
        ASSERT_EQ(terrain_lattice_heights[TERRAIN_LATTICE * (int)p.z + (int)p.x], p.y) << "record " << r;
        // A cell's vertices 0, 1, 2 and 4 lie at its corners (0,0), (0,1),
        // (1,1) and (1,0); its four edges join them.
        if (r % 6 == 0) {
            const float y0 = p.y, y1 = mesh[(size_t)r + 1].position.y, y2 = mesh[(size_t)r + 2].position.y,
                        y4 = mesh[(size_t)r + 4].position.y;
            float& own = own_steepest[(size_t)patch];
            own = std::max({own, std::fabs(y1 - y0), std::fabs(y4 - y0), std::fabs(y2 - y1), std::fabs(y2 - y4)});
        }
    }
    for (int pz = 0; pz < TERRAIN_PATCHES; pz++)
        for (int px = 0; px < TERRAIN_PATCHES; px++) {
            float steepest = 0;
            for (int z = pz - 1; z <= pz + 1; z++)
                for (int x = px - 1; x <= px + 1; x++)
                    if (x >= 0 && x < TERRAIN_PATCHES && z >= 0 && z < TERRAIN_PATCHES)
                        steepest = std::max(steepest, own_steepest[(size_t)(TERRAIN_PATCHES * z + x)]);
            ASSERT_EQ(terrain_patch_steepest[TERRAIN_PATCHES * pz + px], steepest) << "patch " << px << ", " << pz;
        }
}

TEST(TerrainBlocks, UnmeasuredBlocksAreNeverLeftOut)
{
    terrain_blocks_unmeasured();
    const Mat4 clip = view_projection(Camera{256, 5000, -3000, 0, 3.0f, 0}, VIEW_ASPECT);
    for (int bz = 0; bz < TERRAIN_BLOCKS; bz++)
        for (int bx = 0; bx < TERRAIN_BLOCKS; bx++)
            ASSERT_FALSE(box_outside_view(clip, terrain_block_box(bx, bz))) << bx << ", " << bz;
}

// The runs expanded record by record equal the drawn patches' records, and
// they come in record order with no two touching (touching ones join).
void expect_runs_cover(const std::vector<bool>& pattern, const char* name)
{
    bool patches[TERRAIN_PATCH_COUNT];
    for (int p = 0; p < TERRAIN_PATCH_COUNT; p++)
        patches[p] = pattern[(size_t)p];
    std::vector<int32_t> first(TERRAIN_MAX_RUNS), count(TERRAIN_MAX_RUNS);
    const int runs = terrain_runs(patches, first.data(), count.data());
    ASSERT_LE(runs, TERRAIN_MAX_RUNS) << name;
    std::vector<bool> drawn((size_t)TERRAIN_VERTEX_COUNT);
    int32_t previous_end = -1;
    for (int k = 0; k < runs; k++) {
        ASSERT_GT(count[(size_t)k], 0) << name << ": run " << k;
        ASSERT_GT(first[(size_t)k], previous_end) << name << ": run " << k << " is out of order or touches the last";
        previous_end = first[(size_t)k] + count[(size_t)k];
        ASSERT_LE(previous_end, TERRAIN_VERTEX_COUNT) << name;
        for (int32_t r = first[(size_t)k]; r < previous_end; r++)
            drawn[(size_t)r] = true;
    }
    for (int32_t r = 0; r < TERRAIN_VERTEX_COUNT; r++)
        ASSERT_EQ(drawn[(size_t)r], pattern[(size_t)patch_of_record(r)]) << name << ": record " << r;
}

TEST(TerrainBlocks, RunsHoldExactlyTheDrawnPatchesRecordsInOrder)
{
    std::vector<bool> none(TERRAIN_PATCH_COUNT, false), all(TERRAIN_PATCH_COUNT, true);
    expect_runs_cover(none, "no patch");
    expect_runs_cover(all, "every patch");
    std::vector<bool> one = none, corner = none, pair = none, checker = none, column = none;
    one[TERRAIN_PATCHES * 7 + 5] = true;
    corner[TERRAIN_PATCH_COUNT - 1] = true;
    pair[TERRAIN_PATCHES * 3 + 9] = pair[TERRAIN_PATCHES * 3 + 10] = true;
    for (int p = 0; p < TERRAIN_PATCH_COUNT; p++) {
        checker[(size_t)p] = (p % TERRAIN_PATCHES + p / TERRAIN_PATCHES) % 2 == 0;
        column[(size_t)p] = p % TERRAIN_PATCHES == 0;
    }
    expect_runs_cover(one, "one patch");
    expect_runs_cover(corner, "the last patch");
    expect_runs_cover(pair, "two neighbours");
    expect_runs_cover(checker, "checkerboard (the most runs)");
    expect_runs_cover(column, "the first column");
    std::mt19937 random(4);
    std::vector<bool> scattered(TERRAIN_PATCH_COUNT);
    for (int p = 0; p < TERRAIN_PATCH_COUNT; p++)
        scattered[(size_t)p] = random() % 3 == 0;
    expect_runs_cover(scattered, "scattered");

    bool patches[TERRAIN_PATCH_COUNT];
    for (bool& p : patches)
        p = true;
    std::vector<int32_t> first(TERRAIN_MAX_RUNS), count(TERRAIN_MAX_RUNS);
    ASSERT_EQ(terrain_runs(patches, first.data(), count.data()), 1) << "a whole mesh is one run";
    EXPECT_EQ(count[0], TERRAIN_VERTEX_COUNT);
}

TEST(TerrainBlocks, EachPatchTakesItsBlocksFlag)
{
    bool blocks[TERRAIN_BLOCK_COUNT] = {};
    blocks[TERRAIN_BLOCKS * 3 + 5] = blocks[TERRAIN_BLOCK_COUNT - 1] = true;
    bool patches[TERRAIN_PATCH_COUNT];
    terrain_patches_of_blocks(blocks, patches);
    for (int32_t r = 0; r < TERRAIN_VERTEX_COUNT; r += 6)
        ASSERT_EQ(patches[patch_of_record(r)], blocks[block_of_record(r)]) << "record " << r;
}

// One whole draw is chosen where the runs would cost as much: every block,
// all but a row, many runs over most of the mesh; never for a handful of
// blocks or three quarters of the map in one run.
TEST(TerrainBlocks, WholeDrawIsChosenWhereTheRunsWouldCostAsMuch)
{
    struct Case {
        const char* what;
        bool (*visible)(int bx, int bz);
        bool whole;
    };
    const Case cases[] = {
        {"every block", [](int, int) { return true; }, true},
        {"all but one row of blocks", [](int, int bz) { return bz != 7; }, true},
        {"checkerboard (the most runs)", [](int bx, int bz) { return (bx + bz) % 2 == 0; }, true},
        {"one block", [](int bx, int bz) { return bx == 5 && bz == 7; }, false},
        {"all but every eighth column (2048 runs)", [](int bx, int) { return bx % 8 != 0; }, true},
        {"three quarters of the rows (one run)", [](int, int bz) { return bz < TERRAIN_BLOCKS * 3 / 4; }, false},
        {"no block", [](int, int) { return false; }, false},
    };
    std::vector<int32_t> first(TERRAIN_MAX_RUNS), count(TERRAIN_MAX_RUNS);
    for (const Case& c : cases) {
        bool blocks[TERRAIN_BLOCK_COUNT];
        for (int b = 0; b < TERRAIN_BLOCK_COUNT; b++)
            blocks[b] = c.visible(b % TERRAIN_BLOCKS, b / TERRAIN_BLOCKS);
        bool patches[TERRAIN_PATCH_COUNT];
        terrain_patches_of_blocks(blocks, patches);
        const int runs = terrain_runs(patches, first.data(), count.data());
        EXPECT_EQ(terrain_whole_draw_is_cheaper(count.data(), runs), c.whole) << c.what << ", " << runs << " runs";
    }
}

}  // namespace
