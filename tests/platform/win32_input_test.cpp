// The Windows layer on a real window (under Wine here): the window procedure
// with the input cases, Escape and closing, the message drain, the window's
// size and place, the cursor capture and its clip following the window, and
// the raw input registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/platform.h"
#include "input_cases.h"
#include "platform/win32/win32_platform.h"
#include "world/controls.h"
#include "world/input.h"
#include "world/movement.h"

namespace {

std::vector<int> held_keys;

// GetKeyState reads the thread's keyboard state, which SetKeyboardState
// sets: the keys the case holds down at this step.
void set_held_keys()
{
    BYTE state[256] = {};
    for (int key : held_keys)
        state[key] = 0x80;
    SetKeyboardState(state);
}

// A raw mouse record as GetRawInputData fills it.
void fill_raw_record(uint8_t* record, uint32_t type, int32_t dx, int32_t dy, uint16_t flags = 0)
{
    std::memset(record, 0, RAW_INPUT_RECORD_SIZE);
    std::memcpy(record + 0, &type, 4);
    std::memcpy(record + 24, &flags, 2);
    std::memcpy(record + 36, &dx, 4);
    std::memcpy(record + 40, &dy, 4);
}

void take_pending_messages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

class Win32Window : public testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered) {
            main_instance = GetModuleHandleW(nullptr);
            register_window_class();
            registered = true;
        }
        create_main_window();
        take_pending_messages();
        held_keys.clear();
        set_held_keys();
        set_input_state(InputState{});
    }
    void TearDown() override
    {
        release_cursor();
        if (IsWindow(main_window))
            DestroyWindow(main_window);
        take_pending_messages();  // the quit message the removal posts
    }
};

}  // namespace

void drive_input_step(const InputStep& step)
{
    const WPARAM key = static_cast<WPARAM>(step.key);
    switch (step.act) {
    case InputAct::press:
        held_keys.push_back(step.key);
        set_held_keys();
        SendMessageW(main_window, WM_KEYDOWN, key, 1);
        break;
    case InputAct::repeat:  // previous-state bit set: the key was down
        SendMessageW(main_window, WM_KEYDOWN, key, 1 | (1 << 30));
        break;
    case InputAct::release:
        held_keys.erase(std::remove(held_keys.begin(), held_keys.end(), step.key), held_keys.end());
        set_held_keys();
        SendMessageW(main_window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
        break;
    case InputAct::alt_release:  // context code (bit 29): Alt is down
        held_keys.erase(std::remove(held_keys.begin(), held_keys.end(), step.key), held_keys.end());
        held_keys.push_back(VK_MENU);
        set_held_keys();
        SendMessageW(main_window, WM_SYSKEYUP, key, 1 | (1u << 29) | (1u << 30) | (1u << 31));
        held_keys.pop_back();
        set_held_keys();
        break;
    case InputAct::focus_away:
        // What the system sends as another window takes the focus (Alt+Tab,
        // a click elsewhere), and as the window gets it back; the keys stay
        // down in the keyboard state.
        SendMessageW(main_window, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageW(main_window, WM_KILLFOCUS, 0, 0);
        SendMessageW(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
        SendMessageW(main_window, WM_SETFOCUS, 0, 0);
        break;
    case InputAct::click:
        SendMessageW(main_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
        break;
    case InputAct::move: {
        // What WM_INPUT does with the record GetRawInputData reads.
        uint8_t record[RAW_INPUT_RECORD_SIZE];
        fill_raw_record(record, RIM_TYPEMOUSE, step.dx, step.dy);
        raw_input_look(record);
        break;
    }
    }
}

namespace {

TEST_F(Win32Window, InputCasesThroughTheWindowProcedure)
{
    for (const InputCase& input_case : input_cases())
        play_input_case(input_case);
}

TEST_F(Win32Window, KeyMessagesAreHandledWithResultZero)
{
    for (WPARAM key : {WPARAM{'A'}, WPARAM{'Q'}, WPARAM{VK_F1}, WPARAM{VK_SPACE}}) {
        EXPECT_EQ(window_proc(main_window, WM_KEYDOWN, key, 1), 0) << key;
        EXPECT_EQ(window_proc(main_window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31)), 0) << key;
    }
}

// Each way the window loses the keyboard on its own lets the axes go.
TEST_F(Win32Window, DeactivationOrFocusLossReleasesEveryAxis)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wparam;
    };
    const Case cases[] = {
        {"deactivated", WM_ACTIVATE, WA_INACTIVE},
        {"focus taken", WM_KILLFOCUS, 0},
    };
    for (const Case& c : cases) {
        strafe_axis = +1;
        forward_axis = -1;
        window_proc(main_window, c.message, c.wparam, 0);
        EXPECT_EQ(strafe_axis, 0) << c.what;
        EXPECT_EQ(forward_axis, 0) << c.what;
    }
    strafe_axis = -1;
    window_proc(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(strafe_axis, -1) << "activated: nothing is released";
}

// A bare Alt or F10 (SC_KEYMENU from the keyboard, lParam 0) is answered
// without the default handling, which would enter the menu mode and hold the
// frame loop in its modal loop. Wine does not enter it, so the answer itself
// is what is checked.
TEST_F(Win32Window, BareAltOrF10DoesNotEnterTheMenuMode)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    EXPECT_EQ(window_proc(main_window, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    EXPECT_EQ(window_proc(main_window, WM_SYSCOMMAND, SC_KEYMENU | 0x0002, 0), 0) << "low bits are the system's";
    EXPECT_TRUE(IsWindow(main_window));
}

// System keys still reach the default handling: Alt+F4 closes the window
// and ends the loop with 0, and so does the close command itself.
TEST_F(Win32Window, AltF4StillClosesTheWindow)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    SetForegroundWindow(main_window);
    const LPARAM alt_down = 1 | (1 << 29);  // context code: Alt is down
    window_proc(main_window, WM_SYSKEYDOWN, VK_F4, alt_down);
    // The default handling posts the close command; the drain takes it
    // through the window procedure, and the removal posts the quit message.
    int exit_code = -1;
    EXPECT_TRUE(platform_drain_messages(&exit_code)) << "Alt+F4 did not end the loop";
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(IsWindow(main_window)) << "Alt+F4 did not close the window";
}

TEST_F(Win32Window, CloseCommandStillClosesTheWindow)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    window_proc(main_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(main_window)) << "the close command did not close the window";
    int exit_code = -1;
    EXPECT_TRUE(platform_drain_messages(&exit_code));
    EXPECT_EQ(exit_code, 0);
}

TEST_F(Win32Window, OnlyMouseRecordsTurnTheView)
{
    uint8_t record[RAW_INPUT_RECORD_SIZE];
    for (uint32_t type : {uint32_t{RIM_TYPEKEYBOARD}, uint32_t{RIM_TYPEHID}, uint32_t{7}}) {
        fill_raw_record(record, type, 300, 300);
        raw_input_look(record);
        EXPECT_EQ(camera.yaw, 0.0f) << type;
        EXPECT_EQ(camera.pitch, 0.0f) << type;
    }
    fill_raw_record(record, RIM_TYPEMOUSE, 300, 300);
    raw_input_look(record);
    EXPECT_FLOAT_EQ(camera.yaw, -0.6f);
    EXPECT_FLOAT_EQ(camera.pitch, -0.6f);
}

// Remote desktops and virtual machines send where the pointer is, not how
// far it moved: the view turns by the pixels between two such records.
TEST_F(Win32Window, AbsolutePointerRecordsTurnByThePixelsMoved)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    uint8_t record[RAW_INPUT_RECORD_SIZE];
    // The first marks the place: no turn, however far from the centre.
    fill_raw_record(record, RIM_TYPEMOUSE, 60000, 5000, MOUSE_MOVE_ABSOLUTE);
    raw_input_look(record);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    raw_input_look(record);
    EXPECT_EQ(camera.yaw, 0.0f) << "the same place again";
    // A quarter of the screen left and an eighth down.
    fill_raw_record(record, RIM_TYPEMOUSE, 60000 - 16384, 5000 + 8192, MOUSE_MOVE_ABSOLUTE);
    raw_input_look(record);
    const int32_t dx = (60000 - 16384) * width / 65536 - 60000 * width / 65536;
    const int32_t dy = (5000 + 8192) * height / 65536 - 5000 * height / 65536;
    EXPECT_NEAR(dx, -width / 4, 1);
    EXPECT_FLOAT_EQ(camera.yaw, -(float)dx * 0.002f);
    EXPECT_FLOAT_EQ(camera.pitch, -(float)dy * 0.002f);
    // Relative records in between still turn by their counts.
    fill_raw_record(record, RIM_TYPEMOUSE, 10, 0);
    raw_input_look(record);
    EXPECT_FLOAT_EQ(camera.yaw, -(float)dx * 0.002f - 0.02f);
}

// A WM_INPUT whose record cannot be read must not turn the view by whatever
// the buffer still holds from the motion before.
TEST_F(Win32Window, UnreadableRawInputTurnsNothing)
{
    fill_raw_record(raw_input_record, RIM_TYPEMOUSE, 250, -40);
    EXPECT_EQ(window_proc(main_window, WM_INPUT, RIM_INPUT, reinterpret_cast<LPARAM>(nullptr)), 0);
    EXPECT_EQ(window_proc(main_window, WM_INPUT, RIM_INPUT, 0x12345), 0);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

TEST_F(Win32Window, EscapeClosesTheWindowAndQuitsWithZero)
{
    SendMessageW(main_window, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(IsWindow(main_window)) << "closed at once, inside the key press";
    int exit_code = -1;
    EXPECT_TRUE(platform_drain_messages(&exit_code));
    EXPECT_EQ(exit_code, 0);
}

TEST_F(Win32Window, CloseRequestQuitsWithZero)
{
    // What the close button and Alt+F4 come to.
    PostMessageW(main_window, WM_CLOSE, 0, 0);
    int exit_code = -1;
    EXPECT_TRUE(platform_drain_messages(&exit_code));
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(IsWindow(main_window));
}

TEST_F(Win32Window, DrainHandlesWaitingMessagesAndReportsTheQuitCode)
{
    int exit_code = -1;
    EXPECT_FALSE(platform_drain_messages(&exit_code)) << "empty queue";

    PostMessageW(main_window, WM_KEYDOWN, 'C', 1);
    PostMessageW(main_window, WM_KEYDOWN, 'T', 1);
    EXPECT_FALSE(platform_drain_messages(&exit_code));
    EXPECT_TRUE(fly_mode);
    EXPECT_TRUE(torch_on);

    for (int code : {0, 3, 255}) {
        PostQuitMessage(code);
        EXPECT_TRUE(platform_drain_messages(&exit_code));
        EXPECT_EQ(exit_code, code);
    }
}

TEST_F(Win32Window, ClientAreaIs800By600AndTheWindowCentred)
{
    RECT client{};
    GetClientRect(main_window, &client);
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);

    RECT outer{};
    GetWindowRect(main_window, &outer);
    const POINT expected = centred_position(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                            outer.right - outer.left, outer.bottom - outer.top);
    EXPECT_EQ(outer.left, expected.x);
    EXPECT_EQ(outer.top, expected.y);

    wchar_t title[32] = {};
    GetWindowTextW(main_window, title, 32);
    EXPECT_STREQ(title, L"Quarrytop");
    EXPECT_NE(GetWindowLongW(main_window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
}

TEST_F(Win32Window, MinimisedWindowHasAnEmptyClientArea)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    int32_t width = -1, height = -1;
    platform_client_size(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    ShowWindow(main_window, SW_MINIMIZE);
    platform_client_size(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    ShowWindow(main_window, SW_RESTORE);
    platform_client_size(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

// The client area in screen coordinates, as the system reports it.
RECT client_on_screen()
{
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    GetWindowInfo(main_window, &info);
    return info.rcClient;
}

// What GetClipCursor answers with no clip: the whole (virtual) screen.
RECT whole_screen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

testing::AssertionResult clip_is(const RECT& expected)
{
    RECT clip{};
    GetClipCursor(&clip);
    if (EqualRect(&clip, &expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the clip is (" << clip.left << ", " << clip.top << ")-(" << clip.right
                                       << ", " << clip.bottom << "), not (" << expected.left << ", " << expected.top
                                       << ")-(" << expected.right << ", " << expected.bottom << ")";
}

// After Alt+Tab, a move, a resize or a maximise the pointer is still held in
// the client area where it now is; while another window is active or the
// window is minimised, it is free.
TEST_F(Win32Window, CursorClipFollowsTheClientAreaThroughTheWindowProcedure)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    SendMessageW(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
    platform_capture_cursor();
    EXPECT_TRUE(clip_is(client_on_screen())) << "captured";

    const UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE;
    SendMessageW(main_window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(clip_is(whole_screen())) << "another window active";
    SetWindowPos(main_window, nullptr, 120, 90, 0, 0, quiet | SWP_NOSIZE);
    EXPECT_TRUE(clip_is(whole_screen())) << "moved while another window is active";

    SendMessageW(main_window, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(clip_is(client_on_screen())) << "active again, at the new place";

    const RECT before_move = client_on_screen();
    SetWindowPos(main_window, nullptr, 200, 150, 0, 0, quiet | SWP_NOSIZE);
    const RECT after_move = client_on_screen();
    ASSERT_FALSE(EqualRect(&before_move, &after_move)) << "the window did not move";
    EXPECT_TRUE(clip_is(client_on_screen())) << "moved";

    SetWindowPos(main_window, nullptr, 0, 0, 640, 480, quiet | SWP_NOMOVE);
    RECT client{};
    GetClientRect(main_window, &client);
    ASSERT_LT(client.right, 800) << "the window did not shrink";
    EXPECT_TRUE(clip_is(client_on_screen())) << "resized";

    ShowWindow(main_window, SW_MAXIMIZE);
    SendMessageW(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
    GetClientRect(main_window, &client);
    EXPECT_GT(client.right, 640) << "the window did not grow";
    EXPECT_TRUE(clip_is(client_on_screen())) << "maximised";

    // Activated while minimised (the HIWORD says so), and resized to nothing.
    SendMessageW(main_window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);
    EXPECT_TRUE(clip_is(whole_screen())) << "minimised";
    SendMessageW(main_window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_TRUE(clip_is(whole_screen())) << "minimised, then a size message";
}

// Mouse motion as the system takes it from a device: under Wine the raw
// records are made from the pointer's moves, which the clip stops at its edge.
// Moves the mouse and takes the window's messages until the move has turned
// the view, or for at most `wait_ms`: Wine hands the raw record over a moment
// after SendInput, later still on a busy machine, so one drain right away can
// miss it. Returns whether the view turned.
bool move_mouse(LONG dx, LONG dy, DWORD wait_ms)
{
    const float yaw_before = camera.yaw, pitch_before = camera.pitch;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    EXPECT_EQ(SendInput(1, &input, sizeof input), 1u);
    const DWORD start = GetTickCount();
    for (;;) {
        int exit_code = 0;
        EXPECT_FALSE(platform_drain_messages(&exit_code));
        if (camera.yaw != yaw_before || camera.pitch != pitch_before)
            return true;
        if (GetTickCount() - start >= wait_ms)
            return false;
        Sleep(1);
    }
}

// The hidden pointer goes back to the middle of the client area every pass,
// so a long run of small moves in one direction turns the view through more
// than a full turn; the first small move after the capture turns it by no
// more than that move.
TEST_F(Win32Window, MouseLookTurnsOnHoweverFarTheMouseGoes)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    SetForegroundWindow(main_window);
    // The window really in front, its own activation taken, before the
    // capture: an activation arriving later, on a busy machine, would drop a
    // motion in the middle of the run.
    int exit_code = 0;
    for (DWORD start = GetTickCount(); GetForegroundWindow() != main_window && GetTickCount() - start < 10000;) {
        ASSERT_FALSE(platform_drain_messages(&exit_code));
        Sleep(1);
    }
    ASSERT_EQ(GetForegroundWindow(), main_window) << "the window never came to the front";
    SendMessageW(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
    platform_register_raw_input();
    platform_capture_cursor();
    ASSERT_FALSE(platform_drain_messages(&exit_code));
    set_input_state(InputState{});

    // The first record after the capture is dropped, so this move may turn
    // nothing: a short wait for it.
    move_mouse(5, 0, 500);
    EXPECT_LE(std::fabs(camera.yaw), 5 * 0.002f + 1e-6f) << "the first small move turned the view far";
    const float after_first = camera.yaw;
    // 600 moves of 10 counts: 12 radians to the right, short of one wrap.
    // A pointer held at the clip's edge (the fault looked for) turns nothing:
    // after a few moves that never turned, the rest are not waited for.
    int unturned = 0;
    for (int move = 0; move < 600 && !HasFatalFailure(); move++)
        if (!move_mouse(10, 0, unturned < 5 ? 2000 : 0))
            unturned++;
    EXPECT_LT(camera.yaw - after_first, -6.3f) << "the view stopped turning before a full turn";
    POINT at{};
    GetCursorPos(&at);
    POINT centre{400, 300};
    ClientToScreen(main_window, &centre);
    EXPECT_EQ(at.x, centre.x) << "the pointer is not back in the middle";
    EXPECT_EQ(at.y, centre.y);
}

// Before the capture the window procedure leaves the pointer alone.
TEST_F(Win32Window, NoClipBeforeTheCapture)
{
    ShowWindow(main_window, SW_SHOWNORMAL);
    SendMessageW(main_window, WM_ACTIVATE, WA_ACTIVE, 0);
    SetWindowPos(main_window, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    EXPECT_TRUE(clip_is(whole_screen()));
}

TEST_F(Win32Window, RawMouseInputIsRegisteredForTheWindow)
{
    platform_register_raw_input();
    RAWINPUTDEVICE devices[4] = {};
    UINT count = 4;
    ASSERT_EQ(GetRegisteredRawInputDevices(devices, &count, sizeof devices[0]), 1u);
    EXPECT_EQ(devices[0].usUsagePage, 0x01);
    EXPECT_EQ(devices[0].usUsage, 0x02);
    EXPECT_EQ(devices[0].dwFlags, 0u);
    EXPECT_EQ(devices[0].hwndTarget, main_window);
}

TEST_F(Win32Window, RegisteringTheClassTwiceEndsNamingIt)
{
    EXPECT_EXIT(register_window_class(), testing::ExitedWithCode(1),
                "Could not register the window class \"opengl_window_class\"");
}

TEST(Win32Placement, CentresEvenWhenTheWindowIsLargerThanTheScreen)
{
    struct Case {
        int screen_width, screen_height, outer_width, outer_height;
        LONG x, y;
    };
    const Case cases[] = {
        {1920, 1080, 816, 639, 552, 221},
        {1366, 768, 817, 639, 275, 65},  // odd sizes: each half truncated
        {800, 600, 816, 639, -8, -19},
        {640, 480, 816, 639, -88, -79},
    };
    for (const Case& c : cases) {
        const POINT at = centred_position(c.screen_width, c.screen_height, c.outer_width, c.outer_height);
        EXPECT_EQ(at.x, c.x) << c.screen_width << "x" << c.screen_height;
        EXPECT_EQ(at.y, c.y) << c.screen_width << "x" << c.screen_height;
    }
}

}  // namespace
