// One frame of the game, composed in a fixed order: sky, terrain, deposits,
// near markers, the held pickaxe, the counter lines; then presented.
#include "draw/frame.h"

#include <algorithm>
#include <cmath>

#include "base/client_size.h"
#include "base/platform.h"
#include "cull/terrain_blocks.h"
#include "cull/terrain_horizon.h"
#include "cull/view_volume.h"
#include "draw/draw_model.h"
#include "draw/font.h"
#include "gfx/model_loader.h"
#include "gfx/shaders.h"
#include "gfx/terrain_upload.h"
#include "gfx/textures.h"
#include "world/controls.h"
#include "world/frame_timer.h"
#include "world/mining.h"
#include "world/movement.h"
#include "world/ores.h"
#include "world/tick.h"

namespace {

// A marker is drawn only for deposits closer than 5 units (squared distance,
// compared strictly), so only a few pay for their per-draw buffer.
constexpr float BILLBOARD_RANGE_SQUARED = 25.0f;
constexpr float BILLBOARD_SIZE = 1.0f;

// The blocks the current frame draws and, of them, the patches; and whether
// it draws them as the whole mesh in one call or as their record runs.
bool block_visible[TERRAIN_BLOCK_COUNT];
bool patch_drawn[TERRAIN_PATCH_COUNT];
bool whole_mesh;
int32_t run_first[TERRAIN_MAX_RUNS];
int32_t run_count[TERRAIN_MAX_RUNS];
int32_t runs;

// The deposits' boxes of the current frame and which of them are drawn.
Box ore_box[ORE_CAPACITY];
bool ore_shown[ORE_CAPACITY];

void set_terrain_matrices(const Mat4& clip)
{
    const Mat4 identity = mat4_identity();
    // Terrain vertices are already in world coordinates.
    set_matrix(lit_program.rot, identity);
    set_matrix(lit_program.mtw, identity);
    set_matrix(lit_program.mvp, clip);
}

// How the frame chooses what it draws.
enum class Choice { CULLED, EVERYTHING, GIVEN_BLOCKS };

// Which terrain patches and live deposits this frame draws. The blocks left
// out lie wholly outside the clip volume of the very matrix the vertex shader
// gets, so every triangle in them is clipped away entirely; the patches left
// out of the other blocks lie behind nearer ground that is drawn, so every
// fragment they would give loses the depth test or is drawn over (see
// cull/terrain_horizon.cpp). The same goes for the deposits, whose matrix is
// the frame's times a translation (the model is not turned).
void choose_what_to_draw(const Mat4& clip, Choice choice, const bool* given_blocks)
{
    constexpr int STAGES = sizeof ore_models / sizeof ore_models[0];
    Box stage_box[STAGES];
    for (int stage = 0; stage < STAGES; stage++)
        stage_box[stage] = box_of_vertices(ore_models[stage].vertices.data(), ore_models[stage].vertices.size());
    for (int32_t i = 0; i < ore_count; i++) {
        const Ore& ore = ores[i];
        ore_box[i] = box_moved(stage_box[stage_of(ore.hits)], ore.position);
        ore_shown[i] = ore.hits != 0 && (choice == Choice::EVERYTHING || !box_outside_view(clip, ore_box[i]));
    }
    if (choice == Choice::GIVEN_BLOCKS)
        std::copy(given_blocks, given_blocks + TERRAIN_BLOCK_COUNT, block_visible);
    else
        for (int bz = 0; bz < TERRAIN_BLOCKS; bz++)
            for (int bx = 0; bx < TERRAIN_BLOCKS; bx++)
                block_visible[TERRAIN_BLOCKS * bz + bx] =
                    choice == Choice::EVERYTHING || !box_outside_view(clip, terrain_block_box(bx, bz));
    if (choice == Choice::CULLED)
        hide_behind_ground(Vec3{camera.x, camera.y, camera.z}, client_width, client_height, block_visible,
                           patch_drawn, ore_box, ore_count, ore_shown);
    else
        terrain_patches_of_blocks(block_visible, patch_drawn);
}

// The chosen patches' runs, and whether to draw the whole mesh in one call
// instead: the same picture, since drawing patches that cannot show adds
// only fragments that lose the depth test or are drawn over. Blocks that
// were given are drawn as given.
void plan_terrain_draw(Choice choice)
{
    runs = terrain_runs(patch_drawn, run_first, run_count);
    whole_mesh = choice != Choice::GIVEN_BLOCKS && terrain_whole_draw_is_cheaper(run_count, runs);
}

// The chosen patches' triangles in record order, one draw after another, or
// the whole mesh in one. The ground is drawn with blending off: its tiles
// are opaque, so each pixel shows the nearest ground fragment whichever
// order it comes in, and the see-through texels its cells' edges fetch from
// the atlas show their colour (that of the tile edge they border) instead
// of the sky behind.
void draw_terrain()
{
    glDisable(GL_BLEND);
    if (whole_mesh)
        glDrawArrays(GL_TRIANGLES, 0, TERRAIN_VERTEX_COUNT);
    else if (gl_optional.MultiDrawArrays)
        gl_optional.MultiDrawArrays(GL_TRIANGLES, run_first, run_count, runs);
    else
        for (int k = 0; k < runs; k++)
            glDrawArrays(GL_TRIANGLES, run_first[k], run_count[k]);
    glEnable(GL_BLEND);
}

void set_lights()
{
    // The shader weights the sun by its height, so below the horizon it
    // gives no light at all.
    gl.Uniform3f(lit_program.sun, std::cos(sun_angle), std::sin(sun_angle), 0.0f);
    const float torch_position[3] = {camera.x, camera.y, camera.z};
    gl.Uniform3fv(lit_program.torch, 1, torch_position);
    if (torch_on)
        gl.Uniform3f(lit_program.torchColor, 1.0f, 0.89f, 0.749f);
    else
        gl.Uniform3f(lit_program.torchColor, 0.0f, 0.0f, 0.0f);
}

// The chosen deposits in table order.
void draw_ores()
{
    for (int32_t i = 0; i < ore_count; i++) {
        if (!ore_shown[i])
            continue;
        draw_model(ore_models[stage_of(ores[i].hits)], camera, Vec3{0, 0, 0}, 1.0f, ores[i].position);
    }
}

void draw_markers()
{
    for (int32_t i = 0; i < ore_count; i++) {
        const Ore& ore = ores[i];
        if (ore.hits == 0)
            continue;
        // Measured to the deposit, drawn at its marker.
        const float dx = camera.x - ore.position.x;
        const float dy = camera.y - ore.position.y;
        const float dz = camera.z - ore.position.z;
        if (dx * dx + dy * dy + dz * dz < BILLBOARD_RANGE_SQUARED)
            draw_billboard(camera, ore.marker, BILLBOARD_SIZE);
    }
}

void draw_pickaxe()
{
    // The hand point swings about the camera's vertical axis by up to one
    // radian; the pickaxe itself keeps its orientation while it moves.
    const Vec3 swung = mat4_apply(euler_rotation(0.0f, swing_progress, 0.0f), PICKAXE_HAND_OFFSET, 0.0f);
    const Vec3 offset = mat4_apply(euler_rotation(camera.pitch, camera.yaw, camera.roll), swung, 0.0f);
    const Vec3 hand{camera.x + offset.x, camera.y + offset.y, camera.z + offset.z};
    const Vec3 angles{0.0f, (float)((double)camera.yaw - HALF_PI), -camera.pitch};
    draw_model(pickaxe_model, camera, angles, 1.0f, hand);
}

void compose(Choice choice, const bool* given_blocks)
{
    glViewport(0, 0, client_width, client_height);
    glClearColor(SKY_COLOUR[0], SKY_COLOUR[1], SKY_COLOUR[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // The one world-to-clip matrix of this frame: the terrain's and the
    // deposits' culling test against exactly what the shader receives.
    const Mat4 clip = view_projection(camera, VIEW_ASPECT);
    gl.UseProgram(lit_program.program);
    set_terrain_matrices(clip);
    set_lights();
    gl.ActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, icon_texture);
    gl.Uniform1i(lit_program.tex, 0);
    bind_lit_vertex_buffer(terrain_vbo);
    choose_what_to_draw(clip, choice, given_blocks);
    plan_terrain_draw(choice);
    draw_terrain();

    draw_ores();
    // The deposits left their own textures bound; markers use the atlas.
    glBindTexture(GL_TEXTURE_2D, icon_texture);
    draw_markers();

    // A fresh depth buffer for the pickaxe, so that it shows even with the
    // eye inside a deposit or against the ground.
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_pickaxe();

    per_second_update(platform_counter());
    draw_text(ticks_text, COUNTER_LINES_X, TICKS_LINE_Y, 1.0f);
    draw_text(frames_text, COUNTER_LINES_X, FRAMES_LINE_Y, 1.0f);
}

}  // namespace

void set_fixed_gl_state()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);  // GL_LESS, the default
    glEnable(GL_CULL_FACE);   // back faces, counter-clockwise front: the defaults
}

void compose_frame()
{
    compose(Choice::CULLED, nullptr);
}

void compose_frame_whole()
{
    compose(Choice::EVERYTHING, nullptr);
}

void compose_frame_with_blocks(const bool* blocks)
{
    compose(Choice::GIVEN_BLOCKS, blocks);
}

int32_t terrain_blocks_drawn()
{
    if (whole_mesh)
        return TERRAIN_BLOCK_COUNT;
    int32_t drawn = 0;
    for (bool visible : block_visible)
        drawn += visible;
    return drawn;
}

int32_t deposits_drawn()
{
    int32_t drawn = 0;
    for (int32_t i = 0; i < ore_count; i++)
        drawn += ore_shown[i];
    return drawn;
}

void draw_frame()
{
    compose_frame();
    platform_swap_buffers();
}
