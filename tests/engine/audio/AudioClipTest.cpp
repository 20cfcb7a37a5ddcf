/*
 * Builds WAV files byte by byte in memory and checks what the engine makes of them. WavSpec
 * describes a file, consistent or deliberately not, and MakeWav turns it into bytes. The clip
 * tests write those bytes as assets through the World fixture and load them back with Resources,
 * while the header tests hand them straight to ReadWavHeader. The last test needs no file: it
 * creates clips in code, with arguments that must be accepted and arguments that must be refused.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/WavFormat.h"
#include "engine/assets/Resources.h"
#include "engine/testing/World.h"

namespace audiotest {

using engine::AudioClip;
using engine::LogLevel;
using engine::Resources;

// The low byte goes first, as RIFF fields are little-endian whatever the host's byte order: 44100
// (0xAC44) becomes 44 AC 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The defaults describe a valid one-second mono 16-bit PCM file, so a test sets only the fields it
// is about. The deltas change header fields alone; the number of sample bytes written stays the
// honest one.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    uint32_t frames = 44100;
    int blockAlignDelta = 0;     // a lie in the frame size
    int64_t dataSizeDelta = 0;   // a lie in the data chunk size
    int64_t riffSizeDelta = 0;   // a lie in the RIFF size
    bool extraChunk = false;     // an odd-sized chunk before the data
};

std::string MakeWav(const WavSpec& spec) {
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame. The byte rate below is computed from
    // this value, so blockAlignDelta shows in both fields.
    const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bits / 8 + spec.blockAlignDelta);
    const uint32_t dataBytes = spec.frames * spec.channels * (spec.bits / 8);
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, spec.format);
    PutU16(body, spec.channels);
    PutU32(body, spec.rate);
    PutU32(body, spec.rate * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, spec.bits);
    if (spec.extraChunk) {
        body += "LIST";
        // RIFF chunks are padded to an even length and the pad byte is not counted: the size says
        // 3 while 4 bytes follow. A reader that skips just 3 looks for the data chunk one byte too
        // early.
        PutU32(body, 3);
        body += "abc";
        body.push_back('\0');  // pad byte
    }
    body += "data";
    PutU32(body, static_cast<uint32_t>(dataBytes + spec.dataSizeDelta));
    body.append(dataBytes, '\0');
    std::string file = "RIFF";
    // The RIFF size counts what follows its own field, form type included, which is why body
    // starts with WAVE.
    PutU32(file, static_cast<uint32_t>(body.size() + spec.riffSizeDelta));
    return file + body;
}

// Google Test builds a new fixture for each TEST_F, so each has its own World. The absolute error
// counts below rely on a log that starts empty.
class AudioClipTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(AudioClipTest, WavFilesLoadWithTheirLengthRateAndChannels) {
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    stereo.frames = 33075;  // 1.5 s
    stereo.extraChunk = true;
    world.WriteAsset("Sounds/Song.wav", MakeWav(stereo));
    WavSpec bytes;
    bytes.bits = 8;
    bytes.rate = 8000;
    // 2000 frames at 8000 Hz last 0.25 s, the length expected of the click below.
    bytes.frames = 2000;
    world.WriteAsset("Sounds/Click.wav", MakeWav(bytes));

    AudioClip* song = Resources::Load<AudioClip>("Sounds/Song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->name(), "Song");
    EXPECT_EQ(song->path(), "Sounds/Song");
    EXPECT_FLOAT_EQ(song->length(), 1.5f);
    EXPECT_EQ(song->frequency(), 22050);
    EXPECT_EQ(song->channels(), 2);
    EXPECT_EQ(song->samples(), 33075);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Song"), song) << "cached";

    AudioClip* click = Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->length(), 0.25f);
    EXPECT_EQ(click->channels(), 1);

    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Missing"), nullptr);
    // A missing asset gives null without an error line, unlike a file that exists but cannot be
    // used.
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
}

TEST_F(AudioClipTest, MalformedWavFilesAreRejectedWithAnErrorLine) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    WavSpec longData;
    longData.dataSizeDelta = 1000;
    WavSpec longRiff;
    longRiff.riffSizeDelta = 100;
    WavSpec compressed;
    // In WAV files format code 1 is integer PCM and 3 is floating point. The other fields stay
    // consistent, so the code alone must cause the refusal.
    compressed.format = 3;
    WavSpec deep;
    deep.bits = 24;
    WavSpec surround;
    surround.channels = 6;
    WavSpec badAlign;
    // The header then claims 3 bytes per frame where mono 16-bit takes 2.
    badAlign.blockAlignDelta = 1;
    WavSpec noRate;
    noRate.rate = 0;
    const std::string good = MakeWav(WavSpec());
    // Cutting at 30 bytes ends the file inside the fmt chunk, whose 16 bytes run from offset 20 to
    // 36. RiffSizeZero passes its length of 12 explicitly, since a string made from the literal
    // alone would stop at the first zero byte.
    const Case cases[] = {
        {"Truncated", good.substr(0, 30)},
        {"DataLongerThanFile", MakeWav(longData)},
        {"RiffLongerThanFile", MakeWav(longRiff)},
        {"NotPcm", MakeWav(compressed)},
        {"TwentyFourBits", MakeWav(deep)},
        {"SixChannels", MakeWav(surround)},
        {"FrameSizeLie", MakeWav(badAlign)},
        {"NoRate", MakeWav(noRate)},
        {"RiffSizeZero", std::string("RIFF\0\0\0\0WAVE", 12)},
        {"NotRiff", "this is not a sound file at all"},
        {"Empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.WriteAsset(std::string("Bad/") + c.name + ".wav", c.bytes);
        // The log grows over the cases, so the count is taken anew before each load; a bad file
        // must add exactly one error.
        const int errorsBefore = world.logs().Count(LogLevel::Error);
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("Bad/") + c.name), nullptr);
        EXPECT_EQ(world.logs().Count(LogLevel::Error), errorsBefore + 1);
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, std::string(c.name) + ".wav' is not a usable WAV file"));
    }
}

TEST(WavFormatTest, EveryTruncationOfAValidFileIsRejectedSafely) {
    WavSpec spec;
    spec.frames = 16;
    spec.extraChunk = true;
    const std::string good = MakeWav(spec);
    std::string error;
    // The whole file has to parse first, or the loop below would also pass for a reader that
    // refuses everything. It is 88 bytes long, 56 of headers and 32 of samples.
    ASSERT_TRUE(engine::ReadWavHeader(good, error).has_value());
    for (size_t size = 0; size < good.size(); ++size) {
        // A copy of exactly `size` bytes, so a read past it shows under the sanitizers.
        const std::string cut = good.substr(0, size);
        EXPECT_FALSE(engine::ReadWavHeader(cut, error).has_value()) << size;
        EXPECT_FALSE(error.empty());
    }
}

// The RIFF size includes the four bytes of the form type, so 0, 1 and 3 cannot be true even though
// WAVE is present. Subtracting 4 from such a size in unsigned arithmetic would wrap to a huge
// length.
TEST(WavFormatTest, ARiffSizeBelowTheFormTypeIsRefused) {
    for (const char riffSize : {0, 1, 3}) {
        // Exactly the 12 bytes on the heap, so a read past them shows under the sanitizers.
        const std::string header = std::string("RIFF") + std::string{riffSize, 0, 0, 0} + "WAVE";
        // A std::string keeps a terminator and may hold text this short inside the object itself,
        // where a read past the end could go unnoticed.
        const auto bytes = std::make_unique<char[]>(header.size());
        std::copy(header.begin(), header.end(), bytes.get());
        std::string error;
        EXPECT_FALSE(engine::ReadWavHeader(std::string_view(bytes.get(), header.size()), error).has_value());
        EXPECT_EQ(error, "the RIFF size is too small to hold the form type") << int(riffSize);
    }
}

TEST_F(AudioClipTest, ClipsMadeInCode) {
    AudioClip* clip = AudioClip::Create("beep", 0.5f, 48000, 2);
    ASSERT_NE(clip, nullptr);
    // 0.5 s at 48000 Hz is 24000: samples() counts frames, so the second channel does not double
    // it.
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->ToString(), "beep (AudioClip)");
    // A negative length, a zero rate and three channels are each refused with null and one error
    // line, which makes up the 3 counted below.
    EXPECT_EQ(AudioClip::Create("bad", -1.0f), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 1.0f, 0), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 1.0f, 44100, 3), nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 3);
}

} // namespace audiotest
