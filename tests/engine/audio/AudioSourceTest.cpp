/*
 * Checks how a source keeps its playing position and state while the world steps through frames of
 * 1/60 s. The sources play clips made in code, so the tests read time(), isPlaying() and the log
 * instead of listening to sound. The usual pattern is to set up a source, start it, step a known
 * number of frames and compare the position with the real time that has passed. RecordingOutput
 * captures the voices handed to the audio output, and PositionProbe reads the position from inside
 * a frame's Update.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

namespace audiotest {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::LogLevel;

// 60 frames of 1/60 s are one second of real time (to the nanosecond ticks).
constexpr float kTolerance = 1e-4f;

class AudioSourceTest : public ::testing::Test {
protected:
    // Gives a stopped source on an object of its own. Play on awake is turned off so that position
    // zero belongs to the moment the test calls Play.
    AudioSource* MakeSource(float clipSeconds, bool loop = false) {
        GameObject* go = GameObject::Create("Speaker");
        AudioSource* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(AudioClip::Create("song", clipSeconds));
        source->SetLoop(loop);
        return source;
    }
    engine::testing::World world;
};

TEST_F(AudioSourceTest, PlaysOnTheRealClockWhileTheTimeScaleIsZero) {
    AudioSource* source = MakeSource(10.0f);
    world.SetTimeScale(0.0f);
    source->Play();
    world.Step(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, kTolerance);
    // One second of the clip is 44100 frames, and the count has to be exact where the time in
    // seconds has a tolerance.
    EXPECT_EQ(source->timeSamples(), 44100);
}

TEST_F(AudioSourceTest, ListenerPauseAndSourcePauseHoldThePosition) {
    // Half a second is played before, between and after the two pauses, giving 0.5, 1.0 and 1.5 s.
    // The pauses differ in isPlaying(): it stays true under the listener's pause and turns false
    // under the source's own.
    AudioSource* source = MakeSource(10.0f);
    source->Play();
    world.Step(30);
    AudioListener::SetPause(true);
    world.Step(60);
    EXPECT_NEAR(source->time(), 0.5f, kTolerance);
    EXPECT_TRUE(source->isPlaying()) << "the global pause does not stop a source";
    AudioListener::SetPause(false);
    world.Step(30);
    EXPECT_NEAR(source->time(), 1.0f, kTolerance);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.Step(60);
    EXPECT_NEAR(source->time(), 1.0f, kTolerance);
    source->UnPause();
    world.Step(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5f, kTolerance);
}

TEST_F(AudioSourceTest, PitchScalesTheRate) {
    AudioSource* source = MakeSource(10.0f);
    source->SetPitch(2.0f);
    source->Play();
    world.Step(30);
    EXPECT_NEAR(source->time(), 1.0f, kTolerance);
    // The new pitch counts from here on only: 1.0 s already played plus 60 frames at half speed
    // give 1.5 s. Applying it to all the 1.5 s of real time would give 0.75 s.
    source->SetPitch(0.5f);
    world.Step(60);
    EXPECT_NEAR(source->time(), 1.5f, kTolerance);
}

TEST_F(AudioSourceTest, ClipEndStopsOrWraps) {
    AudioSource* once = MakeSource(0.5f);
    AudioSource* looping = MakeSource(0.5f, true);
    once->Play();
    looping->Play();
    // The clip lasts 30 frames. It is checked after 29 and after 31, since at 30 the rounding of
    // the frame time could decide the outcome.
    world.Step(29);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 29.0f / 60.0f, kTolerance);
    world.Step(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f) << "an ended source rewinds";
    // That makes 45 frames, or 0.75 s, which is 0.25 s into the second pass of the 0.5 s loop.
    world.Step(14);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.25f, kTolerance);

    // An ended source plays again from its start.
    once->Play();
    world.Step(6);
    EXPECT_NEAR(once->time(), 0.1f, kTolerance);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsOnTheRealClock) {
    AudioSource* source = MakeSource(10.0f);
    world.SetTimeScale(0.0f);
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled source counts as playing";
    // 29 frames are about 0.483 s, just short of the delay. After 60 frames the wait has used 0.5
    // s and the clip has played for the other 0.5 s.
    world.Step(29);
    EXPECT_EQ(source->time(), 0.0f);
    world.Step(31);
    EXPECT_NEAR(source->time(), 0.5f, kTolerance);

    // A scheduled start waits for its moment of the real clock.
    AudioSource* scheduled = MakeSource(10.0f);
    // PlayScheduled takes a moment on the real clock, not a delay, so the wait is added to the
    // present time. Of the 0.5 s stepped below, half is spent waiting.
    scheduled->PlayScheduled(engine::Time::realtimeSinceStartupAsDouble() + 0.25);
    world.Step(30);
    EXPECT_NEAR(scheduled->time(), 0.25f, kTolerance);
}

TEST_F(AudioSourceTest, WaitsBeyondAYearAreClampedNotStartedAtOnce) {
    AudioSource* delayed = MakeSource(10.0f);
    // 1e12 s counted in nanoseconds is 1e21, beyond the 9.2e18 or so that a signed 64-bit count
    // can hold. Converted without a clamp, such a wait could end up as a start in the past.
    delayed->PlayDelayed(1e12f);
    AudioSource* scheduled = MakeSource(10.0f);
    scheduled->PlayScheduled(engine::Time::realtimeSinceStartupAsDouble() + 1e12);
    world.Step(30);
    EXPECT_TRUE(delayed->isPlaying());
    EXPECT_EQ(delayed->time(), 0.0f) << "still waiting";
    EXPECT_TRUE(scheduled->isPlaying());
    EXPECT_EQ(scheduled->time(), 0.0f) << "still waiting";
}

TEST_F(AudioSourceTest, TimeSeeksAndTheNextPlayStartsThere) {
    AudioSource* source = MakeSource(10.0f);
    // A seek on a stopped source is kept, and Play starts from it: 3.25 s is frame 3.25 * 44100 =
    // 143325, and one second of play leads to 4.25 s.
    source->SetTime(3.25f);
    EXPECT_FLOAT_EQ(source->time(), 3.25f);
    EXPECT_EQ(source->timeSamples(), 143325);
    source->Play();
    world.Step(60);
    EXPECT_NEAR(source->time(), 4.25f, kTolerance);

    // A seek while playing moves the playing position.
    source->SetTime(8.0f);
    world.Step(30);
    EXPECT_NEAR(source->time(), 8.5f, kTolerance);

    source->SetTimeSamples(44100);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
    source->SetTime(-1.0f);
    EXPECT_EQ(source->time(), 0.0f);
    // Past either end the seek goes to the nearest limit, here the clip's length of 10 s. The
    // source is then at its end, and the next step stops it.
    source->SetTime(99.0f);
    EXPECT_FLOAT_EQ(source->time(), 10.0f) << "a seek stays inside the clip";
    world.Step(1);
    EXPECT_FALSE(source->isPlaying()) << "a seek to the end ends the clip";

    // Play on a playing source restarts it.
    source->Play();
    world.Step(30);
    // The position is 0.5 s by now. The second Play takes it back to 0 at once, without waiting
    // for a step.
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DeactivationDisablingAndDestroyingStopIt) {
    AudioSource* source = MakeSource(10.0f);
    source->Play();
    world.Step(30);
    // Deactivating is a stop and not a pause: the position is lost, and activating the object
    // again does not resume the clip.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying()) << "without playOnAwake it stays stopped";

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    // Play on a disabled source is refused with a warning.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(world.logs().Contains(LogLevel::Warning, "can't play on a disabled or inactive object"));

    // With playOnAwake the clip starts whenever the source is enabled.
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    // A Ref reads as empty once its object is destroyed, so it can be tested where the raw pointer
    // would dangle.
    engine::Ref<AudioSource> ref(source);
    engine::Object::Destroy(source->gameObject());
    world.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(AudioSourceTest, AClipChangeStopsAndADestroyedClipEndsPlayback) {
    AudioSource* source = MakeSource(10.0f);
    source->Play();
    world.Step(30);
    // The new clip must not inherit the old position: the 0.5 s reached in the first clip goes
    // back to 0.
    source->SetClip(AudioClip::Create("other", 2.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->Play();
    world.Step(1);
    // The source is still playing the clip when it is destroyed. Playback has to end and clip()
    // has to read as null, rather than leave the source with a pointer to a dead object.
    engine::Object::Destroy(source->clip());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndWithTheirOwnClip) {
    AudioSource* source = MakeSource(10.0f);
    AudioClip* blip = AudioClip::Create("blip", 0.25f);
    // The clip itself is never started here, so isPlaying() answers for the one-shot alone, and
    // time(), which follows the clip, stays at 0.
    source->PlayOneShot(blip, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // The blip lasts 15 frames: it is still playing after 14 and over after 16.
    world.Step(14);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "song") << "a one-shot leaves the clip alone";
}

// Records what the output is told each frame.
class RecordingOutput : public engine::AudioOutput {
public:
    // Keeps a copy of the list, as the caller's vector need not outlive the call. One entry is
    // added per call, even for an empty list, so frames.back() is the latest frame.
    void Render(const std::vector<engine::AudioVoice>& voices, double seconds) override {
        frames.push_back(voices);
        totalSeconds += seconds;
    }
    std::vector<std::vector<engine::AudioVoice>> frames;
    double totalSeconds = 0.0;
};

TEST_F(AudioSourceTest, TheOutputHearsVolumesMixedDownAndNothingWhilePaused) {
    auto output = std::make_shared<RecordingOutput>();
    engine::AudioOutput::Set(output);
    AudioSource* source = MakeSource(10.0f);
    source->SetVolume(0.8f);
    source->SetOutputAudioMixerGroup(engine::AudioMixerGroup::Create("Music", 0.5f));
    AudioListener::SetVolume(0.5f);
    source->Play();
    world.Step(1);
    ASSERT_EQ(output->frames.back().size(), 1u);
    // The volumes multiply: 0.8 of the source, 0.5 of its mixer group and 0.5 of the listener make
    // 0.2.
    EXPECT_FLOAT_EQ(output->frames.back()[0].volume, 0.2f);
    EXPECT_NEAR(output->frames.back()[0].position, 1.0 / 60.0, 1e-6);
    source->SetMute(true);
    EXPECT_EQ(source->effectiveVolume(), 0.0f);
    AudioListener::SetPause(true);
    // A paused frame still reaches Render, with no voices but with its duration, so the output's
    // time runs on through the silence and comes to two frames in all.
    world.Step(1);
    EXPECT_TRUE(output->frames.back().empty());
    EXPECT_NEAR(output->totalSeconds, 2.0 / 60.0, 1e-6);
}

// Reads a source's position from its Update, as the rhythm modes do.
class PositionProbe : public engine::Behaviour {
    ENGINE_OBJECT(PositionProbe, engine::Behaviour, "Test", 0)

public:
    engine::Ref<AudioSource> source;
    std::vector<float> seen;

protected:
    // The source is used without a null check, so it has to be set before the first step.
    void Update() override { seen.push_back(source->time()); }
};

TEST_F(AudioSourceTest, UpdateReadsThePositionOfTheCurrentFrame) {
    AudioSource* source = MakeSource(10.0f);
    auto* probe = source->gameObject()->AddComponent<PositionProbe>();
    probe->source = source;
    source->Play();
    world.Step(2);
    ASSERT_EQ(probe->seen.size(), 2u);
    // The first Update already reads one frame's worth of play. If the position moved on only
    // after Update, the two readings would be 0 and 1/60 s.
    EXPECT_NEAR(probe->seen[0], 1.0f / 60.0f, kTolerance);
    EXPECT_NEAR(probe->seen[1], 2.0f / 60.0f, kTolerance);
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButNotThePlayback) {
    AudioSource* source = MakeSource(10.0f, true);
    source->SetPitch(1.5f);
    source->SetVolume(0.25f);
    source->SetPriority(64);
    source->Play();
    world.Step(30);
    // The original is playing at 0.75 s by now, 30 frames at pitch 1.5, so a copied playback state
    // would show in the last two checks.
    GameObject* copy = engine::Instantiate(source->gameObject());
    AudioSource* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // The copy refers to the same clip object; the clip is not duplicated along with the game
    // object.
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_FLOAT_EQ(copied->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(copied->volume(), 0.25f);
    EXPECT_EQ(copied->priority(), 64);
    EXPECT_TRUE(copied->loop());
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->time(), 0.0f);
}

TEST_F(AudioSourceTest, SettingsAreClampedToTheirRanges) {
    AudioSource* source = MakeSource(1.0f);
    // Values outside a range are moved to its nearest limit instead of being refused: volume ends
    // at 1, pitch at -3, spatial blend at 0 and priority at 256.
    source->SetVolume(2.0f);
    source->SetPitch(-9.0f);
    source->SetSpatialBlend(-1.0f);
    source->SetPriority(1000);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->pitch(), -3.0f);
    EXPECT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_EQ(source->priority(), 256);
}

} // namespace audiotest
