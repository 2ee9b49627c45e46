// The terrain mesh by its definition, evaluated cell by cell and corner by corner.
#include "support/terrain_fill_direct.h"

#include "world/noise.h"
#include "world/terrain_mesh.h"

// Writes each cell's six records straight from the noise and height functions, so the game's own
// fill can be compared against this one record by record.
void terrain_fill_direct(ModelVertex* out)
{
    // Corner offsets of the cell's two triangles, (0,0) (0,1) (1,1) and (1,1) (1,0) (0,0) as x
    // then z. The u list follows the z offset and the v list follows the x offset.
    constexpr int CORNER_X[6] = {0, 0, 1, 1, 1, 0};
    constexpr int CORNER_Z[6] = {0, 1, 1, 1, 0, 0};
    for (int i = 0; i < TERRAIN_CELLS; i++) {
        for (int j = 0; j < TERRAIN_CELLS; j++) {
            // One tile is chosen for the whole cell from the noise at the cell's lower corner; the
            // atlas holds 16 tiles a row. Tile 37, for example, is column 5 and row 2.
            const int tile = terrain_tile(noise2(0.005f * (float)i, 0.005f * (float)j));
            const float ua = (float)(tile % 16) * TERRAIN_ATLAS_TILE;
            const float va = (float)(tile / 16) * TERRAIN_ATLAS_TILE;
            const float u[6] = {ua, ua + TERRAIN_ATLAS_TILE, ua + TERRAIN_ATLAS_TILE, ua + TERRAIN_ATLAS_TILE, ua, ua};
            const float v[6] = {va, va, va + TERRAIN_ATLAS_TILE, va + TERRAIN_ATLAS_TILE, va + TERRAIN_ATLAS_TILE, va};
            ModelVertex* cell = out + 6 * (TERRAIN_CELLS * j + i);
            for (int k = 0; k < 6; k++) {
                const float x = (float)(i + CORNER_X[k]);
                const float z = (float)(j + CORNER_Z[k]);
                // Corners are integer x and z, so two cells that share a corner get the same
                // height.
                cell[k] = ModelVertex{Vec3{x, terrain_height(x, z), z}, Vec3{0, 1, 0}, u[k], v[k]};
            }
            flat_normals(cell, 6);
        }
    }
}
