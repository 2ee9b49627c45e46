// The Windows gamepad: XInput, loaded at run time (xinput1_4.dll, then
// xinput9_1_0.dll; where neither is present there is simply no pad), read
// into the common pad record once a pass.
#include "base/platform.h"
#include "platform/win32/win32_platform.h"
#include "world/pad_input.h"

namespace {

using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

bool xinput_looked_for;
GetStateFunction xinput_get_state;  // null without XInput
DWORD pad_user = XUSER_MAX_COUNT;   // the pad in use, or XUSER_MAX_COUNT
int64_t last_search;                // the counter when the empty slots were last asked
int64_t last_pass;                  // the counter at the previous pass, 0 before any

void load_xinput()
{
    xinput_looked_for = true;
    HMODULE library = LoadLibraryW(L"xinput1_4.dll");
    if (library == nullptr)
        library = LoadLibraryW(L"xinput9_1_0.dll");
    if (library != nullptr)
        xinput_get_state = reinterpret_cast<GetStateFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
}

float thumb(SHORT value)
{
    // -32768..32767; the far end of the short side is still full deflection.
    const float v = static_cast<float>(value) / 32767.0f;
    return v < -1.0f ? -1.0f : v;
}

}  // namespace

PadState pad_state_of(const XINPUT_GAMEPAD& g)
{
    PadState state{};
    state.left_x = thumb(g.sThumbLX);
    state.left_y = -thumb(g.sThumbLY);  // XInput counts up as positive
    state.right_x = thumb(g.sThumbRX);
    state.right_y = -thumb(g.sThumbRY);
    state.left_trigger = static_cast<float>(g.bLeftTrigger) / 255.0f;
    state.right_trigger = static_cast<float>(g.bRightTrigger) / 255.0f;
    const WORD b = g.wButtons;
    state.buttons[PAD_SOUTH] = (b & XINPUT_GAMEPAD_A) != 0;
    state.buttons[PAD_EAST] = (b & XINPUT_GAMEPAD_B) != 0;
    state.buttons[PAD_WEST] = (b & XINPUT_GAMEPAD_X) != 0;
    state.buttons[PAD_NORTH] = (b & XINPUT_GAMEPAD_Y) != 0;
    state.buttons[PAD_BACK] = (b & XINPUT_GAMEPAD_BACK) != 0;
    state.buttons[PAD_START] = (b & XINPUT_GAMEPAD_START) != 0;
    state.buttons[PAD_LEFT_SHOULDER] = (b & XINPUT_GAMEPAD_LEFT_SHOULDER) != 0;
    state.buttons[PAD_RIGHT_SHOULDER] = (b & XINPUT_GAMEPAD_RIGHT_SHOULDER) != 0;
    state.buttons[PAD_DPAD_UP] = (b & XINPUT_GAMEPAD_DPAD_UP) != 0;
    state.buttons[PAD_DPAD_DOWN] = (b & XINPUT_GAMEPAD_DPAD_DOWN) != 0;
    state.buttons[PAD_DPAD_LEFT] = (b & XINPUT_GAMEPAD_DPAD_LEFT) != 0;
    state.buttons[PAD_DPAD_RIGHT] = (b & XINPUT_GAMEPAD_DPAD_RIGHT) != 0;
    return state;
}

namespace {

// The pad in use; a pad connected since is found by asking the empty slots,
// at most once a second: asking an empty slot can take long enough to be
// felt in every frame.
PadState read_pad(int64_t now)
{
    XINPUT_STATE raw{};
    if (pad_user < XUSER_MAX_COUNT && xinput_get_state(pad_user, &raw) != ERROR_SUCCESS)
        pad_user = XUSER_MAX_COUNT;  // removed: the pad at rest lets go of everything
    if (pad_user == XUSER_MAX_COUNT && now - last_search >= platform_counter_frequency()) {
        last_search = now;
        for (DWORD user = 0; user < XUSER_MAX_COUNT && pad_user == XUSER_MAX_COUNT; user++)
            if (xinput_get_state(user, &raw) == ERROR_SUCCESS)
                pad_user = user;
    }
    if (pad_user == XUSER_MAX_COUNT || GetForegroundWindow() != main_window)
        return PadState{};
    return pad_state_of(raw.Gamepad);
}

}  // namespace

bool win32_pad_pass()
{
    if (!xinput_looked_for)
        load_xinput();
    const int64_t now = platform_counter();
    const double seconds = last_pass == 0 ? 0.0 : static_cast<double>(now - last_pass) /
                                                      static_cast<double>(platform_counter_frequency());
    last_pass = now;
    return pad_pass(xinput_get_state == nullptr ? PadState{} : read_pad(now), seconds);
}
