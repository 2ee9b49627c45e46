// The sound output on Windows: waveOut, with a ring of buffers of 10 ms that
// the frame loop fills; a buffer is free again once the device marks it
// done. No device (or a refused format) leaves the game silent.
#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "base/platform_audio.h"
#include "base/wav_format.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr int RING = 12;                        // 120 ms, twice the queue's depth
constexpr int BLOCK_FRAMES = SOUND_RATE / 100;  // 10 ms

HWAVEOUT wave_out;
WAVEHDR headers[RING];
int16_t blocks[RING][2 * BLOCK_FRAMES];
int next_block;  // the ring's next buffer to fill
int filled;      // frames already in blocks[next_block]

bool in_flight(const WAVEHDR& header)
{
    return (header.dwFlags & WHDR_PREPARED) != 0 && (header.dwFlags & WHDR_DONE) == 0;
}

// Hands the buffer being filled to the device, when it is free to take.
void send_block()
{
    WAVEHDR& header = headers[next_block];
    if (header.dwFlags & WHDR_PREPARED)
        waveOutUnprepareHeader(wave_out, &header, sizeof header);
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<LPSTR>(blocks[next_block]);
    header.dwBufferLength = sizeof blocks[next_block];
    waveOutPrepareHeader(wave_out, &header, sizeof header);
    waveOutWrite(wave_out, &header, sizeof header);
    next_block = (next_block + 1) % RING;
    filled = 0;
}

}  // namespace

bool platform_audio_open()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = SOUND_RATE;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = SOUND_RATE * 4;
    return waveOutOpen(&wave_out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}

int platform_audio_queued_frames()
{
    int frames = filled;
    for (const WAVEHDR& header : headers)
        if (in_flight(header))
            frames += BLOCK_FRAMES;
    return frames;
}

void platform_audio_queue(const int16_t* stereo, int frames)
{
    while (frames > 0) {
        // A ring still all in flight drops the rest: the device is behind.
        if (in_flight(headers[next_block]))
            return;
        const int take = frames < BLOCK_FRAMES - filled ? frames : BLOCK_FRAMES - filled;
        std::memcpy(&blocks[next_block][2 * filled], stereo, (size_t)take * 4);
        filled += take;
        stereo += 2 * take;
        frames -= take;
        if (filled == BLOCK_FRAMES)
            send_block();
    }
}

bool platform_window_focused()
{
    return main_window != nullptr && GetForegroundWindow() == main_window;
}
