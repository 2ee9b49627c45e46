// The frame loop's sound against the recording stand-in's device, which plays
// SOUND_RATE frames a second of the hand-moved clock: how far behind the
// queue a new sound starts, and that a slow frame leaves no gap.
#include <gtest/gtest.h>

#include <cstdio>

#include "main/audio_feed.h"
#include "recording_platform.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"

namespace {

class AudioFeed : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (Sound& sound : sound_bank)
            sound.samples.assign(4800, 8000);
        reset_mixer();
    }
    void TearDown() override
    {
        audio_ready = false;
        for (Sound& sound : sound_bank)
            sound.samples.clear();
        reset_mixer();
    }
};

TEST_F(AudioFeed, ASwingIsQueuedWithin60MsAndSlowFramesLeaveNoGap)
{
    struct Case {
        int frames_a_second;
        double most_ms;  // the furthest behind the queue's start a new sound may begin
    };
    // At 60 frames a second the device's own buffer (about 11 ms on SDL)
    // comes on top, so the queue keeps below 60 ms less that.
    const Case cases[] = {{60, 48.0}, {30, 60.0}, {20, 60.0}};
    for (const Case& c : cases) {
        std::vector<ScriptedPass> script(40);
        script[30].click = true;
        start_recording(6000, script);
        recording.swap_cost = 6000 / c.frames_a_second;
        audio_ready = true;
        run_recorded_loop();

        ASSERT_GE(recording.first_sound_depth, 0) << c.frames_a_second << " frames a second: no sound queued";
        const double ms = recording.first_sound_depth * 1000.0 / SOUND_RATE;
        std::printf("%d frames a second: the swing starts %.1f ms behind the queue's start; depth after top-up %d frames\n",
                    c.frames_a_second, ms, AUDIO_QUEUE_FRAMES);
        EXPECT_LE(ms, c.most_ms) << c.frames_a_second << " frames a second";
        EXPECT_EQ(recording.audio_gaps, 0) << c.frames_a_second << " frames a second: the queue ran dry";
        for (size_t pass = 1; pass < recording.audio_depths.size(); pass++)
            EXPECT_GT(recording.audio_depths[pass], 0) << c.frames_a_second << " frames a second, pass " << pass;
    }
}

}  // namespace
