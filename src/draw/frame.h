#pragma once
// One frame: sky, terrain, ore deposits, near markers, the held pickaxe and
// the two counter lines.

#include <cstdint>

// The clear colour: the sky, wherever nothing else is drawn.
constexpr float SKY_COLOUR[3] = {0.392f, 0.584f, 0.929f};

// Where the two counter lines start, in text units from the client area's
// centre (the bottom-left corner of their first glyph, as text_layout.h
// places a line).
constexpr float COUNTER_LINES_X = -130.0f;
constexpr float TICKS_LINE_Y = 90.0f;
constexpr float FRAMES_LINE_Y = 80.0f;

// Everything but the presentation: the terrain patches and deposits that can
// reach the screen, chosen by the culling layer, and the rest; reads the
// counter (through the platform) for the per-second update between the scene
// and the counter lines.
void compose_frame();

// compose_frame, then the buffer swap.
void draw_frame();

// The same frame with nothing chosen: the whole terrain in one draw and every
// live deposit. compose_frame gives this picture pixel for pixel; the tests
// and benchmarks compare against it.
void compose_frame_whole();

// The same frame drawing exactly the terrain blocks flagged in `blocks`
// (TERRAIN_BLOCK_COUNT flags, in the order of terrain_block_heights) and the
// live deposits inside the view volume, with no time spent choosing blocks.
// Given just the blocks that show a pixel, it times the least that any
// culling keeping the picture could draw.
void compose_frame_with_blocks(const bool* blocks);

// What the last composed frame drew: terrain blocks with at least one patch
// drawn (of TERRAIN_BLOCK_COUNT; all of them when it drew the whole mesh)
// and deposits.
int32_t terrain_blocks_drawn();
int32_t deposits_drawn();

// Blending, depth test and back-face culling: set once at start. The ground
// alone is drawn with blending off, which its draw turns back on.
void set_fixed_gl_state();
