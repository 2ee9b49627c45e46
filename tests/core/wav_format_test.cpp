// The WAV reader: the files it takes and what it makes of them, and every way
// a sound file can be refused, each ending with the file's name and the
// problem in a player's words; one table each.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/wav_format.h"
#include "support/case_names.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Six samples give 12 data bytes. Zero, both ones and both 16-bit extremes check sign and byte
// order at the limits when read back.
const std::vector<int16_t> SAMPLES = {0, 1, -1, 32767, -32768, 1234};

// The generator's file for SAMPLES, and pieces to build others from.
Bytes good()
{
    // The second argument is the channel count, as the header test shows. So this is a mono file:
    // a 44-byte header then 12 sample bytes, 56 bytes in all.
    return encode_wav(SAMPLES, 1);
}

// Writes the tag, the body's size as four little-endian bytes, then the body. An odd body gets a
// zero pad byte that the size does not count: chunk("junk", Bytes(3, 7)) is 12 bytes with size 3.
Bytes chunk(const char* tag, const Bytes& body)
{
    Bytes out(tag, tag + 4);
    const uint32_t n = (uint32_t)body.size();
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)(n >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        out.push_back(0);
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The RIFF size stays zero, yet the accepted files built on it still parse, so the reader does not
// rely on that field.
const Bytes RIFF_WAVE = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};

// The format chunk's body, or its first `size` bytes.
Bytes fmt_body(size_t size = 16)
{
    // The format body starts at byte 20, after the 12-byte RIFF header and the chunk's 8-byte
    // header. A size below 16 cuts it short, as the short-format case needs.
    const Bytes file = good();
    return Bytes(file.begin() + 20, file.begin() + 20 + (std::ptrdiff_t)size);
}

Bytes data_chunk()
{
    // The data chunk, its 8-byte header included, starts at 36 = 12 + 8 + 16 and runs to the end.
    const Bytes file = good();
    return Bytes(file.begin() + 36, file.end());
}

// The good file with the 16-bit field at `offset` (within the whole file)
// replaced, or the 32-bit one with `wide`.
Bytes with_field(size_t offset, uint32_t value, bool wide = false)
{
    // The value is written little-endian over two bytes, or four when wide. For example,
    // with_field(RATE, 44100, true) rewrites bytes 24 to 27.
    Bytes file = good();
    for (int i = 0; i < (wide ? 4 : 2); i++)
        file[offset + (size_t)i] = (uint8_t)(value >> (8 * i));
    return file;
}

Bytes cut(size_t size)
{
    Bytes file = good();
    // Keeps only the first `size` bytes. cut(47) keeps the 44-byte header and 3 of the 12 sample
    // bytes, hence "the file holds 3".
    file.resize(size);
    return file;
}

struct GoodCase {
    const char* what;
    Bytes bytes;
};

TEST(WavFormat, ReadsThePcmSamplesOfEveryAcceptedLayout)
{
    // Each layout must yield exactly SAMPLES. Chunks before, between or after the needed ones are
    // skipped, and a format chunk longer than 16 bytes is accepted.
    const GoodCase cases[] = {
        {"the generator's own file", good()},
        {"a LIST chunk before the format", cat({RIFF_WAVE, chunk("LIST", Bytes(10, 'x')), chunk("fmt ", fmt_body()), data_chunk()})},
        {"an odd-sized chunk and its pad byte between format and data",
         cat({RIFF_WAVE, chunk("fmt ", fmt_body()), chunk("junk", Bytes(3, 7)), data_chunk()})},
        {"a format chunk longer than 16 bytes", cat({RIFF_WAVE, chunk("fmt ", cat({fmt_body(), Bytes{0, 0}})), data_chunk()})},
        {"bytes after the data", cat({good(), chunk("LIST", Bytes(4, 1)), Bytes{9}})},
    };
    for (const GoodCase& c : cases) {
        const Sound sound = parse_wav("test.wav", c.bytes.data(), c.bytes.size());
        EXPECT_EQ(sound.samples, SAMPLES) << c.what;
    }
}

TEST(WavFormat, WritesTheStandardHeader)
{
    const Bytes file = encode_wav({1, 2, 3, 4}, 2);
    // Four 16-bit samples make 8 data bytes after the 44-byte header.
    ASSERT_EQ(file.size(), 44u + 8u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // This is the low byte of the RIFF size: 36 header bytes after the size field, plus 8 data
    // bytes, is 44.
    EXPECT_EQ(file[4], 44u);             // 36 + data
    EXPECT_EQ(file[22], 2u);             // channels
    // Two channels of two bytes give SOUND_RATE * 4. Only the low three bytes are compared, which
    // hold 192000 at the 48000 rate the refusals name.
    EXPECT_EQ(file[28] | file[29] << 8 | file[30] << 16, SOUND_RATE * 4);  // bytes a second
    EXPECT_EQ(file[32], 4u);             // bytes a frame
    EXPECT_EQ(file[40], 8u);             // data bytes
}

struct BadCase {
    const char* what;
    Bytes bytes;
    // Every message is matched after the file name, so the name always leads what goes to standard
    // error.
    const char* message;  // regular expression after "test.wav: "
};

class BadWav : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWav, EndsNamingTheFileAndTheProblem)
{
    const BadCase& c = GetParam();
    // Each bad file must end the process with exit code 1. EXPECT_EXIT runs it in a child process
    // and matches the regular expression against standard error.
    EXPECT_EXIT(parse_wav("test.wav", c.bytes.data(), c.bytes.size()), ::testing::ExitedWithCode(1),
                std::string("^test\\.wav: .*") + c.message);
}

// Offsets in the generator's 44-byte header.
constexpr size_t FORMAT_TAG = 20, CHANNELS = 22, RATE = 24, BYTE_RATE = 28, BLOCK_ALIGN = 32, BITS = 34, DATA_SIZE = 40;

// Truncations are placed inside each header field in turn. The byte named in a message is where
// the chunk starts (12 for the format, 36 for the data), not where the file was cut. Chunk sizes
// that overrun the file, odd data, empty data, a wrong order and each refused format field are
// also covered.
INSTANTIATE_TEST_SUITE_P(
    WavFormat, BadWav,
    ::testing::Values(
        BadCase{"empty", Bytes(), "the sound file is empty"},
        BadCase{"not a WAV", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "this is not a WAV sound"},
        BadCase{"RIFF but not WAVE", cat({Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, data_chunk()}),
                "this is not a WAV sound"},
        BadCase{"cut in the RIFF tag", cut(2), "the sound file ends early, inside its RIFF header"},
        BadCase{"cut in the RIFF size", cut(6), "the sound file ends early, inside its RIFF header"},
        BadCase{"cut in the WAVE tag", cut(10), "the sound file ends early, inside its RIFF header"},
        BadCase{"cut after the WAVE tag", cut(12), "the sound file ends before its format \\(fmt\\) chunk"},
        BadCase{"cut in the format chunk's tag", cut(14), "ends early, inside a chunk header at byte 12"},
        BadCase{"cut in the format chunk's size", cut(18), "ends early, inside a chunk header at byte 12"},
        BadCase{"cut in the format tag", cut(21), "ends early, inside the format \\(fmt\\) chunk at byte 12"},
        BadCase{"cut in the channel count", cut(23), "inside the format \\(fmt\\) chunk"},
        BadCase{"cut in the rate", cut(26), "inside the format \\(fmt\\) chunk"},
        BadCase{"cut in the byte rate", cut(30), "inside the format \\(fmt\\) chunk"},
        BadCase{"cut in the block size", cut(33), "inside the format \\(fmt\\) chunk"},
        BadCase{"cut in the sample size", cut(35), "inside the format \\(fmt\\) chunk"},
        BadCase{"cut after the format", cut(36), "the sound file ends before its data chunk"},
        BadCase{"cut in the data chunk's tag", cut(38), "ends early, inside a chunk header at byte 36"},
        BadCase{"cut in the data chunk's size", cut(42), "ends early, inside a chunk header at byte 36"},
        BadCase{"cut in the samples", cut(47), "ends early: its data should be 12 bytes, the file holds 3"},
        BadCase{"data longer than the file", with_field(DATA_SIZE, 1000000, true),
                "ends early: its data should be 1000000 bytes, the file holds 12"},
        BadCase{"half a sample", cat({RIFF_WAVE, chunk("fmt ", fmt_body()), Bytes{'d', 'a', 't', 'a', 3, 0, 0, 0, 1, 2, 3}}),
                "the sound's data ends in the middle of a sample \\(3 bytes\\)"},
        BadCase{"no samples", cat({RIFF_WAVE, chunk("fmt ", fmt_body()), chunk("data", Bytes())}), "the sound holds no samples"},
        BadCase{"data before the format", cat({RIFF_WAVE, data_chunk(), chunk("fmt ", fmt_body())}),
                "the sound's data comes before its format \\(fmt\\) chunk"},
        BadCase{"an extra chunk longer than the file", cat({RIFF_WAVE, chunk("fmt ", fmt_body()), Bytes{'L', 'I', 'S', 'T', 200, 0, 0, 0, 1}}),
                "ends early, inside the extra chunk at byte 36"},
        BadCase{"a short format chunk", cat({RIFF_WAVE, chunk("fmt ", fmt_body(14)), data_chunk()}),
                "the sound's format chunk is too short \\(14 bytes, needs 16\\)"},
        BadCase{"compressed (ADPCM)", with_field(FORMAT_TAG, 2), "the sound is compressed \\(WAV format 2\\)"},
        BadCase{"floating point", with_field(FORMAT_TAG, 3), "the sound is compressed \\(WAV format 3\\)"},
        BadCase{"extensible", with_field(FORMAT_TAG, 0xFFFE), "the sound is stored in the extensible WAV format"},
        BadCase{"stereo", with_field(CHANNELS, 2), "the sound has 2 channels; the game's sounds are mono"},
        BadCase{"8-bit", with_field(BITS, 8), "the sound has 8-bit samples; the game's sounds are 16-bit"},
        BadCase{"another rate", with_field(RATE, 44100, true),
                "the sound is at 44100 samples a second; the game's sounds are all at 48000"},
        BadCase{"a wrong byte rate", with_field(BYTE_RATE, 44100, true), "the sound's format chunk contradicts itself"},
        BadCase{"a wrong block size", with_field(BLOCK_ALIGN, 4), "the sound's format chunk contradicts itself"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return case_name(info.param.what); });

// A missing path and a folder are refused before any parsing, each with its own reason after the
// path.
TEST(WavFormat, FilesThatCannotBeReadEndNamingThem)
{
    EXPECT_EXIT(read_wav("no/such/sound.wav"), ::testing::ExitedWithCode(1),
                "^no/such/sound\\.wav: cannot load the sound: the file does not exist");
    EXPECT_EXIT(read_wav("."), ::testing::ExitedWithCode(1), "^\\.: cannot load the sound: the file is a folder");
}

}  // namespace
