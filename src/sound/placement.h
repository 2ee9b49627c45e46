#pragma once
// Where a sound is heard from: its gain falls with distance from the
// listener, and it leans left or right by its direction from the way the
// camera faces.
#include "base/transform.h"
#include "sound/mixer.h"

// Full loudness within this distance; beyond it the gain falls as 1/distance.
constexpr float NEAR_DISTANCE = 2.0f;
// Nothing beyond this distance is heard.
constexpr float HEARING_RANGE = 48.0f;
// Right behind the listener a sound keeps this share of its gain.
constexpr float BEHIND_GAIN = 0.7f;

// The player's own sounds: equal in both ears, at full loudness.
constexpr StereoGain CENTRED{0.70710677f, 0.70710677f};

// The gain of a sound at `source` heard at `listener` facing `yaw` (the
// camera's, 0 looking along -z): equal-power panning by the sideways share
// of the direction, the distance rule, and a little less from behind.
StereoGain placed_gain(Vec3 listener, float yaw, Vec3 source);
