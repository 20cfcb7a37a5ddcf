// What the mixer makes of the engine's sources, heard through the WAV file
// output: the file is the test's ear.
#include "engine/audio/WavFileAudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFormat.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

namespace audiotest {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

// The tone files and the output share this rate, so at pitch 1 one clip frame falls on one output
// frame and the measurements need no allowance for resampling.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A mono 16-bit WAV: `seconds` of each listed tone in turn.
struct Tone {
    double hertz = 440.0;
    double seconds = 1.0;
    // A fraction of full scale: 0.5 gives samples up to about 16384.
    double amplitude = 0.5;
};

// Writes the lowest `bytes` bytes of v, low byte first, and drops the rest. The callers pass 2 or
// 4, which keeps the shift below the 32 bits of v.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The header of a 16-bit PCM file at kRate whose data chunk holds `dataBytes`.
std::string WavHeader(uint16_t channels, size_t dataBytes) {
    std::string wav = "RIFF";
    // Besides the samples, 36 bytes follow this field: 4 of form type, 24 of the fmt chunk and 8
    // of the data chunk's header.
    Put(wav, static_cast<uint32_t>(36 + dataBytes), 4);
    wav += "WAVEfmt ";
    Put(wav, 16, 4);
    Put(wav, 1, 2);
    Put(wav, channels, 2);
    Put(wav, kRate, 4);
    Put(wav, kRate * 2 * channels, 4);
    Put(wav, 2 * channels, 2);
    Put(wav, 16, 2);
    wav += "data";
    Put(wav, static_cast<uint32_t>(dataBytes), 4);
    return wav;
}

std::string ToneWav(const std::vector<Tone>& tones) {
    std::string data;
    for (const Tone& tone : tones) {
        // Rounded, since a product such as 0.1 * 44100 need not come out whole in floating point.
        // The frame index restarts with each tone, so every tone begins at phase zero.
        const auto frames = static_cast<int>(std::lround(tone.seconds * kRate));
        for (int i = 0; i < frames; ++i) {
            const double value = tone.amplitude * std::sin(2.0 * kPi * tone.hertz * i / kRate);
            // The cast to uint16_t keeps the sample's two's complement bits, so -1 is written as
            // FF FF.
            Put(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))), 2);
        }
    }
    return WavHeader(1, data.size()) + data;
}

// The left channel of a written file, in -1..1.
std::vector<float> ReadLeft(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    std::string error;
    const auto info = engine::ReadWavHeader(bytes, error);
    // ASSERT_TRUE needs a function that returns void, so a failed expectation is followed by an
    // explicit return of no samples.
    EXPECT_TRUE(info) << error;
    if (!info) return {};
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frequency, kRate);
    const std::vector<int16_t> samples = engine::DecodeWavSamples(bytes, *info);
    std::vector<float> left;
    // Samples are interleaved left, right. Dividing by 32767 makes positive full scale exactly 1,
    // the value the clamping test compares with.
    for (size_t i = 0; i < samples.size(); i += 2) left.push_back(samples[i] / 32767.0f);
    return left;
}

// Rising zero crossings per second over [from, to) seconds.
double Frequency(const std::vector<float>& s, double from, double to) {
    const auto a = static_cast<size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<size_t>(to * kRate));
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = a + 1; i < b; ++i) {
        // Counting only the way up gives one crossing per period, and a run of exact zeros is not
        // counted again.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 whole periods, so a period cut off at either edge of the window
    // does not skew the result. Eleven crossings spread over 1000 frames give 10 * 44100 / 1000 =
    // 441 Hz; fewer than two, as in silence, give 0.
    return crossings > 1 ? (crossings - 1) * double(kRate) / double(last - first) : 0.0;
}

// The largest absolute sample over [from, to) seconds. A window past the end of the recording
// gives 0, the same as silence.
float Peak(const std::vector<float>& s, double from, double to) {
    float peak = 0.0f;
    for (size_t i = static_cast<size_t>(from * kRate); i < std::min(s.size(), size_t(to * kRate)); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Takes frame numbers, where Peak and Frequency take seconds. A click shows as a step well above
// the steepest slope of the tone itself. The loop starts at frame 1 at the earliest, as each frame
// is compared with the one before.
float LargestStep(const std::vector<float>& s, size_t from, size_t to) {
    float step = 0.0f;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(s.size(), to); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

// Routes the engine's audio into a WAV file for the length of a test. A test makes sources with
// Source, steps the world, and then calls Heard to finish the file and read it back.
class AudioMixTest : public ::testing::Test {
protected:
    AudioMixTest() {
        output = std::make_shared<engine::WavFileAudioOutput>(path, kRate);
        engine::AudioOutput::Set(output);
    }

    AudioSource* Source(const std::string& asset, const std::vector<Tone>& tones, bool loop = false) {
        world.WriteAsset("Sounds/" + asset + ".wav", ToneWav(tones));
        auto* clip = engine::Resources::Load<AudioClip>("Sounds/" + asset);
        EXPECT_NE(clip, nullptr);
        auto* source = engine::GameObject::Create(asset)->AddComponent<AudioSource>();
        // With play on awake off, the test alone decides at which frame the sound begins.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        source->SetLoop(loop);
        return source;
    }

    std::vector<float> Heard() {
        EXPECT_TRUE(output->Finish());
        return ReadLeft(path);
    }

    // The order of these members matters: path is built from world, and the constructor hands path
    // to output, so world has to be declared first.
    engine::testing::World world;
    std::string path = world.tempPath() + "/heard.wav";
    std::shared_ptr<engine::WavFileAudioOutput> output;
};

TEST_F(AudioMixTest, PitchAndVolumeShapeTheTone) {
    struct Case {
        float pitch;
        float volume;
        double hertz;
        float peak;
        bool loop = false;
    };
    // A negative pitch plays backwards: from the end of a looping clip.
    for (const Case c : {Case{1.0f, 1.0f, 440.0, 0.5f}, Case{1.5f, 1.0f, 660.0, 0.5f}, Case{1.0f, 0.5f, 440.0, 0.25f},
                         Case{-1.0f, 1.0f, 440.0, 0.5f, true}}) {
        SCOPED_TRACE(c.pitch);
        SCOPED_TRACE(c.volume);
        // Each case records to its own file, named after its pitch and volume, so its times count
        // from zero and nothing of an earlier case is read.
        path = world.tempPath() + "/heard_" + std::to_string(c.pitch) + "_" + std::to_string(c.volume) + ".wav";
        output = std::make_shared<engine::WavFileAudioOutput>(path, kRate);
        engine::AudioOutput::Set(output);
        AudioSource* source = Source("tone", {Tone{440.0, 2.0, 0.5}}, c.loop);
        source->SetPitch(c.pitch);
        source->SetVolume(c.volume);
        source->Play();
        // Thirty steps of 1/60 s make half a second, which is 22050 output frames.
        world.Step(30);
        source->Stop();
        const std::vector<float> heard = Heard();
        EXPECT_NEAR(heard.size(), kRate / 2, 1.0) << "one output frame per frame of real time";
        EXPECT_NEAR(Frequency(heard, 0.0, 0.5), c.hertz, c.hertz * 0.01);
        EXPECT_NEAR(Peak(heard, 0.01, 0.5), c.peak, 0.01);
        // The world lives on through all the cases, so this one's object is switched off before
        // the next begins.
        source->gameObject()->SetActive(false);
    }
}

TEST_F(AudioMixTest, TheListenersPauseSilencesWhileATimeScaleOfZeroDoesNot) {
    AudioSource* source = Source("tone", {Tone{440.0, 3.0, 0.5}});
    source->Play();
    // The first half second runs with the time scale at zero alone and the second adds the
    // listener's pause, so the two windows measured below tell the effects apart.
    world.SetTimeScale(0.0f);
    world.Step(30);
    AudioListener::SetPause(true);
    world.Step(30);
    const std::vector<float> heard = Heard();
    EXPECT_NEAR(Peak(heard, 0.0, 0.5), 0.5f, 0.01) << "the time scale does not pause audio";
    // The window opens 10 ms after the pause, leaving room for the fade, because the silence is
    // compared exactly.
    EXPECT_EQ(Peak(heard, 0.51, 1.0), 0.0f) << "the listener's pause does, after a short fade";
}

TEST_F(AudioMixTest, ALoopWrapsWithNoStepLargerThanTheTonesOwn) {
    // 0.1 s holds a whole number of 440 Hz periods, so the loop point is seamless in the clip.
    AudioSource* source = Source("loop", {Tone{440.0, 0.1, 0.8}}, true);
    source->Play();
    world.Step(30);
    const std::vector<float> heard = Heard();
    // A sine of amplitude A climbs at most A * 2 * pi * f / rate per frame, here about 0.050. The
    // 5 percent added below leaves room for rounding to 16 bits.
    const float toneStep = float(0.8 * 2.0 * kPi * 440.0 / kRate);
    EXPECT_LE(LargestStep(heard, 0, heard.size() - 1), toneStep * 1.05f);
    EXPECT_NEAR(Peak(heard, 0.3, 0.5), 0.8f, 0.01) << "still playing after five wraps";
}

TEST_F(AudioMixTest, TwoVoicesSumAndTheSumIsClamped) {
    // Both voices start together with the same tone, so their crests coincide and 0.3 + 0.3 gives
    // the peak of 0.6 expected in the first quarter second.
    AudioSource* a = Source("a", {Tone{440.0, 1.0, 0.3}});
    AudioSource* b = Source("b", {Tone{440.0, 1.0, 0.3}});
    a->Play();
    b->Play();
    world.Step(15);
    a->SetVolume(1.0f);
    // This joins at 0.25 s, after 110 whole periods of 440 Hz, and so in phase with the other two:
    // 0.3 + 0.3 + 0.9 = 1.5.
    AudioSource* loud = Source("loud", {Tone{440.0, 1.0, 0.9}});
    loud->Play();
    world.Step(15);
    const std::vector<float> heard = Heard();
    EXPECT_NEAR(Peak(heard, 0.0, 0.25), 0.6f, 0.01);
    EXPECT_FLOAT_EQ(Peak(heard, 0.3, 0.5), 1.0f) << "1.5 of full scale is clamped";
}

TEST_F(AudioMixTest, ASourceMovedAheadIsHeardFromThere) {
    // The two halves differ in frequency, so what is heard tells which part of the clip is
    // playing. Without the seek, the 0.75 s recorded would hold 440 Hz throughout.
    AudioSource* source = Source("song", {Tone{440.0, 2.0, 0.5}, Tone{880.0, 2.0, 0.5}});
    source->Play();
    world.Step(15);
    source->SetTime(2.0f);
    world.Step(30);
    const std::vector<float> heard = Heard();
    EXPECT_NEAR(Frequency(heard, 0.0, 0.25), 440.0, 4.4);
    EXPECT_NEAR(Frequency(heard, 0.3, 0.75), 880.0, 8.8);
}

TEST_F(AudioMixTest, AStoppedSourceFadesOutInFiveMillisecondsWithNoClick) {
    AudioSource* source = Source("tone", {Tone{440.0, 2.0, 0.8}});
    source->Play();
    world.Step(15);
    source->Stop();
    world.Step(15);
    const std::vector<float> heard = Heard();
    // Fifteen steps of 1/60 s put the stop at output frame 11025. The fade comes to 220.5 frames,
    // cut to 220, and the two extra frames below absorb the rounding before exact silence is
    // required.
    const size_t stopAt = kRate / 4;
    const auto fade = static_cast<size_t>(0.005 * kRate);
    // This window is the first half of the fade. Its 2.5 ms are a little longer than one 440 Hz
    // period, so it is sure to contain a crest.
    EXPECT_GT(Peak(heard, 0.25, 0.2525), 0.2f) << "still sounding just after the stop";
    EXPECT_EQ(Peak(heard, double(stopAt + fade + 2) / kRate, 0.5), 0.0f);
    const float toneStep = float(0.8 * 2.0 * kPi * 440.0 / kRate);
    // The range takes in both ends of the fade, the two places where a sudden change of gain would
    // leave a step.
    EXPECT_LE(LargestStep(heard, stopAt - 10, stopAt + fade + 10), toneStep * 1.05f);
}

TEST_F(AudioMixTest, AClipMadeInCodeOrTooLargeToKeepMixesAsSilence) {
    auto* source = engine::GameObject::Create("made")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip::Create("generated", 1.0f));
    // A clip from Create has a length but no samples, so the source can run through it with
    // nothing to mix.
    ASSERT_EQ(source->clip()->sampleData(), nullptr);
    source->Play();

    // Just over the cap: 16-bit stereo frames of silence, a valid file.
    const size_t frames = AudioClip::kMaxSampleBytes / 4 + 1;
    std::string huge = WavHeader(2, frames * 4);
    huge.resize(huge.size() + frames * 4, '\0');
    world.WriteAsset("Sounds/huge.wav", huge);
    auto* big = engine::Resources::Load<AudioClip>("Sounds/huge");
    ASSERT_NE(big, nullptr) << "the clip still loads and keeps its timing";
    // The frame count survives although the samples are not kept, so the clip's length stays
    // right.
    EXPECT_EQ(big->samples(), int64_t(frames));
    EXPECT_EQ(big->sampleData(), nullptr);
    EXPECT_EQ(world.logs().CountContaining("MiB of samples"), 1);

    world.Step(10);
    EXPECT_TRUE(source->isPlaying());
    const std::vector<float> heard = Heard();
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(Peak(heard, 0.0, 1.0), 0.0f);
}

TEST_F(AudioMixTest, BeyondSixtyFourVoicesTheQuietestAreLeftOutWithOneWarning) {
    world.WriteAsset("Sounds/hum.wav", ToneWav({Tone{440.0, 1.0, 0.5}}));
    auto* clip = engine::Resources::Load<AudioClip>("Sounds/hum");
    for (int i = 0; i < 70; ++i) {
        auto* source = engine::GameObject::Create("voice")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        // The loud voice alone peaks at about 0.5. The 63 quiet ones that fit beside it add up to
        // 63 * 0.001 * 0.5 = 0.0315, in phase, which lifts the sum above the 0.5 tested below.
        source->SetVolume(i == 69 ? 1.0f : 0.001f);
        source->Play();
    }
    world.Step(10);
    const std::vector<float> heard = Heard();
    EXPECT_GT(Peak(heard, 0.05, 0.15), 0.5f) << "the loudest voice, listed last, is heard";
    // All ten steps are over the limit, so a count of one shows that the warning is not repeated
    // each frame.
    EXPECT_EQ(world.logs().CountContaining("more than 64 voices"), 1);
}

TEST_F(AudioMixTest, OneShotsAreHeardOverTheClip) {
    AudioSource* source = Source("tone", {Tone{440.0, 2.0, 0.3}});
    world.WriteAsset("Sounds/blip.wav", ToneWav({Tone{880.0, 0.1, 0.3}}));
    source->Play();
    // Six steps put the one-shot at 0.1 s, and its clip of 0.1 s ends at 0.2 s. The three windows
    // below lie before, inside and after it.
    world.Step(6);
    source->PlayOneShot(engine::Resources::Load<AudioClip>("Sounds/blip"));
    world.Step(18);
    const std::vector<float> heard = Heard();
    EXPECT_NEAR(Peak(heard, 0.0, 0.1), 0.3f, 0.01);
    // The crests of 440 and 880 Hz do not coincide, so the sum peaks near 0.53 rather than at 0.6;
    // the bound of 0.45 is still out of reach for either tone alone.
    EXPECT_GT(Peak(heard, 0.12, 0.2), 0.45f) << "the one-shot adds to the clip";
    EXPECT_NEAR(Peak(heard, 0.25, 0.4), 0.3f, 0.01) << "and ends with its clip";
}

} // namespace audiotest
