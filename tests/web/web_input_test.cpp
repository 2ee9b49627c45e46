// The browser layer's input half under node: the shared input cases played as
// the page's key and mouse events, the key names mapped to virtual keys, and
// what the browser keeps for itself (Escape, the pointer before it is locked).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "base/platform.h"
#include "input_cases.h"
#include "platform/web/web_input.h"
#include "world/controls.h"
#include "world/input.h"
#include "world/mining.h"
#include "world/movement.h"

namespace {

// A key event as a browser with a US layout fills it in.
EmscriptenKeyboardEvent key_event(int key, bool repeat = false)
{
    // Value-initialised so every field not set below, such as altKey, starts at zero. The key is
    // taken as an upper-case letter, a digit, KEY_SPACE or KEY_ESCAPE: for example 'W' gives key
    // "w" and code "KeyW", and '3' gives key "3" and code "Digit3".
    EmscriptenKeyboardEvent event{};
    std::string name, code;
    if (key == KEY_SPACE) {
        name = " ";
        code = "Space";
    } else if (key == KEY_ESCAPE) {
        name = code = "Escape";
    } else if (key >= '0' && key <= '9') {
        name = std::string(1, (char)key);
        code = "Digit" + name;
    } else {
        name = std::string(1, (char)std::tolower(key));
        code = std::string("Key") + (char)key;
    }
    // Copying at most size minus one bytes leaves the last byte at the zero from the
    // value-initialisation, so a truncated name still ends in a terminator.
    std::strncpy(event.key, name.c_str(), sizeof event.key - 1);
    std::strncpy(event.code, code.c_str(), sizeof event.code - 1);
    event.repeat = repeat;
    return event;
}

// Button 0 is the main (left) button in the page's numbering; only the button and the movement are
// filled in.
EmscriptenMouseEvent mouse_event(unsigned short button, long dx, long dy)
{
    EmscriptenMouseEvent event{};
    event.button = button;
    event.movementX = dx;
    event.movementY = dy;
    return event;
}

// A true return from platform_drain_messages would mean a quit message, which the page never
// sends. A fatal failure here returns only from drain, not from the calling test.
void drain()
{
    int exit_code = 0;
    ASSERT_FALSE(platform_drain_messages(&exit_code)) << "a page has no quit message";
}

}  // namespace

// Each step is one event as the browser delivers it, then the frame loop's
// drain, which hands it to the input handlers.
void drive_input_step(const InputStep& step)
{
    // Each act becomes the page event that carries it, fed to the same callbacks the page
    // registers; the user-data pointer is unused, so nullptr is passed.
    switch (step.act) {
    case InputAct::press: {
        const EmscriptenKeyboardEvent event = key_event(step.key);
        web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &event, nullptr);
        break;
    }
    case InputAct::repeat: {
        const EmscriptenKeyboardEvent event = key_event(step.key, true);
        web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &event, nullptr);
        break;
    }
    case InputAct::release: {
        const EmscriptenKeyboardEvent event = key_event(step.key);
        web_key_up(EMSCRIPTEN_EVENT_KEYUP, &event, nullptr);
        break;
    }
    // The same key-up as a plain release, with the Alt modifier reported as held.
    case InputAct::alt_release: {
        EmscriptenKeyboardEvent event = key_event(step.key);
        event.altKey = EM_TRUE;
        web_key_up(EMSCRIPTEN_EVENT_KEYUP, &event, nullptr);
        break;
    }
    case InputAct::focus_away:
        // The page's window loses the focus and gets it back; the keys held
        // stay down meanwhile.
        web_focus_lost(EMSCRIPTEN_EVENT_BLUR, nullptr, nullptr);
        break;
    case InputAct::click: {
        const EmscriptenMouseEvent event = mouse_event(0, 0, 0);
        web_mouse_down(EMSCRIPTEN_EVENT_MOUSEDOWN, &event, nullptr);
        break;
    }
    case InputAct::move: {
        // The step's dx and dy become movementX and movementY, the relative motion the page
        // reports under a pointer lock.
        const EmscriptenMouseEvent event = mouse_event(0, step.dx, step.dy);
        web_mouse_move(EMSCRIPTEN_EVENT_MOUSEMOVE, &event, nullptr);
        break;
    }
    }
    // Events only queue until a drain, so draining after every step applies each event before the
    // next step is played.
    drain();
}

namespace {

// SetUp locks the pointer, without which motion turns nothing, and resets the input state, so held
// keys and camera angles from one test never reach the next.
class WebInput : public testing::Test {
protected:
    void SetUp() override
    {
        web_pointer_locked = true;
        set_input_state(InputState{});
    }
};

// Plays every shared input case through the page's events and drain.
TEST_F(WebInput, InputCasesThroughThePageEvents)
{
    for (const InputCase& input_case : input_cases())
        play_input_case(input_case);
}

// A pair of the event's key and code with the virtual key expected from them; 0 means the key maps
// to nothing.
struct KeyName {
    const char* key;
    const char* code;
    int virtual_key;
};

TEST(WebKeys, KeyNamesToVirtualKeys)
{
    // The expected mapping: a Latin letter in key decides, otherwise the code's place does ("KeyW"
    // under a Cyrillic letter gives 'W'); digits follow the code, so "!" and a French "é" on
    // Digit1 and Digit2 give '1' and '2'; numpad, arrow, function and dead keys give 0.
    const KeyName names[] = {
        {"w", "KeyW", 'W'},           {"W", "KeyW", 'W'},  // Shift held
        {"z", "KeyY", 'Z'},           // a German layout: the layout's letter
        {"\xd1\x86", "KeyW", 'W'},    // a Cyrillic layout: the key's place
        {"1", "Digit1", '1'},         {"!", "Digit1", '1'},
        {"0", "Numpad0", 0},        {" ", "Space", KEY_SPACE},
        {"Escape", "Escape", KEY_ESCAPE},
        {"Enter", "Enter", 0},        {"ArrowUp", "ArrowUp", 0},
        {"F1", "F1", 0},              {"", "", 0},
        {"Dead", "Quote", 0},         {"\xc3\xa9", "Digit2", '2'},  // a French layout's 2 key
    };
    for (const KeyName& name : names)
        EXPECT_EQ(virtual_key_of(name.key, name.code), name.virtual_key) << "key \"" << name.key << "\" code \"" << name.code << "\"";
}

// Under the Emscripten callback rule, a false return leaves the browser's default action in place,
// so the browser can still release the pointer lock.
TEST_F(WebInput, EscapeIsLeftToTheBrowser)
{
    // The browser releases the pointer lock on Escape; the game goes on.
    const EmscriptenKeyboardEvent event = key_event(KEY_ESCAPE);
    EXPECT_FALSE(web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &event, nullptr)) << "Escape's default action must stay";
    drain();
    EXPECT_FALSE(web_key_up(EMSCRIPTEN_EVENT_KEYUP, &event, nullptr));
    drain();
}

// A true return suppresses the default action on both key-down and key-up, so Space does not
// scroll the page; 'Q' stands for a game key beyond movement.
TEST_F(WebInput, GameKeysKeepTheBrowserFromScrolling)
{
    for (int key : {int{KEY_SPACE}, int{KEY_W}, int{'Q'}}) {
        const EmscriptenKeyboardEvent event = key_event(key);
        EXPECT_TRUE(web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &event, nullptr)) << key;
        EXPECT_TRUE(web_key_up(EMSCRIPTEN_EVENT_KEYUP, &event, nullptr)) << key;
    }
    drain();
}

// Before the drain nothing moves. After it, W gives forward_axis -1, and the 100-pixel move gives
// a yaw of -0.2, that is 0.002 radians per pixel turned to the negative side.
TEST_F(WebInput, EventsWaitForTheDrain)
{
    const EmscriptenKeyboardEvent w = key_event(KEY_W);
    web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &w, nullptr);
    const EmscriptenMouseEvent motion = mouse_event(0, 100, 0);
    web_mouse_move(EMSCRIPTEN_EVENT_MOUSEMOVE, &motion, nullptr);
    EXPECT_EQ(forward_axis, 0) << "input changes only at the frame loop's drain";
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_FALSE(platform_key_down(KEY_W));
    drain();
    EXPECT_EQ(forward_axis, -1);
    EXPECT_FLOAT_EQ(camera.yaw, -0.2f);
    EXPECT_TRUE(platform_key_down(KEY_W));
    web_key_up(EMSCRIPTEN_EVENT_KEYUP, &w, nullptr);
    drain();
    EXPECT_FALSE(platform_key_down(KEY_W));
}

// Without the lock the handler returns false, keeping the browser's default, and the drain turns
// neither yaw nor pitch.
TEST_F(WebInput, MotionWithoutThePointerLockTurnsNothing)
{
    web_pointer_locked = false;
    const EmscriptenMouseEvent motion = mouse_event(0, 300, 300);
    EXPECT_FALSE(web_mouse_move(EMSCRIPTEN_EVENT_MOUSEMOVE, &motion, nullptr));
    drain();
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

// Buttons 1, 2 and 3 are the middle, right and back buttons in the page's numbering; none may
// start a swing.
TEST_F(WebInput, OnlyTheLeftButtonSwings)
{
    for (unsigned short button : {1, 2, 3}) {
        const EmscriptenMouseEvent event = mouse_event(button, 0, 0);
        web_mouse_down(EMSCRIPTEN_EVENT_MOUSEDOWN, &event, nullptr);
        drain();
        EXPECT_FALSE(swing_active) << "button " << button;
    }
}

// W and A held give -1 on both axes; after the blur and a drain both axes are back at 0 and
// neither key reads as down.
TEST_F(WebInput, LosingTheFocusReleasesHeldKeys)
{
    const EmscriptenKeyboardEvent w = key_event(KEY_W), a = key_event(KEY_A);
    web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &w, nullptr);
    web_key_down(EMSCRIPTEN_EVENT_KEYDOWN, &a, nullptr);
    drain();
    ASSERT_EQ(forward_axis, -1);
    ASSERT_EQ(strafe_axis, -1);
    web_focus_lost(EMSCRIPTEN_EVENT_BLUR, nullptr, nullptr);
    drain();
    EXPECT_EQ(forward_axis, 0) << "W stays held after the page lost the focus";
    EXPECT_EQ(strafe_axis, 0);
    EXPECT_FALSE(platform_key_down(KEY_W));
    EXPECT_FALSE(platform_key_down(KEY_A));
}

}  // namespace
