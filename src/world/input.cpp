// The OS-free input handlers: keys, the left button and mouse look.
#include "world/input.h"

#include "world/controls.h"
#include "world/events.h"
#include "world/mining.h"
#include "world/movement.h"

namespace {

// Radians turned per mouse count, for both yaw and pitch.
constexpr float MOUSE_LOOK_SCALE = 0.002f;
constexpr float ANGLE_WRAP = 12.566371f;  // 4 pi

// A press takes the axis only while it is idle. With A holding strafe_axis at -1, a press of D
// changes nothing until A is released, and auto-repeats keep the value the axis already holds.
void hold(int32_t& axis, int32_t direction)
{
    if (axis == 0)
        axis = direction;
}

// Once per motion, not until the angle is in range: an angle stays within
// 4 pi plus one motion's turn.
float wrap_once(float angle)
{
    // Subtracts or adds 4 pi a single time. The result can therefore still be outside the range
    // after a large motion.
    if (angle > ANGLE_WRAP)
        return angle - ANGLE_WRAP;
    if (angle < -ANGLE_WRAP)
        return angle + ANGLE_WRAP;
    return angle;
}

}  // namespace

void key_pressed(int key)
{
    switch (key) {
    // There is no ground check: every press, auto-repeats included, resets the upward speed and
    // records a jump.
    case KEY_SPACE:  // in the air too
        player.velocity.y = JUMP_SPEED;
        record_event(EVENT_JUMP);
        break;
    case KEY_A: hold(strafe_axis, -1); break;
    case KEY_D: hold(strafe_axis, +1); break;
    case KEY_W: hold(forward_axis, -1); break;
    case KEY_S: hold(forward_axis, +1); break;
    case KEY_C:
        fly_mode = !fly_mode;
        record_event(fly_mode ? EVENT_FLY_ON : EVENT_FLY_OFF);
        break;
    case KEY_T:
        torch_on = !torch_on;
        record_event(torch_on ? EVENT_TORCH_ON : EVENT_TORCH_OFF);
        break;
    // Muting records no event, unlike the other toggles.
    case KEY_M: sound_muted = !sound_muted; break;
    default: break;
    }
}

int axis_partner(int key)
{
    switch (key) {
    case KEY_A: return KEY_D;
    case KEY_D: return KEY_A;
    case KEY_W: return KEY_S;
    case KEY_S: return KEY_W;
    default: return 0;
    }
}

void axis_key_released(int key, bool partner_down)
{
    switch (key) {
    // The axis takes the partner's direction if the partner is down, or 0 if it is not, whichever
    // key held the axis before.
    case KEY_A: strafe_axis = partner_down ? +1 : 0; break;
    case KEY_D: strafe_axis = partner_down ? -1 : 0; break;
    case KEY_W: forward_axis = partner_down ? +1 : 0; break;
    case KEY_S: forward_axis = partner_down ? -1 : 0; break;
    default: break;
    }
}

// Only the movement axes are reset; fly, torch and mute keep their state.
void focus_lost()
{
    strafe_axis = 0;
    forward_axis = 0;
}

void left_button_pressed()
{
    start_swing();
}

void mouse_look(int32_t dx, int32_t dy)
{
    camera.yaw = camera.yaw - (float)dx * MOUSE_LOOK_SCALE;
    camera.pitch = camera.pitch - (float)dy * MOUSE_LOOK_SCALE;
    // The pitch is compared in double against HALF_PI and clamped to its float value.
    if ((double)camera.pitch > HALF_PI)
        camera.pitch = HALF_PI_FLOAT;
    else if ((double)camera.pitch < -HALF_PI)
        camera.pitch = -HALF_PI_FLOAT;
    // After the clamp the pitch lies within ±pi/2, so wrapping leaves it unchanged. The roll is
    // wrapped as well, though this function never turns it.
    camera.pitch = wrap_once(camera.pitch);
    camera.yaw = wrap_once(camera.yaw);
    camera.roll = wrap_once(camera.roll);
}
