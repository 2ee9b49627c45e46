#pragma once
// What happened in the world since the layer above last looked: strikes,
// stages, steps, jumps, landings and switches, recorded by the world's own
// rules and drained by whoever turns them into sound. The world reads
// nothing back from this record.
#include <cstdint>

enum WorldEventKind : uint8_t {
    EVENT_SWING,           // a swing began
    EVENT_STRIKE_COUNTED,  // a strike landed on a deposit's marker
    EVENT_STRIKE_MISSED,   // a strike met a deposit's rock away from its marker
    EVENT_STAGE_CHANGED,   // a counted strike took a deposit to its next stage model
    EVENT_DEPOSIT_BROKEN,  // a counted strike took a deposit's last hit
    EVENT_STEP,            // a footstep while walking on the ground
    EVENT_JUMP,            // the jump key gave the player its upward speed
    EVENT_LANDING,         // the player came down onto the ground from a fall
    EVENT_TORCH_ON,
    EVENT_TORCH_OFF,
    EVENT_FLY_ON,
    EVENT_FLY_OFF,
    EVENT_KIND_COUNT
};

struct WorldEvent {
    WorldEventKind kind;
    int16_t ore;      // the deposit's index for strike, stage and break events, else -1
    uint8_t variant;  // which footstep of the cycle (steps only), else 0
};

// One tick records a handful at most; a layer that stops draining loses the
// newest, never the world's state.
constexpr int WORLD_EVENT_CAPACITY = 64;
extern WorldEvent world_events[WORLD_EVENT_CAPACITY];
extern int world_event_count;

// Footsteps: one each time the distance walked on foot passes a stride; the
// count picks the variant, so the same inputs give the same steps. Walking
// down a slope leaves the ground for up to 7 ticks at a time: that is still
// on foot (and such a drop is too slow to be heard as a landing); a jump or a
// longer fall is not.
constexpr float STRIDE_LENGTH = 2.0f;
constexpr int STEP_VARIANTS = 4;
constexpr uint32_t ON_FOOT_AIR_TICKS = 8;
extern float stride_walked;    // distance walked on foot since the last step
extern uint32_t step_count;    // steps taken since the world began
extern uint32_t ticks_in_air;  // walking ticks since the feet last met the ground

// The landing event needs a fall at least this fast (units a second) when the
// ground stops it, so walking down a slope does not land on every tick.
constexpr float LANDING_SPEED = 4.0f;

// Appends one event; dropped when the record is full.
void record_event(WorldEventKind kind, int ore = -1, int variant = 0);

// Empties the record once its events have been taken.
void clear_events();

// The event's name as the replay tool prints it ("strike_counted").
const char* event_name(WorldEventKind kind);
