#pragma once
// The mixer: a fixed set of voices, each playing one sound of the bank once
// with its own left and right gain, summed into 16-bit stereo at SOUND_RATE.
// A limiter keeps every sample below full scale however many voices play.
#include <cstdint>

#include "base/game_files.h"

constexpr int VOICE_COUNT = 16;

struct StereoGain {
    float left, right;
};

struct Voice {
    int sound = -1;       // the SoundId playing, -1 for a free voice
    int32_t next = 0;     // the next sample to play
    StereoGain gain{0, 0};
    uint32_t serial = 0;  // order of starting: the lowest is the oldest
};

extern Voice voices[VOICE_COUNT];
extern uint32_t voices_started;  // serial of the newest voice
extern float limiter_gain;       // 1 until a sum would pass LIMIT

// The loudest a mixed sample may be, as a fraction of full scale.
constexpr float LIMIT = 0.89f;
// How fast the limiter's gain comes back toward 1, per sample (about 100 ms).
constexpr float LIMITER_RELEASE = 0.0002f;

// Starts the sound on a free voice, or on the oldest when all play. A sound
// not loaded or a gain of silence starts nothing.
void start_voice(SoundId id, StereoGain gain);

// The next `frames` frames of the mix into `stereo` (left, right, ...); every
// voice moves on by as many samples. When not `audible` (muted, or the window
// without the focus) the frames are silence, but time passes the same.
void mix_sound(int16_t* stereo, int frames, bool audible);

// Every voice free, the limiter at rest.
void reset_mixer();
