// Reading the game's WAV files with every refusal in plain words, and writing
// them for the generator and the replay tool.
#include "base/wav_format.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/fatal_error.h"

namespace {

// The format tags of the fmt chunk's first field: 1 is plain PCM; 0xFFFE is the extensible form,
// which check_format refuses with its own message and encode_wav never writes.
constexpr int PCM_FORMAT = 1;
constexpr int EXTENSIBLE_FORMAT = 0xFFFE;

// Assembles the value byte by byte, least significant first, so the result depends neither on the
// host's byte order nor on alignment; bytes 10 00 00 00 give 16.
uint32_t little_32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint16_t little_16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

void put_32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)(value >> (8 * i)));
}

void put_16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back((uint8_t)value);
    out.push_back((uint8_t)(value >> 8));
}

void put_tag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// The format chunk's fields that the game depends on, refused one by one so
// that the message says which.
void check_format(const char* name, const uint8_t* fmt, uint32_t size)
{
    // The six fields read below end at byte 16; a longer chunk is accepted and its extra bytes are
    // ignored.
    if (size < 16)
        fatal_errorf("%s: the sound's format chunk is too short (%u bytes, needs 16)", name, size);
    const int format = little_16(fmt);
    const int channels = little_16(fmt + 2);
    const uint32_t rate = little_32(fmt + 4);
    const uint32_t byte_rate = little_32(fmt + 8);
    const int block_align = little_16(fmt + 12);
    const int bits = little_16(fmt + 14);
    // Tested before the plain-PCM test so that an extensible file gets its own advice rather than
    // being called compressed.
    if (format == EXTENSIBLE_FORMAT)
        fatal_errorf("%s: the sound is stored in the extensible WAV format; save it as plain 16-bit PCM", name);
    if (format != PCM_FORMAT)
        fatal_errorf("%s: the sound is compressed (WAV format %d); the game reads only uncompressed 16-bit PCM",
                     name, format);
    if (channels != 1)
        fatal_errorf("%s: the sound has %d channels; the game's sounds are mono (one channel)", name, channels);
    if (bits != 16)
        fatal_errorf("%s: the sound has %d-bit samples; the game's sounds are 16-bit", name, bits);
    if (rate != (uint32_t)SOUND_RATE)
        fatal_errorf("%s: the sound is at %u samples a second; the game's sounds are all at %d", name, rate,
                     SOUND_RATE);
    // For mono 16-bit samples at 48000 the only consistent values are 2 bytes a block and 96000
    // bytes a second.
    if (block_align != 2 || byte_rate != (uint32_t)SOUND_RATE * 2)
        fatal_errorf("%s: the sound's format chunk contradicts itself (%u bytes a second, %d bytes a sample)",
                     name, byte_rate, block_align);
}

}  // namespace

Sound parse_wav(const char* name, const uint8_t* bytes, size_t size)
{
    // An empty file is refused first, which also keeps the memcmp below from being called with no
    // bytes to compare.
    if (size == 0)
        fatal_errorf("%s: the sound file is empty", name);
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        // A short file that holds as much of "RIFF" as its length allows is reported as cut off,
        // not foreign: six bytes "RIFF" then two more end early, while "ABCDEF" is not a WAV.
        if (size < 12 && std::memcmp(bytes, "RIFF", size < 4 ? size : 4) == 0)
            fatal_errorf("%s: the sound file ends early, inside its RIFF header", name);
        fatal_errorf("%s: this is not a WAV sound (it does not start with RIFF ... WAVE)", name);
    }
    bool have_format = false;
    // Chunks start after the 12-byte header (RIFF, its size, WAVE); the RIFF size field is not
    // consulted.
    size_t at = 12;
    for (;;) {
        // The length and pad checks below keep at from passing size, so reaching the exact end
        // means the needed chunk never came.
        if (at == size)
            fatal_errorf("%s: the sound file ends before its %s chunk", name, have_format ? "data" : "format (fmt)");
        if (size - at < 8)
            fatal_errorf("%s: the sound file ends early, inside a chunk header at byte %llu", name,
                         (unsigned long long)at);
        const uint8_t* tag = bytes + at;
        const uint32_t length = little_32(bytes + at + 4);
        at += 8;
        const size_t left = size - at;
        if (std::memcmp(tag, "data", 4) == 0) {
            if (!have_format)
                fatal_errorf("%s: the sound's data comes before its format (fmt) chunk", name);
            // Trailing bytes after the data chunk are never looked at, since the function returns
            // here.
            if (length > left)
                fatal_errorf("%s: the sound file ends early: its data should be %u bytes, the file holds %llu",
                             name, length, (unsigned long long)left);
            if (length % 2 != 0)
                fatal_errorf("%s: the sound's data ends in the middle of a sample (%u bytes)", name, length);
            if (length == 0)
                fatal_errorf("%s: the sound holds no samples", name);
            Sound sound;
            // Two bytes per sample: 96000 data bytes give 48000 samples, one second at SOUND_RATE.
            sound.samples.resize(length / 2);
            for (size_t i = 0; i < sound.samples.size(); i++)
                sound.samples[i] = (int16_t)little_16(bytes + at + 2 * i);
            return sound;
        }
        if (length > left)
            fatal_errorf("%s: the sound file ends early, inside the %s chunk at byte %llu", name,
                         std::memcmp(tag, "fmt ", 4) == 0 ? "format (fmt)" : "extra", (unsigned long long)(at - 8));
        // A second fmt chunk is checked again and simply keeps have_format true.
        if (std::memcmp(tag, "fmt ", 4) == 0) {
            check_format(name, bytes + at, length);
            have_format = true;
        }
        // Chunks are padded to an even length.
        at += length;
        // The pad byte is skipped only while bytes remain, so an odd chunk ending the file without
        // its pad leaves at == size and the loop's first test reports the missing chunk.
        if (length % 2 != 0 && at < size)
            at++;
    }
}

Sound read_wav(const char* path)
{
    struct stat status {};
    // stat comes before fopen so that a missing path and a folder each get their own message
    // before any read is tried.
    if (stat(path, &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            fatal_errorf("%s: cannot load the sound: the file does not exist", path);
        fatal_errorf("%s: cannot load the sound: the file cannot be opened (%s)", path, std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode))
        fatal_errorf("%s: cannot load the sound: the file is a folder", path);
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        fatal_errorf("%s: cannot load the sound: the file cannot be opened (%s)", path, std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got = 0;
    // Reads in 64 KiB blocks until fread returns 0; ferror then tells a read failure apart from
    // the end of the file.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        fatal_errorf("%s: cannot load the sound: the file cannot be read", path);
    return parse_wav(path, bytes.data(), bytes.size());
}

std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int channels)
{
    const uint32_t data_size = (uint32_t)(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk, 8
    // for the data header, then the data. 48000 mono samples give 96036, in a file of 96044 bytes.
    put_32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_32(out, 16);
    put_16(out, PCM_FORMAT);
    put_16(out, (uint16_t)channels);
    put_32(out, SOUND_RATE);
    // Rates scale with the channel count: stereo gives 192000 bytes a second and 4 bytes a block.
    put_32(out, (uint32_t)(SOUND_RATE * 2 * channels));
    put_16(out, (uint16_t)(2 * channels));
    put_16(out, 16);
    put_tag(out, "data");
    put_32(out, data_size);
    for (int16_t sample : samples)
        put_16(out, (uint16_t)sample);
    return out;
}

void write_wav(const char* path, const std::vector<int16_t>& samples, int channels)
{
    const std::vector<uint8_t> bytes = encode_wav(samples, channels);
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        fatal_errorf("%s: cannot create (%s)", path, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked as well as fwrite, since buffered bytes may only fail to reach the file
    // when it is closed.
    if (std::fclose(file) != 0 || !written)
        fatal_errorf("%s: write error", path);
}
