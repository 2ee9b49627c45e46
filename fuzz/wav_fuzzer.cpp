// libFuzzer target for the WAV reader. Any input either reads or ends in
// fatal_error with a message naming the file; a crash, a sanitizer report or
// a sound that is not the file's own samples is a fault.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/wav_format.h"
#include "fatal_error_throws.h"

namespace {

const char* const NAME = "fuzz.wav";

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sound sound;
    try {
        sound = parse_wav(NAME, data, size);
    } catch (const FatalError& error) {
        check(error.message.compare(0, std::strlen(NAME) + 2, std::string(NAME) + ": ") == 0);
        check(error.message.size() > std::strlen(NAME) + 2);
        return 0;
    }
    // The samples are a run of the file's bytes, little-endian, and written
    // out again they read back the same.
    check(!sound.samples.empty());
    check(sound.samples.size() * 2 <= size);
    const std::vector<uint8_t> bytes = encode_wav(sound.samples, 1);
    const uint8_t* samples = bytes.data() + 44;
    bool found = false;
    for (size_t at = 0; !found && at + sound.samples.size() * 2 <= size; at++)
        found = std::memcmp(data + at, samples, sound.samples.size() * 2) == 0;
    check(found);
    try {
        check(parse_wav("re-encoded", bytes.data(), bytes.size()).samples == sound.samples);
    } catch (const FatalError&) {
        check(false);
    }
    return 0;
}
