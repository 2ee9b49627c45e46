// The sound output on SDL2's audio: a device opened for 16-bit stereo at the
// game's rate with no callback, fed with SDL_QueueAudio from the frame loop.
// SDL converts to whatever the device wants. A system without audio (no
// server, SDL_AUDIODRIVER naming a driver that is missing) leaves the game
// silent, as the interface promises.
#include <SDL.h>
#include <alsa/asoundlib.h>

#include "base/platform_audio.h"
#include "base/wav_format.h"
#include "platform/sdl/sdl_window.h"

namespace {

SDL_AudioDeviceID device;

// 512 frames: the device's own buffer adds about 11 ms to the queue's depth.
constexpr Uint16 DEVICE_FRAMES = 512;
constexpr int FRAME_BYTES = 4;

// ALSA writes its own complaints to standard error while SDL probes it: on a
// machine without a sound card, eight lines that read like a failure, though
// the game just plays on silently. SDL's ALSA is the same library as ours,
// so this handler quiets it.
void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool platform_audio_open()
{
    snd_lib_error_set_handler(drop_alsa_message);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{};
    want.freq = SOUND_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DEVICE_FRAMES;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

int platform_audio_queued_frames()
{
    return (int)(SDL_GetQueuedAudioSize(device) / FRAME_BYTES);
}

void platform_audio_queue(const int16_t* stereo, int frames)
{
    // A device lost mid-game refuses the data; the game goes on without it.
    SDL_QueueAudio(device, stereo, (Uint32)frames * FRAME_BYTES);
}

bool platform_window_focused()
{
    return sdl_main_window && (SDL_GetWindowFlags(sdl_main_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}
