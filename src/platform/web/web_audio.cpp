// The sound output in a browser: Web Audio. Each queued block becomes an
// AudioBuffer scheduled right after the one before; the context starts
// suspended, as browsers require, and is resumed by the first click or key
// on the page. A browser without Web Audio leaves the game silent.
#include <emscripten/emscripten.h>

#include "base/platform_audio.h"
#include "base/wav_format.h"

namespace {

// Makes the context and the listener that resumes it; 0 where there is no
// Web Audio.
EM_JS(int, web_audio_start, (int rate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    try {
        Module.quarrytopAudio = new Context({sampleRate : rate});
    } catch (e) {
        return 0;
    }
    Module.quarrytopAudioEnd = 0;
    const resume = function() { Module.quarrytopAudio.resume(); };
    document.addEventListener('mousedown', resume);
    document.addEventListener('keydown', resume);
    return 1;
});

// Seconds of sound scheduled beyond the context's clock, in frames.
EM_JS(int, web_audio_queued, (int rate), {
    const context = Module.quarrytopAudio;
    const ahead = Module.quarrytopAudioEnd - context.currentTime;
    return ahead > 0 ? Math.round(ahead * rate) : 0;
});

EM_JS(void, web_audio_play, (const short* stereo, int frames, int rate), {
    const context = Module.quarrytopAudio;
    const buffer = context.createBuffer(2, frames, rate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const first = stereo >> 1;
    for (let i = 0; i < frames; i++) {
        left[i] = HEAP16[first + 2 * i] / 32768;
        right[i] = HEAP16[first + 2 * i + 1] / 32768;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const at = Math.max(Module.quarrytopAudioEnd, context.currentTime);
    source.start(at);
    Module.quarrytopAudioEnd = at + frames / rate;
});

EM_JS(int, web_page_focused, (), { return document.hasFocus() ? 1 : 0; });

}  // namespace

bool platform_audio_open()
{
    return web_audio_start(SOUND_RATE) != 0;
}

int platform_audio_queued_frames()
{
    return web_audio_queued(SOUND_RATE);
}

void platform_audio_queue(const int16_t* stereo, int frames)
{
    web_audio_play(stereo, frames, SOUND_RATE);
}

bool platform_window_focused()
{
    return web_page_focused() != 0;
}
