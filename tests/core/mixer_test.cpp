// The mixer and where sounds are heard from, without any output: gain and pan
// by position, voices taken oldest first, the limiter on the loudest case, and
// silence when muted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "sound/mixer.h"
#include "sound/placement.h"
#include "sound/sound_bank.h"

namespace {

struct PlacedCase {
    const char* what;
    float yaw;
    Vec3 source;
    // Expected gains for a listener at the origin facing -z, before it turns by yaw.
    float left, right;  // expected, within 1e-5
};

TEST(Placement, GainAndPanFollowDistanceAndDirection)
{
    // The centred share on each ear, the square root of one half; a source off centre splits its
    // gain so that the squares sum to the gain squared.
    const float half = 0.70710677f;
    const PlacedCase cases[] = {
        {"near, straight ahead: centred, full", 0.0f, {0, 0, -1}, half, half},
        {"on top of the listener: centred, full", 0.0f, {0, 0, 0}, half, half},
        {"straight above: centred", 0.0f, {0, 3, 0}, half * 2 / 3.0f, half * 2 / 3.0f},
        {"to the left at 4: left ear only, half gain", 0.0f, {-4, 0, 0}, 0.5f, 0.0f},
        {"to the right at 4: right ear only, half gain", 0.0f, {4, 0, 0}, 0.0f, 0.5f},
        {"ahead and to the right: leaning right", 0.0f, {3, 0, -4}, 0.4f * std::sqrt(0.2f), 0.4f * std::sqrt(0.8f)},
        {"behind at 2: centred, behind's share", 0.0f, {0, 0, 2}, half * BEHIND_GAIN, half * BEHIND_GAIN},
        {"far ahead at 40", 0.0f, {0, 0, -40}, half * 0.05f, half * 0.05f},
        {"beyond hearing", 0.0f, {0, 0, -49}, 0.0f, 0.0f},
        {"turned a quarter left, the source ahead of the start is on the right", 1.5707964f, {0, 0, -4}, 0.0f, 0.5f},
        {"turned a quarter right, it is on the left", -1.5707964f, {0, 0, -4}, 0.5f, 0.0f},
    };
    for (const PlacedCase& c : cases) {
        const StereoGain g = placed_gain(Vec3{0, 0, 0}, c.yaw, c.source);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-5f) << c.what;
    }
}

// A bank of test sounds: a full-scale square wave and a short constant.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_mixer();
        for (Sound& sound : sound_bank)
            sound.samples.clear();
        for (int i = 0; i < 4800; i++)
            sound_bank[SOUND_BREAK].samples.push_back((i / 24) % 2 ? 32767 : -32767);
        // 100 samples at half of full scale.
        sound_bank[SOUND_SWING].samples.assign(100, 16384);
    }
    void TearDown() override
    {
        reset_mixer();
        for (Sound& sound : sound_bank)
            sound.samples.clear();
    }
    std::vector<int16_t> mix(int frames, bool audible = true)
    {
        // Prefilled with 12345 so that any sample the mixer fails to write stands out rather than
        // passing for silence.
        std::vector<int16_t> out((size_t)frames * 2, 12345);
        mix_sound(out.data(), frames, audible);
        return out;
    }
};

TEST_F(Mixer, OneVoicePlaysItsSamplesWithItsGainsThenEnds)
{
    start_voice(SOUND_SWING, StereoGain{0.5f, 0.25f});
    const std::vector<int16_t> out = mix(150);
    // Frames are interleaved left then right: 16384 times 0.5 is 8192 on the left and times 0.25
    // is 4096 on the right.
    EXPECT_EQ(out[0], 8192);   // 0.5 x 0.5 of full scale, rounded
    EXPECT_EQ(out[1], 4096);
    EXPECT_EQ(out[2 * 99], 8192);
    // After its 100 samples the voice writes 0 and frees its slot, which is marked by sound -1.
    EXPECT_EQ(out[2 * 100], 0) << "the voice ends with its samples";
    EXPECT_EQ(voices[0].sound, -1);
}

TEST_F(Mixer, SilenceAndSoundsNotLoadedStartNothing)
{
    // A zero gain on both ears takes no voice.
    start_voice(SOUND_SWING, StereoGain{0.0f, 0.0f});
    start_voice(SOUND_JUMP, CENTRED);  // not in this bank
    for (const Voice& voice : voices)
        EXPECT_EQ(voice.sound, -1);
}

TEST_F(Mixer, AFullMixTakesTheOldestVoice)
{
    for (int i = 0; i < VOICE_COUNT; i++)
        start_voice(SOUND_BREAK, CENTRED);
    // Every voice advances to sample 10, so the restarted one stands out with next at 0.
    mix(10);
    start_voice(SOUND_SWING, CENTRED);
    EXPECT_EQ(voices[0].sound, SOUND_SWING) << "the first voice started is the oldest";
    EXPECT_EQ(voices[0].next, 0);
    start_voice(SOUND_SWING, CENTRED);
    EXPECT_EQ(voices[1].sound, SOUND_SWING) << "then the second";
    EXPECT_EQ(voices[2].sound, SOUND_BREAK);
    EXPECT_EQ(voices[2].next, 10);
}

TEST_F(Mixer, SixteenLoudVoicesAreLimitedNotClipped)
{
    for (int i = 0; i < VOICE_COUNT; i++)
        start_voice(SOUND_BREAK, StereoGain{1.0f, 1.0f});
    const std::vector<int16_t> out = mix(4800);
    // The limit as a sample value, rounded to the nearest integer.
    const int ceiling = (int)std::floor(LIMIT * 32767.0f + 0.5f);
    int loudest = 0;
    for (int16_t s : out)
        loudest = std::abs((int)s) > loudest ? std::abs((int)s) : loudest;
    EXPECT_LE(loudest, ceiling) << "no sample passes the limit";
    EXPECT_GE(loudest, ceiling - 1) << "the limiter turns down to the limit, not below it";
    // Sixteen full-scale voices sum to sixteen times full scale, so the gain must come down to
    // about 1/16.
    EXPECT_LT(limiter_gain, 1.0f / 16.0f + 0.01f);
    // The square keeps its shape: both signs, at the same level.
    EXPECT_EQ(out[2 * 4000], -out[2 * 4024]);
}

TEST_F(Mixer, MutedIsSilentWhileTimePasses)
{
    start_voice(SOUND_SWING, CENTRED);
    // Muted output is all zeros, yet every voice keeps advancing through its samples.
    const std::vector<int16_t> out = mix(60, false);
    for (int16_t s : out)
        EXPECT_EQ(s, 0);
    EXPECT_EQ(voices[0].next, 60) << "the voice went on while muted";
    EXPECT_NE(mix(1)[0], 0) << "and is heard again after";
}

}  // namespace
