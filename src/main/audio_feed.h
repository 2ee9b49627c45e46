#pragma once
// Keeping the sound output fed from the frame loop: the world's events become
// voices, and the queue is topped up to a fixed depth with the mix.
#include "base/wav_format.h"

// The depth the queue is topped up to each pass: 60 ms, so that a frame as
// slow as 20 a second (50 ms) leaves no gap, while at 60 frames a second a new
// sound starts behind about 43 ms of queued sound.
constexpr int AUDIO_QUEUE_FRAMES = SOUND_RATE * 60 / 1000;

extern bool audio_ready;  // an output opened at start

// Reads snd/ (after the models) and opens the output; without one, silence.
void start_audio();

// One pass: the events since the last pass start their voices, then the
// output's queue is topped up to AUDIO_QUEUE_FRAMES, silent while muted or
// without the focus.
void feed_audio();
