// The XInput reading as the common pad record: XInput counts a stick pushed
// up as positive, the record toward the player; its triggers run to 255 and
// its buttons are bits.
#include <gtest/gtest.h>

#include "platform/win32/win32_platform.h"

namespace {

TEST(Win32Pad, SticksTurnedTowardThePlayerAndScaled)
{
    XINPUT_GAMEPAD g{};
    g.sThumbLX = 32767;
    g.sThumbLY = 32767;     // pushed away from the player
    g.sThumbRX = -32768;    // the short side's end is full deflection too
    g.sThumbRY = -16384;    // pulled halfway toward the player
    g.bLeftTrigger = 0;
    g.bRightTrigger = 255;
    const PadState pad = pad_state_of(g);
    EXPECT_EQ(pad.left_x, 1.0f);
    EXPECT_EQ(pad.left_y, -1.0f);
    EXPECT_EQ(pad.right_x, -1.0f);
    EXPECT_NEAR(pad.right_y, 0.5f, 0.001f);
    EXPECT_EQ(pad.left_trigger, 0.0f);
    EXPECT_EQ(pad.right_trigger, 1.0f);
}

TEST(Win32Pad, ButtonsByPlace)
{
    const struct {
        WORD bit;
        PadButton button;
    } cases[] = {
        {XINPUT_GAMEPAD_A, PAD_SOUTH},
        {XINPUT_GAMEPAD_B, PAD_EAST},
        {XINPUT_GAMEPAD_X, PAD_WEST},
        {XINPUT_GAMEPAD_Y, PAD_NORTH},
        {XINPUT_GAMEPAD_BACK, PAD_BACK},
        {XINPUT_GAMEPAD_START, PAD_START},
        {XINPUT_GAMEPAD_LEFT_SHOULDER, PAD_LEFT_SHOULDER},
        {XINPUT_GAMEPAD_RIGHT_SHOULDER, PAD_RIGHT_SHOULDER},
        {XINPUT_GAMEPAD_DPAD_UP, PAD_DPAD_UP},
        {XINPUT_GAMEPAD_DPAD_DOWN, PAD_DPAD_DOWN},
        {XINPUT_GAMEPAD_DPAD_LEFT, PAD_DPAD_LEFT},
        {XINPUT_GAMEPAD_DPAD_RIGHT, PAD_DPAD_RIGHT},
    };
    for (const auto& c : cases) {
        XINPUT_GAMEPAD g{};
        g.wButtons = c.bit;
        const PadState pad = pad_state_of(g);
        for (int b = 0; b < PAD_BUTTON_COUNT; b++)
            EXPECT_EQ(pad.buttons[b], b == c.button) << "XInput bit 0x" << std::hex << c.bit << ", button " << b;
    }
}

}  // namespace
