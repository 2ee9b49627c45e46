// The Linux gamepad: SDL's game controller read into the common pad record
// once a pass.
#include "platform/sdl/sdl_pad.h"

#include <SDL.h>

#include "base/platform.h"
#include "platform/sdl/sdl_window.h"
#include "world/pad_input.h"

namespace {

SDL_GameController* pad;  // the pad in use, or null
int64_t last_pass;        // the counter at the previous pass, 0 before any

void open_pad(int device_index)
{
    if (pad == nullptr && SDL_IsGameController(device_index))
        pad = SDL_GameControllerOpen(device_index);
}

// The first pad still connected, if any, after one went away.
void open_any_pad()
{
    for (int i = 0; i < SDL_NumJoysticks() && pad == nullptr; i++)
        open_pad(i);
}

float stick(SDL_GameControllerAxis axis)
{
    // -32768..32767; the far end of the short side is still full deflection.
    const float value = (float)SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
    return value < -1.0f ? -1.0f : value;
}

bool button(SDL_GameControllerButton b)
{
    return SDL_GameControllerGetButton(pad, b) != 0;
}

PadState read_pad()
{
    PadState state{};
    if (pad == nullptr || (SDL_GetWindowFlags(sdl_main_window) & SDL_WINDOW_INPUT_FOCUS) == 0)
        return state;
    state.left_x = stick(SDL_CONTROLLER_AXIS_LEFTX);
    state.left_y = stick(SDL_CONTROLLER_AXIS_LEFTY);
    state.right_x = stick(SDL_CONTROLLER_AXIS_RIGHTX);
    state.right_y = stick(SDL_CONTROLLER_AXIS_RIGHTY);
    state.left_trigger = stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.right_trigger = stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    state.buttons[PAD_SOUTH] = button(SDL_CONTROLLER_BUTTON_A);
    state.buttons[PAD_EAST] = button(SDL_CONTROLLER_BUTTON_B);
    state.buttons[PAD_WEST] = button(SDL_CONTROLLER_BUTTON_X);
    state.buttons[PAD_NORTH] = button(SDL_CONTROLLER_BUTTON_Y);
    state.buttons[PAD_BACK] = button(SDL_CONTROLLER_BUTTON_BACK);
    state.buttons[PAD_START] = button(SDL_CONTROLLER_BUTTON_START);
    state.buttons[PAD_LEFT_SHOULDER] = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.buttons[PAD_RIGHT_SHOULDER] = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.buttons[PAD_DPAD_UP] = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.buttons[PAD_DPAD_DOWN] = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.buttons[PAD_DPAD_LEFT] = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.buttons[PAD_DPAD_RIGHT] = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    return state;
}

}  // namespace

void sdl_pad_start()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    open_any_pad();
}

void sdl_pad_event(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open_pad(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && pad != nullptr &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
        // The next pass reads a pad at rest: whatever it held is let go.
        SDL_GameControllerClose(pad);
        pad = nullptr;
        open_any_pad();
    }
}

bool sdl_pad_pass()
{
    const int64_t now = platform_counter();
    const double seconds = last_pass == 0 ? 0.0 : (double)(now - last_pass) / (double)platform_counter_frequency();
    last_pass = now;
    return pad_pass(read_pad(), seconds);
}
