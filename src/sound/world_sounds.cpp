// Which sound each world event makes, and where it is heard from.
#include "sound/world_sounds.h"

#include "sound/mixer.h"
#include "sound/placement.h"
#include "world/events.h"
#include "world/movement.h"
#include "world/ores.h"

namespace {

// Maps an event kind to its sound; any kind not listed gives SOUND_COUNT, which is the size of
// sound_bank and so names no sound in it.
SoundId sound_of(const WorldEvent& event)
{
    switch (event.kind) {
    case EVENT_SWING: return SOUND_SWING;
    case EVENT_STRIKE_COUNTED: return SOUND_STRIKE;
    case EVENT_STRIKE_MISSED: return SOUND_STRIKE_OFF;
    case EVENT_STAGE_CHANGED: return SOUND_CRACK;
    case EVENT_DEPOSIT_BROKEN: return SOUND_BREAK;
    // The step sounds are taken as consecutive ids from SOUND_STEP0: a variant of 5 with 4
    // variants gives SOUND_STEP0 + 1.
    case EVENT_STEP: return (SoundId)(SOUND_STEP0 + event.variant % STEP_VARIANTS);
    case EVENT_JUMP: return SOUND_JUMP;
    case EVENT_LANDING: return SOUND_LAND;
    case EVENT_TORCH_ON: return SOUND_TORCH_ON;
    case EVENT_TORCH_OFF: return SOUND_TORCH_OFF;
    case EVENT_FLY_ON: return SOUND_FLY_ON;
    case EVENT_FLY_OFF: return SOUND_FLY_OFF;
    default: return SOUND_COUNT;
    }
}

}  // namespace

void play_world_events()
{
    for (int i = 0; i < world_event_count; i++) {
        const WorldEvent& event = world_events[i];
        StereoGain gain = CENTRED;
        // Only an event that carries a deposit index inside the table is placed, heard from that
        // deposit's marker relative to the camera rather than the player's body. Every other event
        // (ore -1) keeps CENTRED.
        if (event.ore >= 0 && event.ore < ore_count)
            gain = placed_gain(Vec3{camera.x, camera.y, camera.z}, camera.yaw, ores[event.ore].marker);
        start_voice(sound_of(event), gain);
    }
    // Runs after the loop, so every recorded event gets its voice before the record is emptied.
    clear_events();
}
