// Voices summed through a limiter. Float arithmetic in a fixed order, so the
// replay tool's mix is the same on every build.
#include "sound/mixer.h"

#include <cmath>

#include "sound/sound_bank.h"

Voice voices[VOICE_COUNT];
uint32_t voices_started;
float limiter_gain = 1.0f;

void start_voice(SoundId id, StereoGain gain)
{
    if (id < 0 || id >= SOUND_COUNT || sound_bank[id].samples.empty())
        return;
    if (gain.left == 0.0f && gain.right == 0.0f)
        return;
    int pick = -1;
    for (int i = 0; i < VOICE_COUNT && pick < 0; i++)
        if (voices[i].sound < 0)
            pick = i;
    if (pick < 0) {
        // All busy: the voice that started first has had the longest hearing.
        pick = 0;
        for (int i = 1; i < VOICE_COUNT; i++)
            if (voices[i].serial < voices[pick].serial)
                pick = i;
    }
    voices_started++;
    voices[pick] = Voice{(int)id, 0, gain, voices_started};
}

void mix_sound(int16_t* stereo, int frames, bool audible)
{
    for (int f = 0; f < frames; f++) {
        float left = 0.0f, right = 0.0f;
        for (Voice& voice : voices) {
            if (voice.sound < 0)
                continue;
            const std::vector<int16_t>& samples = sound_bank[voice.sound].samples;
            const float s = (float)samples[(size_t)voice.next] * (1.0f / 32768.0f);
            left = left + s * voice.gain.left;
            right = right + s * voice.gain.right;
            voice.next++;
            if (voice.next == (int32_t)samples.size())
                voice.sound = -1;
        }
        // The gain drops at once to what keeps this sample at the limit, and
        // comes back slowly, so loud moments are turned down, not clipped.
        const float peak = std::fabs(left) > std::fabs(right) ? std::fabs(left) : std::fabs(right);
        if (peak * limiter_gain > LIMIT)
            limiter_gain = LIMIT / peak;
        left = left * limiter_gain;
        right = right * limiter_gain;
        limiter_gain = limiter_gain + (1.0f - limiter_gain) * LIMITER_RELEASE;
        stereo[2 * f] = audible ? (int16_t)std::floor(left * 32767.0f + 0.5f) : (int16_t)0;
        stereo[2 * f + 1] = audible ? (int16_t)std::floor(right * 32767.0f + 0.5f) : (int16_t)0;
    }
}

void reset_mixer()
{
    for (Voice& voice : voices)
        voice = Voice{};
    voices_started = 0;
    limiter_gain = 1.0f;
}
