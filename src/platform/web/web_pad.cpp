// The browser's gamepad: the Gamepad API through emscripten, sampled once a
// pass and read into the common pad record; presses and releases are found
// by the mapping, comparing with the last pass.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "base/platform.h"
#include "platform/web/web_input.h"
#include "world/pad_input.h"

namespace {

int64_t last_pass;  // the counter at the previous pass, 0 before any

// The standard mapping's button numbers (w3c.github.io/gamepad).
constexpr int STANDARD_BUTTONS[PAD_BUTTON_COUNT] = {
    0,   // PAD_SOUTH
    1,   // PAD_EAST
    2,   // PAD_WEST
    3,   // PAD_NORTH
    8,   // PAD_BACK
    9,   // PAD_START
    4,   // PAD_LEFT_SHOULDER
    5,   // PAD_RIGHT_SHOULDER
    12,  // PAD_DPAD_UP
    13,  // PAD_DPAD_DOWN
    14,  // PAD_DPAD_LEFT
    15,  // PAD_DPAD_RIGHT
};
constexpr int LEFT_TRIGGER = 6;
constexpr int RIGHT_TRIGGER = 7;

// Whether the page has the focus and its browser the Gamepad API (node, where
// the layer's tests run, has neither).
bool pads_readable()
{
    return EM_ASM_INT({
               return typeof document !== 'undefined' && document.hasFocus() && typeof navigator !== 'undefined' &&
                              navigator.getGamepads
                          ? 1
                          : 0;
           }) != 0;
}

// The first connected pad in the standard layout, or a pad at rest. A pad
// the browser cannot lay out as standard is left alone: its numbers mean
// nothing fixed.
PadState read_pad()
{
    PadState state{};
    if (!pads_readable() || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return state;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; i++) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
            std::strcmp(pad.mapping, "standard") != 0 || pad.numAxes < 4 || pad.numButtons < 16)
            continue;
        state.left_x = (float)pad.axis[0];
        state.left_y = (float)pad.axis[1];
        state.right_x = (float)pad.axis[2];
        state.right_y = (float)pad.axis[3];
        state.left_trigger = (float)pad.analogButton[LEFT_TRIGGER];
        state.right_trigger = (float)pad.analogButton[RIGHT_TRIGGER];
        for (int b = 0; b < PAD_BUTTON_COUNT; b++)
            state.buttons[b] = pad.digitalButton[STANDARD_BUTTONS[b]] != 0;
        return state;
    }
    return state;
}

}  // namespace

void web_pad_pass()
{
    const int64_t now = platform_counter();
    const double seconds = last_pass == 0 ? 0.0 : (double)(now - last_pass) / (double)platform_counter_frequency();
    last_pass = now;
    // Start and Back do not end the game here: a page has no quit, as
    // Escape has none (closing the tab ends the game).
    pad_pass(read_pad(), seconds);
}
