// The SDL layer's input half on a real window under Xvfb: keys go through the
// X server (xdotool's XTest events), so SDL's own keyboard state is what the
// releases consult; auto-repeats, clicks and motion are SDL events as SDL
// delivers them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/platform.h"
#include "input_cases.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "world/controls.h"
#include "world/input.h"
#include "world/mining.h"
#include "world/movement.h"

namespace {

// Waiting for the X server's events to come round is not timing anything:
// the deadline only keeps a broken setup from hanging the test.
constexpr Uint32 EVENT_DEADLINE_MS = 10000;

std::string xdotool_key_name(int key)
{
    switch (key) {
    case KEY_SPACE: return "space";
    case KEY_ESCAPE: return "Escape";
    default: return std::string(1, static_cast<char>(SDL_tolower(key)));
    }
}

void xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Drains (so the layer handles every event) until the key's state in SDL is
// `down`; the key's own event has then been handled too.
void drain_until_key(int key, bool down)
{
    const Uint32 start = SDL_GetTicks();
    int exit_code = 0;
    for (;;) {
        ASSERT_FALSE(platform_drain_messages(&exit_code)) << "quit while waiting for a key";
        if (platform_key_down(key) == down)
            return;
        ASSERT_LT(SDL_GetTicks() - start, EVENT_DEADLINE_MS) << "key " << key << " never came " << (down ? "down" : "up");
        SDL_Delay(2);
    }
}

void push_and_drain(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    int exit_code = 0;
    ASSERT_FALSE(platform_drain_messages(&exit_code));
}

// Drains until SDL's keyboard focus is on the game's window or, with
// `on_game` false, off it.
void drain_until_focus(bool on_game)
{
    const Uint32 start = SDL_GetTicks();
    int exit_code = 0;
    for (;;) {
        ASSERT_FALSE(platform_drain_messages(&exit_code)) << "quit while waiting for the focus";
        if ((SDL_GetKeyboardFocus() == sdl_main_window) == on_game)
            return;
        ASSERT_LT(SDL_GetTicks() - start, EVENT_DEADLINE_MS)
            << "the focus never went " << (on_game ? "back to the game's window" : "to the other window");
        SDL_Delay(2);
    }
}

// A second small window that takes the keyboard focus from the game's.
SDL_Window* other_window;

// One shown window with the keyboard focus for the whole program.
class FocusedWindow : public testing::Environment {
public:
    void SetUp() override
    {
        other_window = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
        ASSERT_NE(other_window, nullptr) << SDL_GetError();
        platform_open_window();
        SDL_RaiseWindow(sdl_main_window);
        SDL_SetWindowInputFocus(sdl_main_window);
        const Uint32 start = SDL_GetTicks();
        int exit_code = 0;
        while (SDL_GetKeyboardFocus() != sdl_main_window && SDL_GetTicks() - start < EVENT_DEADLINE_MS) {
            platform_drain_messages(&exit_code);
            SDL_Delay(2);
        }
        ASSERT_EQ(SDL_GetKeyboardFocus(), sdl_main_window) << "the window never got the keyboard focus";
        platform_capture_cursor();
        platform_register_raw_input();
    }
};

const testing::Environment* const focused_window = testing::AddGlobalTestEnvironment(new FocusedWindow);

}  // namespace

void drive_input_step(const InputStep& step)
{
    switch (step.act) {
    case InputAct::press:
        xdotool("keydown " + xdotool_key_name(step.key));
        drain_until_key(step.key, true);
        break;
    case InputAct::release:
        xdotool("keyup " + xdotool_key_name(step.key));
        drain_until_key(step.key, false);
        break;
    case InputAct::alt_release:
        xdotool("keydown alt keyup " + xdotool_key_name(step.key));
        drain_until_key(step.key, false);
        xdotool("keyup alt");
        break;
    case InputAct::focus_away:
        // The keys stay down in the X server; SDL lets them go as the focus
        // leaves, and takes back only modifiers when it returns.
        SDL_SetWindowInputFocus(other_window);
        drain_until_focus(false);
        SDL_SetWindowInputFocus(sdl_main_window);
        drain_until_focus(true);
        break;
    case InputAct::repeat: {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = 1;
        event.key.keysym.sym = sdl_key_of(step.key);
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        event.key.windowID = SDL_GetWindowID(sdl_main_window);
        push_and_drain(event);
        break;
    }
    case InputAct::click: {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.clicks = 2;  // a double click is two presses
        event.button.windowID = SDL_GetWindowID(sdl_main_window);
        push_and_drain(event);
        break;
    }
    case InputAct::move: {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = step.dx;
        event.motion.yrel = step.dy;
        event.motion.windowID = SDL_GetWindowID(sdl_main_window);
        push_and_drain(event);
        break;
    }
    }
}

namespace {

class SdlInput : public testing::Test {
protected:
    void SetUp() override { set_input_state(InputState{}); }
};

TEST_F(SdlInput, InputCasesThroughTheSdlLayer)
{
    for (const InputCase& input_case : input_cases())
        play_input_case(input_case);
}

TEST_F(SdlInput, OtherButtonsSwingNothing)
{
    for (Uint8 button : {Uint8{SDL_BUTTON_RIGHT}, Uint8{SDL_BUTTON_MIDDLE}}) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.state = SDL_PRESSED;
        push_and_drain(event);
        EXPECT_FALSE(swing_active) << int(button);
    }
}

TEST_F(SdlInput, EscapeEndsTheLoopWithZeroAfterWhatCameBefore)
{
    xdotool("keydown c keyup c key Escape");
    const Uint32 start = SDL_GetTicks();
    int exit_code = -1;
    while (!platform_drain_messages(&exit_code)) {
        ASSERT_LT(SDL_GetTicks() - start, EVENT_DEADLINE_MS) << "Escape never ended the loop";
        SDL_Delay(2);
    }
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(fly_mode) << "the C before Escape was handled";
}

TEST_F(SdlInput, CloseRequestEndsTheLoopWithZero)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(sdl_main_window);
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    int exit_code = -1;
    EXPECT_TRUE(platform_drain_messages(&exit_code));
    EXPECT_EQ(exit_code, 0);
}

TEST_F(SdlInput, CursorIsHiddenAndMotionRelative)
{
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    EXPECT_TRUE(SDL_GetWindowGrab(sdl_main_window));
}

TEST(SdlKeys, MapToTheWindowsVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode sdl;
        int virtual_key;
    };
    const Case cases[] = {
        {SDLK_a, 'A'}, {SDLK_c, 'C'}, {SDLK_d, 'D'}, {SDLK_s, 'S'}, {SDLK_t, 'T'},
        {SDLK_w, 'W'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_9, '9'},
        {SDLK_ESCAPE, 0x1B}, {SDLK_SPACE, 0x20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtual_key_of(c.sdl, SDL_GetScancodeFromKey(c.sdl)), c.virtual_key) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(sdl_key_of(c.virtual_key), c.sdl) << c.virtual_key;
    }
    EXPECT_EQ(sdl_key_of(0), SDLK_UNKNOWN);
    EXPECT_EQ(sdl_key_of(0x70), SDLK_UNKNOWN);  // VK_F1
}

// The layout's key decides; a letter beyond ASCII (Cyrillic, Greek) goes by
// the key's place, as Windows and the browser build have it; keys the game
// has no code for do nothing.
TEST(SdlKeys, LayoutFirstThenThePlaceOfANonLatinLetter)
{
    struct Case {
        const char* what;
        SDL_Keycode sdl;
        SDL_Scancode place;
        int virtual_key;
    };
    const Case cases[] = {
        {"US W", SDLK_w, SDL_SCANCODE_W, 'W'},
        {"French AZERTY: Z where US has W", SDLK_z, SDL_SCANCODE_W, 'Z'},
        {"French AZERTY: W where US has Z", SDLK_w, SDL_SCANCODE_Z, 'W'},
        {"Russian: tse on the W key", 0x0446, SDL_SCANCODE_W, 'W'},
        {"Russian: ef on the A key", 0x0444, SDL_SCANCODE_A, 'A'},
        {"Russian: yery on the S key", 0x044B, SDL_SCANCODE_S, 'S'},
        {"Russian: ve on the D key", 0x0432, SDL_SCANCODE_D, 'D'},
        {"Greek: final sigma on the W key", 0x03C2, SDL_SCANCODE_W, 'W'},
        {"Greek: psi on the C key", 0x03C8, SDL_SCANCODE_C, 'C'},
        {"French AZERTY: e acute on the 2 key", 0x00E9, SDL_SCANCODE_2, '2'},
        {"Dvorak: a comma on the W key stays a comma", SDLK_COMMA, SDL_SCANCODE_W, 0},
        {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, 0},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0},
        {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0},
        {"up arrow", SDLK_UP, SDL_SCANCODE_UP, 0},
        {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 0},
        {"a non-Latin letter off the letter keys", 0x0451, SDL_SCANCODE_GRAVE, 0},
        {"unknown", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtual_key_of(c.sdl, c.place), c.virtual_key) << c.what;
}

}  // namespace
