/*
 * Checks how a whole sequence is run: the order and timing of its steps, reversed playback,
 * stopping and restarting, timed callbacks, bad targets and loading from JSON. Small helpers build
 * steps, the tests assign them to a player's AnimationSequence, call Play or PlayReversed, and
 * then step a simulated world while watching a canvas group, a toggled object and an end counter.
 * Steps run one after another without waiting for animations to finish; Wait steps are what hold
 * the run back. Waits and timed callbacks follow real time, while animations follow scaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFields.h"
#include "engine/base/Console.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "flumo/sequence/AnimationUI.h"
#include "engine/testing/World.h"

namespace FlumoTest {
namespace {

using engine::GameObject;
using Flumo::AnimationUI;
using Flumo::Ease;
using Flumo::SequenceStep;

SequenceStep WaitStep(float seconds) {
    SequenceStep step;
    step.SequenceType = SequenceStep::Type::Wait;
    step.Duration = seconds;
    return step;
}

// SequenceType is left at its default, Animation. The target may be null or a component of another
// kind, which the tests for bad targets rely on.
SequenceStep AlphaStep(engine::Component* target, float start, float end, float seconds) {
    SequenceStep step;
    step.TargetType = SequenceStep::ObjectType::CanvasGroup;
    step.TargetComp = target;
    step.TargetCgTask = SequenceStep::CgTask::Alpha;
    step.AlphaStart = start;
    step.AlphaEnd = end;
    step.Duration = seconds;
    step.EasePower = Ease::Power::Linear;
    return step;
}

// The flag is what a forward run applies; a reversed run applies its opposite.
SequenceStep SetActiveStep(GameObject* target, bool on) {
    SequenceStep step;
    step.SequenceType = SequenceStep::Type::SetActive;
    step.Target = target;
    step.IsActivating = on;
    return step;
}

// A player on its own object, with a canvas group to animate and an object
// to switch on and off.
class SequencePlayerTest : public ::testing::Test {
protected:
    // The group starts transparent and the toggled object inactive, so a forward run's effect on
    // either shows as a change.
    SequencePlayerTest() : world(0.05f) {
        host = GameObject::CreateUI("Sequence");
        group = GameObject::CreateUI("Panel")->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        toggled = GameObject::CreateUI("Toggled");
        toggled->SetActive(false);
        player = host->AddComponent<AnimationUI>();
        player->OnAnimationEnded = [this] { ++ended; };
    }

    engine::testing::World world;
    GameObject* host = nullptr;
    engine::CanvasGroup* group = nullptr;
    GameObject* toggled = nullptr;
    AnimationUI* player = nullptr;
    // Raised by the player's end callback. GoogleTest builds a new fixture for each test, so it
    // starts from 0 every time.
    int ended = 0;
};

TEST_F(SequencePlayerTest, EmptySequenceEndsInPlayAndTimedCallbackFiresOnRealTime) {
    world.SetTimeScale(0.0f);
    int fired = 0;
    // Registered before Play, which takes the callback over and leaves the pending list empty.
    player->AddFunctionAt(0.5f, [&] { ++fired; });

    player->Play();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(player->atTimeEvents().empty());
    // The empty run has already ended, and stopping now does not cancel the callback: it still
    // fires once, between 0.45 s and 0.55 s of real time, although scaled time stands still.
    player->Stop();

    world.StepSeconds(0.45f);
    EXPECT_EQ(fired, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(fired, 1);
    world.StepSeconds(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SequencePlayerTest, StepsBetweenWaitsActTogetherAndWaitsCountRealTime) {
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // The previous pass leaves the object active and may have changed the alpha, so both are
        // reset.
        toggled->SetActive(false);
        group->SetAlpha(0.0f);
        int invoked = 0;
        player->AnimationSequence = {AlphaStep(group, 0.0f, 1.0f, 1.0f), WaitStep(0.5f),
                                     SetActiveStep(toggled, true)};
        SequenceStep invoke;
        invoke.SequenceType = SequenceStep::Type::InvokeEvent;
        player->AnimationSequence.push_back(invoke);
        // The listener goes on the step stored in the sequence, since that is the one the player
        // runs.
        player->AnimationSequence.back().Event.AddListener([&] { ++invoked; });
        world.SetTimeScale(scale);

        player->Play();
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        world.StepSeconds(0.45f);
        EXPECT_FALSE(toggled->activeSelf());
        EXPECT_EQ(invoked, 0);
        // Now 0.55 s in, past the 0.5 s wait: both steps behind it have run, though the 1 s fade
        // ahead of it is only about half done.
        world.StepSeconds(0.1f);
        EXPECT_TRUE(toggled->activeSelf());
        EXPECT_EQ(invoked, 1);
        // At 1.15 s the fade is over when time runs normally. At scale 0 it has not moved,
        // although the wait still ran out.
        world.StepSeconds(0.6f);
        if (scale == 0.0f) {
            EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
        } else {
            EXPECT_EQ(group->alpha(), 1.0f);
        }
        EXPECT_EQ(invoked, 1);
    }
}

TEST_F(SequencePlayerTest, ReversedRunWalksBackwardsAndKeepsTheConfiguredOrder) {
    // The opposite of what the reversed run should leave behind, so that switching off is visible.
    toggled->SetActive(true);
    group->SetAlpha(0.0f);
    player->AnimationSequence = {SetActiveStep(toggled, true), WaitStep(1.0f), AlphaStep(group, 0.0f, 1.0f, 0.5f)};

    player->PlayReversed();
    // Backwards, the fade comes first and runs from its end value to its start, so Play has
    // already set the alpha to 1.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(player->AnimationSequence.front().SequenceType, SequenceStep::Type::SetActive);
    world.StepSeconds(0.6f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(toggled->activeSelf());
    // 1.1 s in all. The wait began together with the 0.5 s fade and not after it, so it is over at
    // 1 s and the activation runs inverted.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(toggled->activeSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player->AnimationSequence.front().SequenceType, SequenceStep::Type::SetActive);

    // Cut half-way: the order stays, so a forward run starts with the activation.
    player->PlayReversed();
    world.StepSeconds(0.3f);
    player->Stop();
    EXPECT_EQ(player->AnimationSequence.front().SequenceType, SequenceStep::Type::SetActive);
    EXPECT_EQ(player->AnimationSequence.back().SequenceType, SequenceStep::Type::Animation);
    toggled->SetActive(false);
    player->Play();
    EXPECT_TRUE(toggled->activeSelf());
}

TEST_F(SequencePlayerTest, MissingTargetIsReportedAndTheRunGoesOn) {
    SequenceStep missing = AlphaStep(nullptr, 0.0f, 1.0f, 1.0f);
    // The start time only labels the message. It delays nothing, as the next step has run by the
    // time Play returns.
    missing.StartTime = 1.5f;
    player->AnimationSequence = {missing, SetActiveStep(toggled, true)};

    player->Play();
    EXPECT_EQ(world.logs().Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Please assign Target for Sequence at 1.5s"});
    EXPECT_TRUE(toggled->activeSelf());
    EXPECT_EQ(ended, 1);
}

TEST_F(SequencePlayerTest, TargetWithoutTheNeededComponentSkipsThatTaskWithAWarning) {
    GameObject* bare = GameObject::CreateUI("Bare");
    // A transform is a valid component, but its object has no CanvasGroup for the alpha task to
    // work on.
    SequenceStep step = AlphaStep(bare->transform(), 0.0f, 1.0f, 1.0f);
    step.StartTime = 2.25f;
    player->AnimationSequence = {step, SetActiveStep(toggled, true)};

    player->Play();
    const std::vector<std::string> warnings = world.logs().Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the start time and the component name are looked for, so the rest of the wording is
    // free to change.
    EXPECT_NE(warnings[0].find("2.25s"), std::string::npos);
    EXPECT_NE(warnings[0].find("CanvasGroup"), std::string::npos);
    EXPECT_TRUE(toggled->activeSelf());
}

TEST_F(SequencePlayerTest, RunStartedByEnablingIsEndedByStopAndByPlay) {
    GameObject* object = GameObject::CreateUI("OnEnable");
    // Inactive while the component is added and set up, so that enabling it later finds
    // PlayOnStart and the sequence in place.
    object->SetActive(false);
    auto* onEnable = object->AddComponent<AnimationUI>();
    onEnable->PlayOnStart = true;
    onEnable->AnimationSequence = {AlphaStep(group, 0.0f, 1.0f, 2.0f), WaitStep(1.0f), SetActiveStep(toggled, true)};
    int runsEnded = 0;
    onEnable->OnAnimationEnded = [&] { ++runsEnded; };

    object->SetActive(true);
    world.StepSeconds(0.5f);
    onEnable->Stop();
    const float alphaAtStop = group->alpha();
    // 1.5 s since enabling, beyond the 1 s wait. A run that was still alive would have activated
    // the object; a stopped one also reports no end.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(toggled->activeSelf());
    EXPECT_EQ(runsEnded, 0);
    EXPECT_EQ(group->alpha(), alphaAtStop);

    // Enabled again, then played: only the played run drives the targets.
    object->SetActive(false);
    object->SetActive(true);
    world.StepSeconds(0.5f);
    onEnable->Play();
    world.StepSeconds(3.0f);
    // 3 s outlasts both the wait and the 2 s fade. Had the earlier run survived the call to Play,
    // the count would be 2.
    EXPECT_EQ(runsEnded, 1);
}

TEST_F(SequencePlayerTest, CallbackAddedDuringARunWaitsForTheNextRun) {
    player->AnimationSequence = {WaitStep(1.0f)};
    int early = 0;
    int late = 0;
    player->AddFunctionAt(0.1f, [&] { ++early; });
    player->Play();
    // Play has already collected its callbacks, so this one stays pending. At 1.2 s its 0.2 s mark
    // is long past, yet it has not fired.
    player->AddFunctionAt(0.2f, [&] { ++late; });

    world.StepSeconds(1.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    ASSERT_EQ(player->atTimes().size(), 1u);
    EXPECT_FLOAT_EQ(player->atTimes()[0], 0.2f);

    player->Play();
    world.StepSeconds(0.3f);
    EXPECT_EQ(late, 1);
    // Callbacks are used up by the run that took them, so the second run does not repeat the first
    // one.
    EXPECT_EQ(early, 1);
}

TEST_F(SequencePlayerTest, StepsAreReadFromData) {
    const char* document = R"({
        "TotalDuration": 1.25,
        "PlayOnStart": true,
        "AnimationSequence": [
            {"SequenceType": "Wait", "Duration": 0.25},
            {"TargetType": "RectTransform", "TargetRtTask": "AnchoredPosition, LocalScale",
             "EaseType": "In", "EasePower": "Linear", "StartTime": 0.25,
             "AnchoredPositionStart": {"x": 1, "y": 2, "z": 3}, "LocalScaleEnd": {"x": 2, "y": 2, "z": 2},
             "RichTextColorEnd": "#FF000080", "MaxVisibleCharactersEnd": 12}
        ]
    })";
    // Reading needs no game object or world step; the component is only filled from the fields.
    AnimationUI read;
    ASSERT_TRUE(engine::JsonFields::ReadDocument(document, "Sequence 'test'",
                                                 [&](const engine::JsonFields& fields) { read.Read(fields); }));
    EXPECT_FLOAT_EQ(read.TotalDuration, 1.25f);
    EXPECT_TRUE(read.PlayOnStart);
    ASSERT_EQ(read.AnimationSequence.size(), 2u);
    const SequenceStep& wait = read.AnimationSequence[0];
    EXPECT_EQ(wait.SequenceType, SequenceStep::Type::Wait);
    EXPECT_FLOAT_EQ(wait.Duration, 0.25f);
    const SequenceStep& move = read.AnimationSequence[1];
    EXPECT_EQ(move.TargetType, SequenceStep::ObjectType::RectTransform);
    // Names separated by commas combine into one set of flags.
    EXPECT_EQ(move.TargetRtTask, SequenceStep::RtTask::AnchoredPosition | SequenceStep::RtTask::LocalScale);
    EXPECT_EQ(move.AnchoredPositionStart, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(move.LocalScaleEnd, engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(move.MaxVisibleCharactersEnd, 12);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(move.RichTextColorEnd.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(move.EaseFunction(0.5f), 0.5f);  // resolved to linear
    EXPECT_FLOAT_EQ(move.Duration, 0.5f);             // left out: the default
}

} // namespace
} // namespace FlumoTest
