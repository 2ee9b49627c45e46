// Distance gain and stereo pan for a sound in the world. sqrt only: the pan
// law is sqrt((1 -+ pan) / 2), which keeps the power equal without a cosine
// that differs between C libraries.
#include "sound/placement.h"

#include <cmath>

StereoGain placed_gain(Vec3 listener, float yaw, Vec3 source)
{
    const float dx = source.x - listener.x, dy = source.y - listener.y, dz = source.z - listener.z;
    const float distance = std::sqrt((dx * dx + dy * dy) + dz * dz);
    if (distance > HEARING_RANGE)
        return StereoGain{0.0f, 0.0f};
    float gain = distance > NEAR_DISTANCE ? NEAR_DISTANCE / distance : 1.0f;

    // Left and right come from the level direction only: a sound straight
    // above or below is centred.
    const float level = std::sqrt(dx * dx + dz * dz);
    float pan = 0.0f;
    if (level > 0.0001f) {
        const Mat4 turn = euler_rotation(0.0f, yaw, 0.0f);
        const Vec3 right = mat4_apply(turn, Vec3{1, 0, 0}, 0.0f);
        const Vec3 ahead = mat4_apply(turn, Vec3{0, 0, -1}, 0.0f);
        pan = (right.x * dx + right.z * dz) / level;
        const float front = (ahead.x * dx + ahead.z * dz) / level;
        if (front < 0.0f)
            gain = gain * (1.0f + (1.0f - BEHIND_GAIN) * front);
        pan = pan > 1.0f ? 1.0f : (pan < -1.0f ? -1.0f : pan);
    }
    return StereoGain{gain * std::sqrt((1.0f - pan) * 0.5f), gain * std::sqrt((1.0f + pan) * 0.5f)};
}
