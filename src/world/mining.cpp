// The swing of the pickaxe and the strike resolved at its end.
#include "world/mining.h"

#include <cmath>

#include "world/events.h"
#include "world/movement.h"
#include "world/ores.h"

bool swing_active;
float swing_progress;

namespace {

constexpr float SWING_STEP = 0.06666667f;  // 1/15: the 15th step reaches exactly 1
constexpr float REACH_SQ = 9.0f;
constexpr float MARKER_TOLERANCE = 0.2f;

enum StrikeResult { STRIKE_NOTHING, STRIKE_ROCK, STRIKE_MARKER };

// Tests the ray against the deposit's stage model, triangle by triangle in
// model order, until one is met within the tolerance of the marker: a face
// between the camera and the marker does not shield it. A ray that meets the
// model only away from the marker struck the rock, which counts for nothing
// but is heard.
StrikeResult strikes_marker(const Ore& ore, Vec3 direction)
{
    const Vec3 origin{camera.x - ore.position.x, camera.y - ore.position.y, camera.z - ore.position.z};
    if (!((origin.x * origin.x + origin.y * origin.y) + origin.z * origin.z < REACH_SQ))
        return STRIKE_NOTHING;
    StrikeResult result = STRIKE_NOTHING;
    const Model& model = ore_models[stage_of(ore.hits)];
    const int count = (int)model.vertices.size();
    for (int i = 0; i + 3 <= count; i += 3) {
        float t = 0.0f;
        if (!ray_triangle(origin, direction, &model.vertices[(size_t)i], t))
            continue;
        result = STRIKE_ROCK;
        const Vec3 p{camera.x + direction.x * t, camera.y + direction.y * t, camera.z + direction.z * t};
        const float dx = p.x - ore.marker.x, dy = p.y - ore.marker.y, dz = p.z - ore.marker.z;
        if (std::sqrt((dy * dy + dx * dx) + dz * dz) < MARKER_TOLERANCE)
            return STRIKE_MARKER;
    }
    return result;
}

}  // namespace

void start_swing()
{
    if (swing_active)
        return;
    swing_active = true;
    swing_progress = 0.0f;
    record_event(EVENT_SWING);
}

void swing_step()
{
    if (!swing_active)
        return;
    swing_progress = swing_progress + SWING_STEP;
    if (swing_progress >= 1.0f) {
        swing_active = false;
        swing_progress = 0.0f;
        resolve_strike();
    }
}

void resolve_strike()
{
    const Vec3 direction =
        mat4_apply(euler_rotation(camera.pitch, camera.yaw, camera.roll), Vec3{0, 0, -2}, 0.0f);
    // A strike counts at most once per deposit, but on every deposit it
    // reaches. Rock met off the marker is heard only where nothing counted.
    int rock_met = -1;
    bool counted = false;
    for (int i = 0; i < ore_count; i++) {
        Ore& ore = ores[i];
        if (ore.hits == 0)
            continue;
        const StrikeResult result = strikes_marker(ore, direction);
        if (result == STRIKE_ROCK && rock_met < 0)
            rock_met = i;
        if (result != STRIKE_MARKER)
            continue;
        const int stage_before = stage_of(ore.hits);
        ore.hits -= 1;
        ore_update(ore);
        counted = true;
        record_event(EVENT_STRIKE_COUNTED, i);
        if (ore.hits == 0)
            record_event(EVENT_DEPOSIT_BROKEN, i);
        else if (stage_of(ore.hits) != stage_before)
            record_event(EVENT_STAGE_CHANGED, i);
    }
    if (!counted && rock_met >= 0)
        record_event(EVENT_STRIKE_MISSED, rock_met);
}
