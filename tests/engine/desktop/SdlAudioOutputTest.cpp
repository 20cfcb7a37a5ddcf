/*
 * Plays a generated tone through the SDL audio output and checks the mixed level, then checks what
 * is left behind when no device can be opened. In the first test the main thread hands over voices
 * with Render while mixing goes on elsewhere, so the result is awaited against a clock and not
 * after a fixed number of calls.
 */
#include "engine/desktop/SdlAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/testing/World.h"
#include "tests/engine/desktop/DesktopTestSupport.h"

namespace desktoptest {

// A clip of a steady tone, its samples made here.
engine::AudioClip* ToneClip() {
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->frequency = 48000;
    samples->frames = 48000;
    // The peak of 16000 in a 16-bit range is 16000 / 32768, about 0.488, which is the level the
    // playing test expects to read back.
    for (int i = 0; i < 48000; ++i)
        samples->data.push_back(static_cast<int16_t>(16000 * std::sin(2.0 * 3.14159265 * 440.0 * i / 48000)));
    engine::AudioClip* clip = engine::AudioClip::Create("tone", 1.0f, 48000);
    clip->SetSampleData(samples);
    return clip;
}

// The device thread mixes while the main thread hands voices over.
TEST(SdlAudioOutputConcurrency, TheDummyDeviceOpensAndPlaysWhatItIsHanded) {
    engine::testing::World world;
    UseDummyDrivers();
    auto output = engine::SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    engine::AudioClip* clip = ToneClip();
    std::vector<engine::AudioVoice> voices(1);
    voices[0].clip = clip;
    voices[0].key = 7;
    voices[0].loop = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    float peak = 0.0f;
    // Stops as soon as the peak passes 0.4, so the five seconds are a limit for a slow machine and
    // not the usual running time.
    while (std::chrono::steady_clock::now() < until && peak < 0.4f) {
        output->Render(voices, 1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        peak = std::max(peak, output->lastPeak());
    }
    EXPECT_GT(output->framesMixed(), 0);
    EXPECT_NEAR(peak, 16000.0f / 32768.0f, 0.02f);
    // The voice is handed over as a copy: the engine's objects may go at once.
    voices.clear();
    output->Render(voices, 1.0 / 60.0);
    engine::Object::DestroyImmediate(clip);
    // Leaves the device running for a while after the clip is gone, so that a late use of its
    // samples would happen inside this test.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(SdlAudioOutput, ADeviceThatFailsLeavesTheSilentOutputAndOneWarning) {
    engine::testing::World world;
    // The last argument makes setenv replace a value that is already set.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto output = engine::SdlAudioOutput::Open();
    UseDummyDrivers();
    EXPECT_EQ(output, nullptr);
    EXPECT_FALSE(engine::AudioOutput::IsSet());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, "no sound"));
}

} // namespace desktoptest
