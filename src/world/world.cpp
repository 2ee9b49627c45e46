// The world's start and reset, each written once for the game, the tools
// and the tests.
#include "world/world.h"

#include <cstring>

#include "world/controls.h"
#include "world/crt_random.h"
#include "world/events.h"
#include "world/frame_timer.h"
#include "world/mining.h"
#include "world/movement.h"
#include "world/noise.h"
#include "world/ores.h"
#include "world/terrain_mesh.h"
#include "world/tick.h"

// terrain_fill reads the noise table, so noise_init must come first; place_ores then runs after
// the mesh.
void world_start(ModelVertex* terrain)
{
    noise_init();
    if (terrain)
        terrain_fill(terrain);
    place_ores();
}

void world_reset()
{
    // Zeroing the permutation table leaves the noise unseeded until the next world_start calls
    // noise_init.
    std::memset(noise_perm, 0, sizeof noise_perm);
    crt::set_rand_state(crt::START_STATE);

    for (Ore& ore : ores)
        ore = Ore{};
    ore_count = 0;
    for (Model& model : ore_models)
        model = Model{};
    // The lattice goes back to FLT_MAX, not zero, which is its value at load as well.
    terrain_lattice_unfilled();

    player = PLAYER_START;
    camera = Camera{};
    strafe_axis = forward_axis = 0;
    fly_mode = torch_on = sound_muted = false;
    swing_active = false;
    swing_progress = 0.0f;
    sun_angle = SUN_START_ANGLE;
    clear_events();
    stride_walked = 0.0f;
    step_count = 0;
    ticks_in_air = 0;

    // Every timer field and both counts back to zero, and the texts blanked: game time not
    // started.
    counter_frequency = tick_period = next_tick = second_mark = 0;
    tick_count = frame_count = 0;
    std::memset(ticks_text, 0, sizeof ticks_text);
    std::memset(frames_text, 0, sizeof frames_text);
}
