// The gamepad's mapping onto the input handlers, the one rule for every
// platform's pad.
#include "world/pad_input.h"

#include <cmath>

#include "base/platform.h"
#include "world/input.h"

namespace {

// What the pad held at the end of the previous pass.
struct PadHeld {
    int strafe;   // -1, 0 or +1, as strafe_axis counts
    int forward;  // -1, 0 or +1, as forward_axis counts
    bool buttons[PAD_BUTTON_COUNT];
    bool trigger;
    double look_rest_x, look_rest_y;  // fractions of a count not yet turned
};

PadHeld held;

// A stick direction covers a sector of 45 degrees on each side of an axis's
// end, past the dead zone: a diagonal holds both axes, as two keys do, and a
// push mostly along one axis holds that one alone.
const double SECTOR_SINE = std::sin(3.14159265358979323846 / 8.0);

// Where one axis of the stick points: -1, 0 or +1.
int stick_direction(double along, double magnitude)
{
    if (magnitude < PAD_MOVE_DEAD_ZONE || std::fabs(along) < magnitude * SECTOR_SINE)
        return 0;
    return along < 0.0 ? -1 : +1;
}

// The d-pad decides its axis while pressed; otherwise the stick.
int axis_direction(bool minus, bool plus, double along, double magnitude)
{
    if (minus != plus)
        return minus ? -1 : +1;
    return stick_direction(along, magnitude);
}

// The pad lets go of a key. The keyboard may still hold it, or its partner:
// the key's own hold then stands, and the partner's is what it falls back to.
void release(int key)
{
    if (platform_key_down(key))
        return;
    key_released(key);
}

// Moves one axis from what the pad held to `now`. A held direction is
// pressed again every pass: a press of a held axis changes nothing, and a
// key let go on the keyboard meanwhile does not cancel the pad's hold.
void move_axis(int& was, int now, int minus_key, int plus_key)
{
    if (was != 0 && was != now)
        release(was < 0 ? minus_key : plus_key);
    if (now != 0)
        key_pressed(now < 0 ? minus_key : plus_key);
    was = now;
}

bool pressed(const PadState& pad, PadButton button)
{
    return pad.buttons[button] && !held.buttons[button];
}

// The right stick as mouse counts: past the dead zone the deflection is
// rescaled to run from 0 to 1 and squared, so small pushes aim finely and a
// full one turns at the full rate.
void look(const PadState& pad, double seconds)
{
    const double x = pad.right_x, y = pad.right_y;
    const double magnitude = std::sqrt(x * x + y * y);
    if (magnitude <= PAD_LOOK_DEAD_ZONE) {
        held.look_rest_x = held.look_rest_y = 0.0;
        return;
    }
    double reach = (magnitude - PAD_LOOK_DEAD_ZONE) / (1.0 - PAD_LOOK_DEAD_ZONE);
    if (reach > 1.0)
        reach = 1.0;
    // mouse_look turns 0.002 radians a count.
    const double counts_per_second = PAD_LOOK_DEGREES_PER_SECOND * (3.14159265358979323846 / 180.0) / 0.002;
    const double counts = reach * reach * counts_per_second * seconds / magnitude;
    const double want_x = held.look_rest_x + x * counts;
    const double want_y = held.look_rest_y + y * counts;
    const double whole_x = std::trunc(want_x), whole_y = std::trunc(want_y);
    held.look_rest_x = want_x - whole_x;
    held.look_rest_y = want_y - whole_y;
    if (whole_x != 0.0 || whole_y != 0.0)
        mouse_look((int32_t)whole_x, (int32_t)whole_y);
}

}  // namespace

bool pad_pass(const PadState& pad, double seconds)
{
    // A long stall (a dragged window, a debugger) would otherwise spin the
    // view by as much as the stall lasted.
    if (seconds < 0.0)
        seconds = 0.0;
    if (seconds > 0.25)
        seconds = 0.25;

    const double magnitude = std::sqrt((double)pad.left_x * pad.left_x + (double)pad.left_y * pad.left_y);
    move_axis(held.strafe,
              axis_direction(pad.buttons[PAD_DPAD_LEFT], pad.buttons[PAD_DPAD_RIGHT], pad.left_x, magnitude),
              KEY_A, KEY_D);
    move_axis(held.forward,
              axis_direction(pad.buttons[PAD_DPAD_UP], pad.buttons[PAD_DPAD_DOWN], pad.left_y, magnitude),
              KEY_W, KEY_S);

    look(pad, seconds);

    const bool trigger = pad.right_trigger > (held.trigger ? PAD_TRIGGER_RELEASE : PAD_TRIGGER_PRESS);
    if (pressed(pad, PAD_SOUTH) || (trigger && !held.trigger))
        left_button_pressed();
    held.trigger = trigger;
    if (pressed(pad, PAD_EAST))
        key_pressed(KEY_SPACE);
    if (pressed(pad, PAD_WEST))
        key_pressed(KEY_C);
    if (pressed(pad, PAD_NORTH))
        key_pressed(KEY_T);

    // One of the two alone never quits: either is easy to hit by accident.
    const bool both = pad.buttons[PAD_START] && pad.buttons[PAD_BACK];
    const bool quit = both && !(held.buttons[PAD_START] && held.buttons[PAD_BACK]);
    for (int b = 0; b < PAD_BUTTON_COUNT; b++)
        held.buttons[b] = pad.buttons[b];
    return quit;
}

void pad_reset()
{
    held = PadHeld{};
}
