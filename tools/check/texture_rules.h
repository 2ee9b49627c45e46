#pragma once
// The rules over the pictures beyond their size: what the browser build can
// repeat, what models show through, and the atlas's marker and ground tiles.
#include "check/check_rules.h"

// The atlas (tex/icon.png): 16 x 16 tiles, counted from the bottom-left at
// 0; the ground draws tiles 2 (earth) and 3 (grass) of the bottom row, the
// marker is tile 4.
constexpr int ATLAS_TILES = 16;
constexpr int EARTH_TILE = 2;
constexpr int GRASS_TILE = 3;
constexpr int MARKER_TILE = 4;

// A side that is not a power of two: WebGL 1, the browser build's, cannot
// repeat such a texture.
Problems power_of_two_problems(const char* path, int32_t width, int32_t height);

// Texels of a model's texture (RGBA, bottom row first) that are partly or
// wholly see-through: the model shows holes there.
Problems see_through_problems(const char* path, const uint8_t* rgba, int32_t width, int32_t height);

// The atlas: the marker tile must have transparent texels (else the marker
// is a solid square), and the texels just past the ground tiles, which the
// ground samples on its cells' edges, must have the colour of the tile edge
// they border (else they show as specks in the ground).
Problems atlas_problems(const char* path, const uint8_t* rgba, int32_t width, int32_t height);
