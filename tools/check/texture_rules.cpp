// Power-of-two sides, see-through model textures, the atlas's marker and
// ground edges.
#include "check/texture_rules.h"

#include <algorithm>

#include "check/finding.h"

namespace {

bool power_of_two(int32_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

const uint8_t* texel(const uint8_t* rgba, int32_t width, int x, int y)
{
    return rgba + ((size_t)y * (size_t)width + (size_t)x) * 4;
}

// The colours a tile holds: the range of each channel over its texels,
// widened a little. A texel outside it stands out against the tile at a
// glance; the game's own tiles (earth with pebbles, grass) vary a lot from
// texel to texel, so only the tile's own range tells what blends in.
struct ColourRange {
    int low[3], high[3];
};

constexpr int RANGE_MARGIN = 16;

ColourRange range_of_tile(const uint8_t* rgba, int32_t width, int tile_x, int tile)
{
    ColourRange range{{255, 255, 255}, {0, 0, 0}};
    for (int y = 0; y < tile; y++)
        for (int x = tile_x * tile; x < (tile_x + 1) * tile; x++)
            for (int c = 0; c < 3; c++) {
                range.low[c] = std::min(range.low[c], (int)texel(rgba, width, x, y)[c]);
                range.high[c] = std::max(range.high[c], (int)texel(rgba, width, x, y)[c]);
            }
    for (int c = 0; c < 3; c++) {
        range.low[c] -= RANGE_MARGIN;
        range.high[c] += RANGE_MARGIN;
    }
    return range;
}

bool stands_out(const uint8_t* texel, const ColourRange& range)
{
    for (int c = 0; c < 3; c++)
        if (texel[c] < range.low[c] || texel[c] > range.high[c])
            return true;
    return false;
}

}  // namespace

Problems power_of_two_problems(const char* path, int32_t width, int32_t height)
{
    Problems problems;
    if (!power_of_two(width) || !power_of_two(height))
        problems.push_back(warning_line("%s: %d x %d pixels, not a power of two on each side: fine on the "
                                        "desktop, but the browser build (WebGL 1) cannot repeat such a texture and "
                                        "draws it black; use 64, 128, 256, 512, ...",
                                        path, width, height));
    return problems;
}

Problems see_through_problems(const char* path, const uint8_t* rgba, int32_t width, int32_t height)
{
    size_t clear = 0;
    for (size_t i = 0; i < (size_t)width * (size_t)height; i++)
        clear += rgba[i * 4 + 3] < 255;
    Problems problems;
    if (clear > 0)
        problems.push_back(error_line("%s: %zu texels are partly or wholly see-through (alpha below 255), and a "
                                      "model shows holes where its texture is see-through; save the picture "
                                      "without transparency (ImageMagick: -alpha off)",
                                      path, clear));
    return problems;
}

Problems atlas_problems(const char* path, const uint8_t* rgba, int32_t width, int32_t height)
{
    Problems problems;
    if (width < ATLAS_TILES || width != height)
        return problems;  // the size rules speak for it
    const int tile = width / ATLAS_TILES;

    size_t clear = 0;
    for (int y = 0; y < tile; y++)
        for (int x = MARKER_TILE * tile; x < (MARKER_TILE + 1) * tile; x++)
            clear += texel(rgba, width, x, y)[3] < 255;
    if (clear == 0)
        problems.push_back(error_line("%s: the marker tile (tile %d of the bottom row, counted from 0 at the left) "
                                      "has no transparent texels, so the marker shows as a solid square over the "
                                      "deposit; keep its background transparent (the picture needs an alpha "
                                      "channel)",
                                      path, MARKER_TILE));

    // The texels just past the ground tiles: left of earth, right of grass,
    // and above both. (The bottom row of the picture has nothing below it.)
    const ColourRange earth = range_of_tile(rgba, width, EARTH_TILE, tile);
    const ColourRange grass = range_of_tile(rgba, width, GRASS_TILE, tile);
    size_t specks = 0;
    for (int y = 0; y < tile; y++) {
        specks += stands_out(texel(rgba, width, EARTH_TILE * tile - 1, y), earth);
        specks += stands_out(texel(rgba, width, (GRASS_TILE + 1) * tile, y), grass);
    }
    for (int x = EARTH_TILE * tile; x < (GRASS_TILE + 1) * tile; x++)
        specks += stands_out(texel(rgba, width, x, tile), x < GRASS_TILE * tile ? earth : grass);
    if (specks > 0)
        problems.push_back(error_line("%s: %zu texels just past the ground tiles (tiles %d and %d of the bottom "
                                      "row) differ in colour from the tile they border; the ground samples "
                                      "them on its cells' edges, where they show as specks: give the texels around "
                                      "the two tiles the colour of the tile edge next to them (their alpha may "
                                      "stay as it is)",
                                      path, specks, EARTH_TILE, GRASS_TILE));
    return problems;
}
