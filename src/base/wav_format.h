#pragma once
// The game's sound files: RIFF WAVE, uncompressed 16-bit PCM, one channel, at
// SOUND_RATE samples a second, and the sound they become.
//
// The reader walks the chunks in order: "fmt " must come before "data";
// chunks of any other kind (LIST, fact, cue ...) are skipped, with the pad
// byte that follows an odd-sized chunk; anything after the data chunk is
// ignored. Every other file ends the program through fatal_error naming the
// file and what is wrong with it in a player's words.
#include <cstddef>
#include <cstdint>
#include <vector>

// The one rate of every sound, the mixer and the outputs: 800 samples a tick.
constexpr int SOUND_RATE = 48000;

struct Sound {
    std::vector<int16_t> samples;  // mono, at SOUND_RATE, never empty
};

// Reads and checks a sound from the bytes of a file; `name` names it in
// messages.
Sound parse_wav(const char* name, const uint8_t* bytes, size_t size);

// parse_wav over the file at `path`, after the checks a file needs before its
// bytes are looked at (missing, a folder, unreadable).
Sound read_wav(const char* path);

// The bytes of a 16-bit PCM WAV file of `channels` interleaved channels at
// SOUND_RATE: the 44-byte header with nothing between "fmt " and "data".
std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int channels);
void write_wav(const char* path, const std::vector<int16_t>& samples, int channels);
