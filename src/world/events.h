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

// Footsteps: one each time the walked distance on the ground passes a stride;
// the count picks the variant, so the same inputs give the same steps.
constexpr float STRIDE_LENGTH = 2.0f;
constexpr int STEP_VARIANTS = 4;
extern float stride_walked;  // ground distance since the last step
extern uint32_t step_count;  // steps taken since the world began
extern bool on_ground;       // the last walking tick ended standing on the ground

// The landing event needs a fall at least this fast (units a second) when the
// ground stops it, so walking down a slope does not land on every tick.
constexpr float LANDING_SPEED = 4.0f;

// Appends one event; dropped when the record is full.
void record_event(WorldEventKind kind, int ore = -1, int variant = 0);

// Empties the record once its events have been taken.
void clear_events();

// The event's name as the replay tool prints it ("strike_counted").
const char* event_name(WorldEventKind kind);
