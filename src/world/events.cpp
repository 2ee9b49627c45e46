// The record of what happened in the world, and the footstep cycle's state.
#include "world/events.h"

WorldEvent world_events[WORLD_EVENT_CAPACITY];
int world_event_count;
float stride_walked;
uint32_t step_count;
uint32_t ticks_in_air;

void record_event(WorldEventKind kind, int ore, int variant)
{
    // A full record drops the new event and keeps the older ones.
    if (world_event_count == WORLD_EVENT_CAPACITY)
        return;
    // The narrowing casts hold because deposit indices stay below 512 and step variants come from
    // step_count % STEP_VARIANTS (0..3).
    world_events[world_event_count++] = WorldEvent{kind, (int16_t)ore, (uint8_t)variant};
}

void clear_events()
{
    world_event_count = 0;
}

const char* event_name(WorldEventKind kind)
{
    static const char* const NAMES[EVENT_KIND_COUNT] = {
        "swing",  "strike_counted", "strike_missed", "stage_changed", "deposit_broken", "step",
        "jump",   "landing",        "torch_on",      "torch_off",     "fly_on",         "fly_off",
    };
    // NAMES must follow the enum's order. A kind at or past EVENT_KIND_COUNT prints "unknown"
    // instead of reading past the table.
    return kind < EVENT_KIND_COUNT ? NAMES[kind] : "unknown";
}
