// The gamepad's mapping: passes of pad readings in, the input state and the
// view out, with a keyboard beside the pad where it matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/platform.h"
#include "support/case_names.h"
#include "world/controls.h"
#include "world/input.h"
#include "world/mining.h"
#include "world/movement.h"
#include "world/pad_input.h"
#include "world_fixture.h"

namespace {

// The keys the stand-in keyboard holds during a case.
std::vector<int> keyboard_down;

}  // namespace

// The keyboard beside the pad, as the platform layer would report it.
bool platform_key_down(int key)
{
    // Defined outside the anonymous namespace, so it has external linkage under the name the
    // platform header declares. Keyboard checks then read keyboard_down.
    return std::find(keyboard_down.begin(), keyboard_down.end(), key) != keyboard_down.end();
}

namespace {

// One pass each sixtieth of a second: the time step every case hands to pad_pass.
constexpr double PASS = 1.0 / 60.0;

PadState sticks(float lx, float ly, float rx = 0.0f, float ry = 0.0f)
{
    // Value-initialised, so buttons and triggers are off and only the sticks are set.
    PadState pad{};
    pad.left_x = lx;
    pad.left_y = ly;
    pad.right_x = rx;
    pad.right_y = ry;
    return pad;
}

PadState press(std::initializer_list<PadButton> buttons, PadState pad = PadState{})
{
    // Sets the buttons on a copy of pad, so buttons can be layered on a stick reading; the default
    // is a pad at rest.
    for (PadButton b : buttons)
        pad.buttons[b] = true;
    return pad;
}

PadState trigger(float right)
{
    PadState pad{};
    pad.right_trigger = right;
    return pad;
}

std::vector<PadState> repeat(const PadState& pad, int passes)
{
    return std::vector<PadState>((size_t)passes, pad);
}

std::vector<PadState> then(std::vector<PadState> a, const std::vector<PadState>& b)
{
    // a is taken by value, so the caller's vector stays as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const PadState REST{};

struct PadCase {
    const char* description;
    std::vector<int> keyboard;  // held on the keyboard before the first pass
    std::vector<PadState> passes;
    int strafe, forward;        // the axes after the last pass
    int swings, jumps, quits;   // passes that started a swing, jumped, quit
    bool fly, torch;
    double yaw_counts, pitch_counts;  // the view's turn, in mouse counts (about)
};

std::vector<PadCase> pad_cases()
{
    // Mouse counts in one second of full right stick: the rate in degrees, turned to radians, over
    // the 0.002 radians a count that the test converts with.
    const double full_second = PAD_LOOK_DEGREES_PER_SECOND * (3.14159265358979323846 / 180.0) / 0.002;
    // The left dead zone lies between 0.29 and 0.31. The d-pad overrides the stick only on its own
    // axis, and buttons act on the press, not while held. The trigger swings past 0.5; falling
    // back to 0.4 or 0.3 does not re-arm it, but 0.1 does. The right-stick figures fit a dead zone
    // of 0.2 and a squared curve: -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, squared 0.25 of the rate. A
    // push longer than 1 is cut to length 1, about 0.707 on each axis.
    return {
        {"at rest nothing happens", {}, repeat(REST, 5), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"left stick inside the dead zone stands", {}, repeat(sticks(0.0f, -0.29f), 3), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"left stick just past the dead zone walks", {}, repeat(sticks(0.0f, -0.31f), 3), 0, -1, 0, 0, 0, false, false, 0, 0},
        {"left stick full forward walks forward", {}, repeat(sticks(0.0f, -1.0f), 3), 0, -1, 0, 0, 0, false, false, 0, 0},
        {"left stick back and right", {}, repeat(sticks(1.0f, 0.0f), 1), +1, 0, 0, 0, 0, false, false, 0, 0},
        {"left stick diagonal holds both axes", {}, repeat(sticks(-0.7f, -0.7f), 2), -1, -1, 0, 0, 0, false, false, 0, 0},
        {"left stick mostly forward holds forward alone", {}, repeat(sticks(0.3f, -0.9f), 2), 0, -1, 0, 0, 0, false, false, 0, 0},
        {"left stick let go stands", {}, then(repeat(sticks(0.0f, -1.0f), 3), repeat(REST, 1)), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"left stick from forward to back", {}, then(repeat(sticks(0.0f, -1.0f), 3), repeat(sticks(0.0f, 1.0f), 1)), 0, +1, 0, 0, 0, false, false, 0, 0},
        {"d-pad walks", {}, repeat(press({PAD_DPAD_UP, PAD_DPAD_LEFT}), 2), -1, -1, 0, 0, 0, false, false, 0, 0},
        {"d-pad wins over the stick on its axis", {}, repeat(press({PAD_DPAD_RIGHT}, sticks(-1.0f, -1.0f)), 2), +1, -1, 0, 0, 0, false, false, 0, 0},
        {"d-pad released falls back to the stick", {}, then(repeat(press({PAD_DPAD_RIGHT}, sticks(-1.0f, 0.0f)), 2), repeat(sticks(-1.0f, 0.0f), 1)), -1, 0, 0, 0, 0, false, false, 0, 0},
        {"keyboard W stays held when the pad lets go", {KEY_W}, then(repeat(sticks(0.0f, -1.0f), 2), repeat(REST, 1)), 0, -1, 0, 0, 0, false, false, 0, 0},
        {"keyboard S takes over when the pad lets go of forward", {KEY_S}, then(repeat(sticks(0.0f, -1.0f), 2), repeat(REST, 1)), 0, +1, 0, 0, 0, false, false, 0, 0},
        {"south held over several passes swings once", {}, repeat(press({PAD_SOUTH}), 4), 0, 0, 1, 0, 0, false, false, 0, 0},
        {"south pressed twice swings twice", {}, then(then(repeat(press({PAD_SOUTH}), 2), repeat(REST, 1)), repeat(press({PAD_SOUTH}), 2)), 0, 0, 2, 0, 0, false, false, 0, 0},
        {"right trigger pulled swings once", {}, repeat(trigger(0.8f), 4), 0, 0, 1, 0, 0, false, false, 0, 0},
        {"right trigger wavering past half swings once", {}, {trigger(0.6f), trigger(0.4f), trigger(0.6f), trigger(0.3f)}, 0, 0, 1, 0, 0, false, false, 0, 0},
        {"right trigger let back and pulled again swings twice", {}, {trigger(0.6f), trigger(0.1f), trigger(0.6f)}, 0, 0, 2, 0, 0, false, false, 0, 0},
        {"right trigger short of half does not swing", {}, repeat(trigger(0.45f), 3), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"east jumps once a press", {}, then(repeat(press({PAD_EAST}), 3), repeat(REST, 1)), 0, 0, 0, 1, 0, false, false, 0, 0},
        {"west held switches flying once", {}, repeat(press({PAD_WEST}), 5), 0, 0, 0, 0, 0, true, false, 0, 0},
        {"north pressed twice switches the torch back", {}, {press({PAD_NORTH}), REST, press({PAD_NORTH})}, 0, 0, 0, 0, 0, false, false, 0, 0},
        {"north held switches the torch once", {}, repeat(press({PAD_NORTH}), 3), 0, 0, 0, 0, 0, false, true, 0, 0},
        {"start alone does not quit", {}, repeat(press({PAD_START}), 3), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"back alone does not quit", {}, repeat(press({PAD_BACK}), 3), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"start and back together quit once", {}, then(repeat(press({PAD_START}), 2), repeat(press({PAD_START, PAD_BACK}), 3)), 0, 0, 0, 0, 1, false, false, 0, 0},
        {"focus lost while walking releases the stick", {}, then(repeat(sticks(1.0f, -1.0f), 3), repeat(REST, 2)), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"disconnect while south is down: the next press swings again", {}, then(then(repeat(press({PAD_SOUTH}), 2), repeat(REST, 1)), repeat(press({PAD_SOUTH}), 1)), 0, 0, 2, 0, 0, false, false, 0, 0},
        {"right stick inside its dead zone does not turn", {}, repeat(sticks(0.0f, 0.0f, 0.19f, 0.0f), 60), 0, 0, 0, 0, 0, false, false, 0, 0},
        {"right stick full right for a second turns the full rate", {}, repeat(sticks(0.0f, 0.0f, 1.0f, 0.0f), 60), 0, 0, 0, 0, 0, false, false, full_second, 0},
        {"right stick full down for a quarter second lowers the view", {}, repeat(sticks(0.0f, 0.0f, 0.0f, 1.0f), 15), 0, 0, 0, 0, 0, false, false, 0, full_second / 4},
        {"right stick halfway turns at the curve's rate", {}, repeat(sticks(0.0f, 0.0f, -0.6f, 0.0f), 60), 0, 0, 0, 0, 0, false, false, -full_second * 0.25, 0},
        {"right stick past its reach turns no faster", {}, repeat(sticks(0.0f, 0.0f, 1.0f, 1.0f), 30), 0, 0, 0, 0, 0, false, false, full_second * 0.5 * 0.70710678, full_second * 0.5 * 0.70710678},
    };
}

class PadInputTest : public ::testing::TestWithParam<PadCase> {
protected:
    void SetUp() override
    {
        // SetUp and TearDown both clear the world, the pad and the held keys, since all three are
        // globals shared by every case.
        reset_world();
        pad_reset();
        keyboard_down.clear();
    }
    void TearDown() override
    {
        reset_world();
        pad_reset();
        keyboard_down.clear();
    }
};

TEST_P(PadInputTest, GivesTheInputStateAndTurn)
{
    const PadCase& c = GetParam();
    for (int key : c.keyboard) {
        // Listed in keyboard_down so platform_key_down reports the key, and pressed so the input
        // state holds it before the pad acts.
        keyboard_down.push_back(key);
        key_pressed(key);
    }
    int swings = 0, jumps = 0, quits = 0;
    for (const PadState& pad : c.passes) {
        // Cleared before each pass so that a jump or a swing counts only on the pass that started
        // it. A jump shows as vertical speed equal to JUMP_SPEED.
        player.velocity.y = 0.0f;
        swing_active = false;
        quits += pad_pass(pad, PASS) ? 1 : 0;
        swings += swing_active ? 1 : 0;
        jumps += player.velocity.y == JUMP_SPEED ? 1 : 0;
    }
    EXPECT_EQ(strafe_axis, c.strafe);
    EXPECT_EQ(forward_axis, c.forward);
    EXPECT_EQ(swings, c.swings);
    EXPECT_EQ(jumps, c.jumps);
    EXPECT_EQ(quits, c.quits);
    EXPECT_EQ(fly_mode, c.fly);
    EXPECT_EQ(torch_on, c.torch);
    // The view turns by whole counts as the mouse does: within one count of
    // the rate, a right turn lowering the yaw and a push down the pitch.
    EXPECT_NEAR(camera.yaw, -c.yaw_counts * 0.002, 0.0021);
    EXPECT_NEAR(camera.pitch, -c.pitch_counts * 0.002, 0.0021);
    // The pad must never roll the view.
    EXPECT_EQ(camera.roll, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadInputTest, ::testing::ValuesIn(pad_cases()),
                         [](const ::testing::TestParamInfo<PadCase>& info) {
                             return case_name(info.param.description);
                         });

// Only whole counts reach mouse_look: a push too small for a count in one
// pass still turns over several, the fraction carried.
TEST(PadLook, CarriesFractionsOfACount)
{
    // Without a fixture, these tests reset the world and the pad themselves, at the start and at
    // the end.
    reset_world();
    pad_reset();
    // Just past the dead zone, far below one count a pass.
    const PadState pad = sticks(0.0f, 0.0f, 0.25f, 0.0f);
    pad_pass(pad, PASS);
    // A single pass yields less than one count, so the yaw must still be exactly 0.
    EXPECT_EQ(camera.yaw, 0.0f);
    for (int i = 0; i < 600; i++)
        pad_pass(pad, PASS);
    // 0.0625 of the reach past the dead zone, squared, for 601 passes.
    const double counts = 0.0625 * 0.0625 * PAD_LOOK_DEGREES_PER_SECOND * (3.14159265358979323846 / 180.0) /
                          0.002 * 601.0 * PASS;
    EXPECT_NEAR(camera.yaw, -counts * 0.002, 0.0021);
    reset_world();
    pad_reset();
}

// A stall between passes turns no more than a quarter of a second's worth.
TEST(PadLook, AStallTurnsAtMostAQuarterSecond)
{
    reset_world();
    pad_reset();
    // A 5-second gap with full right stick turns only a quarter second at the full rate:
    // PAD_LOOK_DEGREES_PER_SECOND in radians, divided by 4.
    pad_pass(sticks(0.0f, 0.0f, 1.0f, 0.0f), 5.0);
    const double quarter = PAD_LOOK_DEGREES_PER_SECOND * (3.14159265358979323846 / 180.0) / 4.0;
    EXPECT_NEAR(camera.yaw, -quarter, 0.0021);
    reset_world();
    pad_reset();
}

}  // namespace
