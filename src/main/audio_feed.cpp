// The frame loop's share of the sound: events to voices, the mix to the output.
#include "main/audio_feed.h"

#include "base/platform_audio.h"
#include "sound/mixer.h"
#include "sound/sound_bank.h"
#include "sound/world_sounds.h"
#include "world/controls.h"

bool audio_ready;

void start_audio()
{
    load_sounds();
    audio_ready = platform_audio_open();
}

void feed_audio()
{
    // The record is emptied even with no output, so it never fills.
    play_world_events();
    if (!audio_ready)
        return;
    const int queued = platform_audio_queued_frames();
    if (queued >= AUDIO_QUEUE_FRAMES)
        return;
    static int16_t block[2 * AUDIO_QUEUE_FRAMES];
    const int frames = AUDIO_QUEUE_FRAMES - queued;
    mix_sound(block, frames, !sound_muted && platform_window_focused());
    platform_audio_queue(block, frames);
}
