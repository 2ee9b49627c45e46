// Walking, falling, jumping, flying, push-out from deposit boxes and the eye's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "world/controls.h"
#include "world/events.h"
#include "world/input.h"
#include "world/movement.h"
#include "world/noise.h"
#include "world/ores.h"
#include "world/tick.h"
#include "world_fixture.h"

namespace {

class MovementTest : public ::testing::Test {
protected:
    // Player, camera, keys and events are globals. Each test starts and ends with reset_world so
    // none of them leaks between tests, and noise_init runs before any terrain height is asked
    // for.
    void SetUp() override
    {
        reset_world();
        noise_init();
    }
    void TearDown() override { reset_world(); }

    // The bottom of the body: its centre less its half height.
    static float feet() { return player.position.y - player.half.y; }
    static float ground() { return terrain_height(player.position.x, player.position.z); }

    // Puts the player at rest on the ground at (x, z).
    static void stand_at(float x, float z)
    {
        // The centre sits half a height above the terrain, so feet() equals the terrain height
        // exactly.
        player.position = {x, terrain_height(x, z) + player.half.y, z};
        player.velocity = {0, 0, 0};
    }
};

TEST_F(MovementTest, FallFromTheStartFirstTouchesGroundOnTick118)
{
    // Starting from where reset_world leaves the player, the body is in the air and falling after
    // each of the first 117 ticks. ASSERT ends the test at the first tick that breaks this.
    for (int tick = 1; tick <= 117; tick++) {
        walk_step();
        ASSERT_GT(feet(), ground()) << "tick " << tick;
        ASSERT_LT(player.velocity.y, 0.0f);
    }
    walk_step();
    // Landing is compared without tolerance: zero vertical speed and feet exactly on the ground.
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(feet(), ground());
    EXPECT_NEAR(ground(), -8.112f, 0.001f);
}

TEST_F(MovementTest, JumpPeaksAfter19TicksAndLandsOnThe39th)
{
    stand_at(100, 100);
    const float floor = feet();
    // One press makes one jump: 19 rising ticks, 19 more above the floor, and landing on the 39th.
    key_pressed(KEY_SPACE);
    float previous = feet();
    for (int tick = 1; tick <= 38; tick++) {
        walk_step();
        if (tick <= 19) {
            ASSERT_GT(feet(), previous) << "still rising at tick " << tick;
        } else {
            // On the 20th tick the velocity is all but 0: the body hangs.
            ASSERT_LE(feet(), previous) << "falling at tick " << tick;
        }
        ASSERT_GT(feet(), floor) << "in the air at tick " << tick;
        if (tick == 19) {
            EXPECT_NEAR(feet() - floor, 1.55f, 0.01f);
        }
        previous = feet();
    }
    walk_step();
    EXPECT_EQ(feet(), floor);
    EXPECT_EQ(player.velocity.y, 0.0f);
}

// The sounds of the feet: one landing at the end of the fall from the start
// and of a jump, none while standing; a step each STRIDE_LENGTH walked on the
// ground, the variants in turn.
TEST_F(MovementTest, FeetRecordLandingsAndAStepEveryStride)
{
    // Counts the events of one kind among those recorded since the last clear_events.
    auto count = [](WorldEventKind kind) {
        int n = 0;
        for (int i = 0; i < world_event_count; i++)
            n += world_events[i].kind == kind;
        return n;
    };
    // 118 ticks is the fall from the start, ending in its one landing.
    for (int tick = 0; tick < 118; tick++)
        walk_step();
    EXPECT_EQ(world_event_count, 1);
    EXPECT_EQ(count(EVENT_LANDING), 1) << "the landing on tick 118";
    clear_events();

    for (int tick = 0; tick < 120; tick++)
        walk_step();
    EXPECT_EQ(world_event_count, 0) << "standing makes no sound";

    key_pressed(KEY_SPACE);
    // 60 ticks cover the 39-tick jump, so both its jump and its landing event fall inside.
    for (int tick = 0; tick < 60; tick++)
        walk_step();
    EXPECT_EQ(count(EVENT_JUMP), 1);
    EXPECT_EQ(count(EVENT_LANDING), 1) << "the jump comes down once";
    clear_events();

    const Vec3 start = player.position;
    key_pressed(KEY_W);
    for (int tick = 0; tick < 240; tick++)
        walk_step();
    const float walked = std::hypot(player.position.x - start.x, player.position.z - start.z);
    const int steps = count(EVENT_STEP);
    // The last stride is usually partial, so the step count may be one off the distance divided by
    // STRIDE_LENGTH.
    EXPECT_NEAR(steps, walked / STRIDE_LENGTH, 1.0f) << "walked " << walked;
    int variant = 0;
    for (int i = 0; i < world_event_count; i++) {
        if (world_events[i].kind != EVENT_STEP)
            continue;
        // Step variants run 0 up to STEP_VARIANTS - 1, then start again at 0.
        EXPECT_EQ(world_events[i].variant, variant % STEP_VARIANTS) << "step " << variant;
        variant++;
    }
}

TEST_F(MovementTest, StandingStillIsStable)
{
    stand_at(100, 100);
    for (int tick = 0; tick < 10; tick++) {
        walk_step();
        EXPECT_EQ(player.velocity.y, 0.0f);
        // Each tick must leave the body exactly on the ground, neither sinking nor bouncing.
        EXPECT_EQ(feet(), terrain_height(100, 100));
    }
}

TEST_F(MovementTest, WalkingSpeedSettlesAtFourteenAccelerations)
{
    struct Keys {
        const char* what;
        int strafe, forward;
    };
    // Forward -1 is W and strafe +1 is D. The W-and-A case checks that two keys reach the same
    // speed as one, not a larger one.
    for (const Keys keys : {Keys{"W", 0, -1}, Keys{"D", 1, 0}, Keys{"W and A", -1, -1}}) {
        stand_at(100, 100);
        // A yaw of 0.3 keeps the heading off the axes, which is why the speed is taken in the
        // plane with hypot.
        camera.yaw = 0.3f;
        strafe_axis = keys.strafe;
        forward_axis = keys.forward;
        for (int tick = 0; tick < 600; tick++)
            walk_step();
        const float speed = std::hypot(player.velocity.x, player.velocity.z);
        EXPECT_NEAR(speed, 0.53333336f * 14, 0.001f) << keys.what;
    }
}

TEST_F(MovementTest, WalkFollowsTheYawAndIgnoresThePitch)
{
    stand_at(100, 100);
    camera.yaw = 1.5707964f;  // a quarter turn left: W heads toward -x
    camera.pitch = 1.2f;
    forward_axis = -1;
    walk_step();
    // One tick of W gives about 0.5 along -x and nothing along z; the steep pitch must not shorten
    // it.
    EXPECT_LT(player.velocity.x, -0.49f);
    EXPECT_NEAR(player.velocity.z, 0.0f, 1e-6f);
}

TEST_F(MovementTest, WithoutKeysTheBodyCoastsToAStop)
{
    stand_at(100, 100);
    player.velocity.x = 5;
    float previous = 5;
    for (int tick = 0; tick < 200; tick++) {
        walk_step();
        // With no keys, the speed drops on every tick and is under 0.01 after 200.
        ASSERT_LT(player.velocity.x, previous);
        previous = player.velocity.x;
    }
    EXPECT_LT(player.velocity.x, 0.01f);
}

struct PushCase {
    const char* what;
    Vec3 body_position, body_half;
    Vec3 box_position, box_half;
    Vec3 expected_position;  // NaN components: unchanged
    int stopped_axis;        // -1: nothing changes
};

// Touching counts as overlapping, and the body leaves along the axis with the least overlap,
// ending 0.002 clear. At (0.5, 1.8, 0) the overlaps are 1.5, 0.2 and 2, so the body goes up to 1 +
// 1 + 0.002 = 2.002. Ties go x, then y, then z, and coinciding centres push toward the negative
// side.
TEST(BodyPushOut, MovesAlongTheAxisOfLeastPenetration)
{
    const Vec3 one{1, 1, 1};
    const PushCase cases[] = {
        {"apart on x", {3.5f, 0, 0}, one, {0, 0, 0}, one, {3.5f, 0, 0}, -1},
        {"apart on z only", {0, 0, -2.5f}, one, {0, 0, 0}, one, {0, 0, -2.5f}, -1},
        {"touching counts as overlapping; no penetration pushes +x", {2, 0, 0}, one, {0, 0, 0}, one, {2.002f, 0, 0}, 0},
        {"smallest penetration wins", {0.5f, 1.8f, 0}, one, {0, 0, 0}, one, {0.5f, 2.002f, 0}, 1},
        {"toward -z", {0, 0, -1.5f}, one, {0, 0, 0}, one, {0, 0, -2.002f}, 2},
        {"equal both sides: the negative side", {0, 0, 0}, {1, 3, 3}, {0, 0, 0}, {1, 3, 3}, {-2.002f, 0, 0}, 0},
        {"equal on two axes: x before y", {1, 1, 0}, one, {0, 0, 0}, one, {2.002f, 1, 0}, 0},
        {"equal on y and z: y before z", {0, 1, 1}, {5, 1, 1}, {0, 0, 0}, {5, 1, 1}, {0, 2.002f, 1}, 1},
    };
    for (const PushCase& c : cases) {
        // Velocity starts at 7, 8, 9 so the case can see the one axis that is zeroed and the
        // others kept.
        Body body{c.body_position, {7, 8, 9}, c.body_half};
        const Body box{c.box_position, {0, 0, 0}, c.box_half};
        body_push_out(body, box);
        EXPECT_NEAR(body.position.x, c.expected_position.x, 1e-6f) << c.what;
        EXPECT_NEAR(body.position.y, c.expected_position.y, 1e-6f) << c.what;
        EXPECT_NEAR(body.position.z, c.expected_position.z, 1e-6f) << c.what;
        const float velocity[3] = {body.velocity.x, body.velocity.y, body.velocity.z};
        for (int axis = 0; axis < 3; axis++)
            EXPECT_EQ(velocity[axis], axis == c.stopped_axis ? 0.0f : (float)(7 + axis)) << c.what << " axis " << axis;
    }
}

TEST_F(MovementTest, PlayerCanStandOnADepositAndPassesExhaustedOnes)
{
    // A centre 1 up with half-extent 1 puts the box's top 2 above the deposit's spot.
    ore_models[3] = box_model({0, 1, 0}, {1, 1, 1});
    const Vec3 spot{100, terrain_height(100, 100), 100};
    add_ore(spot, 16);
    // Drop onto the box's top from just above it.
    player.position = {spot.x, spot.y + 2 + player.half.y + 0.1f, spot.z};
    player.velocity = {0, -3, 0};
    for (int tick = 0; tick < 20; tick++)
        walk_step();
    // The feet rest 0.002 above the top, the push-out's clearance, with the fall stopped.
    EXPECT_NEAR(feet(), spot.y + 2.002f, 0.01f);
    EXPECT_EQ(player.velocity.y, 0.0f);

    // With hits at 0 the deposit drops out of collisions, and the player falls through to the
    // terrain.
    ores[0].hits = 0;  // exhausted: no longer there for collisions
    for (int tick = 0; tick < 60; tick++)
        walk_step();
    EXPECT_EQ(feet(), terrain_height(player.position.x, player.position.z));
}

TEST_F(MovementTest, FlyingMovesTheCameraAlongTheViewAndFreezesTheBody)
{
    fly_mode = true;
    camera = Camera{10, 20, 30, 0.5f, 0.25f, 0};
    player.velocity = {1, 2, 3};
    const Body body_before = player;
    run_tick();
    EXPECT_EQ(camera.x, 10.0f) << "no key: the camera stays";
    forward_axis = -1;
    run_tick();
    const float moved = std::sqrt((camera.x - 10) * (camera.x - 10) + (camera.y - 20) * (camera.y - 20) +
                                  (camera.z - 30) * (camera.z - 30));
    // One tick forward moves the camera 0.2 along the view; a rise of 0.2 times sin 0.5 shows the
    // 0.5 given counts as the pitch.
    EXPECT_NEAR(moved, 0.2f, 1e-5f);
    EXPECT_NEAR(camera.y - 20, 0.2f * std::sin(0.5f), 1e-5f) << "pitch included";
    // The body, velocity included, is byte for byte what it was before the flying ticks.
    EXPECT_EQ(std::memcmp(&player, &body_before, sizeof player), 0);
    place_camera();
    EXPECT_NEAR(camera.y - 20, 0.2f * std::sin(0.5f), 1e-5f) << "flying keeps the camera where it is";
}

TEST_F(MovementTest, CameraSitsAtTheEye)
{
    stand_at(100, 100);
    place_camera();
    EXPECT_EQ(camera.x, 100.0f);
    // Level, the eye is 1.62 above the feet. Looking straight up, it is 1.5 above and 0.12 toward
    // +z. This fits a point 0.12 from a pivot 1.5 above the feet, turned with the pitch.
    EXPECT_FLOAT_EQ(camera.y, feet() + 1.62f);
    camera.pitch = 1.5707964f;  // looking straight up: the 0.12 leans back
    place_camera();
    EXPECT_FLOAT_EQ(camera.y, feet() + 1.5f);
    EXPECT_NEAR(camera.z, 100.12f, 1e-4f);
}

}  // namespace
