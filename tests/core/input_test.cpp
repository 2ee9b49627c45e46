// The input handlers: movement axes with their release rules, toggles, jump, swing and mouse look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/controls.h"
#include "world/input.h"
#include "world/mining.h"
#include "world/movement.h"
#include "world_fixture.h"

namespace {

// Resetting on both sides keeps globals that one test leaves behind from reaching the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { reset_world(); }
    void TearDown() override { reset_world(); }
};

// A keyboard that remembers which keys are down, as a platform layer does.
struct Keyboard {
    // Keys in press order with duplicates kept, so an auto-repeat press pushes the key again.
    std::vector<int> down;

    void press(int key)
    {
        down.push_back(key);
        key_pressed(key);
    }
    void release(int key)
    {
        // Removes every copy of the key; the i-- after erase makes the element that moved into
        // slot i get checked too.
        for (size_t i = 0; i < down.size(); i++)
            if (down[i] == key)
                down.erase(down.begin() + (long)i--);
        // A partner of 0 means the key has no partner on an axis, so it can never be found down.
        const int partner = axis_partner(key);
        bool partner_down = false;
        for (int k : down)
            partner_down = partner_down || (partner != 0 && k == partner);
        // The axis then takes the partner's direction if it is still held, else 0, which the cases
        // below check step by step.
        axis_key_released(key, partner_down);
    }
};

struct AxisStep {
    char action;  // 'p'ress or 'r'elease
    int key;
    // Expected values after the step: in these cases A gives strafe -1 and D +1, W gives forward
    // -1 and S +1.
    int strafe, forward;  // axes after the step
};

struct AxisCase {
    const char* what;
    std::vector<AxisStep> steps;
};

TEST_F(InputTest, MovementAxesFollowTheHeldKeys)
{
    // The first case traced: A pressed gives -1; D pressed while A holds leaves -1; A released
    // with D still down gives +1; D released gives 0.
    const AxisCase cases[] = {
        {"A then D: A keeps the axis until released",
         {{'p', KEY_A, -1, 0}, {'p', KEY_D, -1, 0}, {'r', KEY_A, 1, 0}, {'r', KEY_D, 0, 0}}},
        {"D pressed and released while A holds",
         {{'p', KEY_A, -1, 0}, {'p', KEY_D, -1, 0}, {'r', KEY_D, -1, 0}, {'r', KEY_A, 0, 0}}},
        {"W and S the same way",
         {{'p', KEY_S, 0, 1}, {'p', KEY_W, 0, 1}, {'r', KEY_S, 0, -1}, {'r', KEY_W, 0, 0}}},
        {"both axes at once", {{'p', KEY_W, 0, -1}, {'p', KEY_D, 1, -1}, {'r', KEY_W, 1, 0}, {'r', KEY_D, 0, 0}}},
        {"auto-repeat acts as a fresh press", {{'p', KEY_A, -1, 0}, {'p', KEY_A, -1, 0}, {'r', KEY_A, 0, 0}}},
        {"other keys leave the axes alone", {{'p', KEY_W, 0, -1}, {'p', 'Q', 0, -1}, {'r', 'Q', 0, -1}}},
    };
    for (const AxisCase& c : cases) {
        // Each case starts from a reset world, since the axes carry over from the previous case.
        reset_world();
        Keyboard keyboard;
        for (const AxisStep& step : c.steps) {
            if (step.action == 'p')
                keyboard.press(step.key);
            else
                keyboard.release(step.key);
            EXPECT_EQ(strafe_axis, step.strafe) << c.what;
            EXPECT_EQ(forward_axis, step.forward) << c.what;
        }
    }
}

// The released key's partner flag alone decides the axis, whatever value the axis had before the
// call.
TEST_F(InputTest, ReleaseSetsTheAxisFromThePartnerWhateverItWas)
{
    strafe_axis = -1;
    axis_key_released(KEY_D, true);  // D released while A is down
    EXPECT_EQ(strafe_axis, -1);
    forward_axis = 1;
    axis_key_released(KEY_W, false);
    EXPECT_EQ(forward_axis, 0);
}

TEST_F(InputTest, CAndTToggleOnEveryPress)
{
    // Odd presses turn both on and even ones off: press 1 on, 2 off, 3 on.
    for (int press = 1; press <= 3; press++) {
        key_pressed(KEY_C);
        EXPECT_EQ(fly_mode, press % 2 == 1);
        key_pressed(KEY_T);
        EXPECT_EQ(torch_on, press % 2 == 1);
    }
    axis_key_released(KEY_C, false);
    EXPECT_TRUE(fly_mode) << "releases toggle nothing";
}

TEST_F(InputTest, SpaceJumpsAnywhereInEitherMode)
{
    // The jump sets the vertical velocity to 9.8 outright rather than adding to it, whether
    // falling or flying.
    player.velocity.y = -20;  // falling
    key_pressed(KEY_SPACE);
    EXPECT_EQ(player.velocity.y, 9.8f);
    fly_mode = true;
    player.velocity.y = 3;
    key_pressed(KEY_SPACE);
    EXPECT_EQ(player.velocity.y, 9.8f);
}

TEST_F(InputTest, LeftButtonStartsASwingOnlyWhenIdle)
{
    left_button_pressed();
    EXPECT_TRUE(swing_active);
    EXPECT_EQ(swing_progress, 0.0f);
    swing_progress = 0.4f;
    left_button_pressed();
    EXPECT_EQ(swing_progress, 0.4f);
}

TEST_F(InputTest, MouseLookTurnsYawThenPitch)
{
    // At 0.002 radians a count, 100 counts to the right give yaw -0.2, and 50 counts up give pitch
    // +0.1.
    mouse_look(100, -50);
    EXPECT_EQ(camera.yaw, -(float)100 * 0.002f);
    EXPECT_EQ(camera.pitch, (float)50 * 0.002f);
    EXPECT_EQ(camera.roll, 0.0f);
}

TEST_F(InputTest, PitchStopsAtTheVertical)
{
    // Pitch is clamped to plus or minus 1.5707964f, pi/2 rounded to single precision.
    mouse_look(0, -100000);
    EXPECT_EQ(camera.pitch, 1.5707964f);
    mouse_look(0, 1);
    EXPECT_LT(camera.pitch, 1.5707964f);
    mouse_look(0, 100000);
    EXPECT_EQ(camera.pitch, -1.5707964f);
    // Exactly the limit in single precision is above pi/2 in double, and is
    // set back to itself.
    camera.pitch = 1.5707964f;
    // Even a motion of zero applies the clamp.
    mouse_look(0, 0);
    EXPECT_EQ(camera.pitch, 1.5707964f);
}

TEST_F(InputTest, AnglesWrapOncePerMotion)
{
    camera.yaw = 12.5f;
    // 12.5 + 0.1 = 12.6 passes 4 pi (12.566371), so 4 pi is taken off once, leaving about 0.034.
    mouse_look(-50, 0);  // +0.1: just above 4 pi
    EXPECT_NEAR(camera.yaw, 12.6f - 12.566371f, 1e-5f);
    camera.yaw = 12.0f;
    // 12 + 40 = 52 loses 4 pi only once, ending near 39.43 and still above 4 pi.
    mouse_look(-20000, 0);  // +40 rad: lowered once only
    EXPECT_NEAR(camera.yaw, 52.0f - 12.566371f, 1e-4f);
    camera.roll = -13.0f;  // roll is wrapped too, though nothing turns it
    mouse_look(0, 0);
    EXPECT_NEAR(camera.roll, -13.0f + 12.566371f, 1e-5f);
}

}  // namespace
