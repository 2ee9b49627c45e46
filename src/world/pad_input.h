#pragma once
// A gamepad as the input handlers see it: each platform layer reads its pad
// (SDL's game controller, XInput, the browser's Gamepad API) into a PadState
// once a pass, and pad_pass turns the change since the last pass into the
// same calls the keyboard and the mouse make.
#include <cstdint>

// The standard layout's buttons, named by place: the face buttons as south
// (A on an Xbox pad, cross on a PlayStation pad), east, west and north.
enum PadButton {
    PAD_SOUTH,
    PAD_EAST,
    PAD_WEST,
    PAD_NORTH,
    PAD_BACK,   // Back, View, Select, Share
    PAD_START,  // Start, Menu, Options
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_BUTTON_COUNT
};

// One reading of a pad. Sticks run from -1 to +1, x to the right and y toward
// the player (down), as SDL and the browser give them; triggers from 0 to 1.
// All zero is a pad at rest, and what a platform passes when there is no pad
// or the window does not have the focus.
struct PadState {
    float left_x, left_y;
    float right_x, right_y;
    float left_trigger, right_trigger;
    bool buttons[PAD_BUTTON_COUNT];
};

// The mapping's tuning, shared with the tests.
constexpr double PAD_MOVE_DEAD_ZONE = 0.3;   // of the left stick's reach
constexpr double PAD_LOOK_DEAD_ZONE = 0.2;   // of the right stick's reach
constexpr double PAD_LOOK_DEGREES_PER_SECOND = 180.0;  // at full deflection
constexpr float PAD_TRIGGER_PRESS = 0.5f;    // pulled past this: pressed
constexpr float PAD_TRIGGER_RELEASE = 0.25f; // let back below this: released

// One pass of the pad, `seconds` after the previous one:
// - the left stick (eight sectors past its dead zone) and the d-pad (which
//   wins over the stick on its axis) hold A/D and W/S through key_pressed
//   and key_released, so the axes take the keys' -1/0/+1;
// - the right stick turns the view through mouse_look, at most
//   PAD_LOOK_DEGREES_PER_SECOND, in whole counts, the fractions carried to
//   the next pass;
// - a press (not a hold) of south or of the right trigger swings, east
//   jumps (Space), west switches flying (C), north the torch (T).
// Returns true on the pass Start and Back come to be held together: the
// platform then ends the game as it does on Escape.
bool pad_pass(const PadState& pad, double seconds);

// Forgets the last pass (nothing held, no fraction of a turn carried) without
// touching the input state.
void pad_reset();
