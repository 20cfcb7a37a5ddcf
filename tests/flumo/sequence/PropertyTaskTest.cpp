/*
 * Checks how a single animation step writes its value to a target: frame by frame while it runs,
 * the exact end when it finishes, and nothing afterwards. The fixture plays steps through an
 * AnimationUI and advances a simulated world by hand, reading the target in between. Several tests
 * plant a foreign value on the label and step on, to see whether the task is still writing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "flumo/sequence/AnimationUI.h"

namespace FlumoTest {
namespace {

using engine::GameObject;
using engine::Vector3;
using Flumo::AnimationUI;
using Flumo::Ease;
using Flumo::RichTextTask;
using Flumo::SequenceStep;

// One player running one animation step on a rich-text label, at 20 frames a second.
class PropertyTaskTest : public ::testing::Test {
protected:
    PropertyTaskTest() : world(0.05f) {
        label = GameObject::CreateUI("Label")->AddComponent<engine::UIRichTextLabel>();
        player = GameObject::CreateUI("Player")->AddComponent<AnimationUI>();
    }

    // Replaces the whole sequence, so a test can call it repeatedly on the same player. With
    // linear easing, 0 to 10 over 1 s gives ten times the elapsed seconds, truncated.
    void PlayVisibleCharacters(int start, int end, float duration) {
        SequenceStep step;
        step.TargetType = SequenceStep::ObjectType::RichText;
        step.TargetComp = label;
        step.TargetRichTextTask = RichTextTask::MaxVisibleCharacters;
        step.MaxVisibleCharactersStart = start;
        step.MaxVisibleCharactersEnd = end;
        step.Duration = duration;
        step.EasePower = Ease::Power::Linear;
        player->AnimationSequence = {step};
        player->Play();
    }

    engine::testing::World world;
    engine::UIRichTextLabel* label = nullptr;
    AnimationUI* player = nullptr;
};

TEST_F(PropertyTaskTest, WritesEveryFrameThenTheExactEndAndNothingAfter) {
    PlayVisibleCharacters(0, 10, 1.0f);
    std::vector<int> written{label->maxVisibleCharacters()};
    // 25 frames make 1.25 s, past the 1 s duration, so the last entry is the settled end.
    for (int frame = 0; frame < 25; ++frame) {
        world.Step();
        written.push_back(label->maxVisibleCharacters());
    }
    EXPECT_EQ(written[0], 0);
    // Frame 11 is 11 * 0.05 = 0.55 s into the run. Rounding would give 6 here, so this frame tells
    // it from truncation.
    EXPECT_EQ(written[11], 5);  // progress 0.55 gives 5.5, truncated
    EXPECT_EQ(written.back(), 10);

    label->SetMaxVisibleCharacters(3);
    world.Step(5);
    EXPECT_EQ(label->maxVisibleCharacters(), 3);
}

TEST_F(PropertyTaskTest, DurationOfZeroOrLessWritesTheEndAtOnceAndFinishes) {
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        // Neither start nor end, so the 10 below can only come from Play itself, as no frame is
        // stepped before the check.
        label->SetMaxVisibleCharacters(INT_MAX);
        PlayVisibleCharacters(0, 10, duration);
        EXPECT_EQ(label->maxVisibleCharacters(), 10);
        label->SetMaxVisibleCharacters(3);
        world.Step(3);
        EXPECT_EQ(label->maxVisibleCharacters(), 3);
    }
}

TEST_F(PropertyTaskTest, TimeScaleZeroHoldsTheValueAndKeepsTheTask) {
    PlayVisibleCharacters(0, 10, 1.0f);
    world.Step(4);
    const int held = label->maxVisibleCharacters();
    world.SetTimeScale(0.0f);
    label->SetMaxVisibleCharacters(99);
    // 40 frames are 2 s of real time, twice the duration, yet the task does not end: it replaces
    // the 99 with the held value.
    world.Step(40);
    EXPECT_EQ(label->maxVisibleCharacters(), held);

    world.SetTimeScale(1.0f);
    world.StepSeconds(1.5f);
    EXPECT_EQ(label->maxVisibleCharacters(), 10);
}

TEST_F(PropertyTaskTest, AnchoredPositionKeepsZAndLocalPositionWritesIt) {
    auto* rect = dynamic_cast<engine::RectTransform*>(GameObject::CreateUI("Rect")->transform());
    ASSERT_NE(rect, nullptr);
    rect->SetAnchoredPosition3D(Vector3(0.0f, 0.0f, 7.0f));
    engine::Transform* plain = GameObject::Create("Plain")->transform();

    SequenceStep anchored;
    anchored.TargetType = SequenceStep::ObjectType::RectTransform;
    anchored.TargetComp = rect;
    anchored.TargetRtTask = SequenceStep::RtTask::AnchoredPosition;
    anchored.AnchoredPositionEnd = Vector3(10.0f, 20.0f, 30.0f);
    anchored.Duration = 0.0f;
    SequenceStep local;
    local.TargetType = SequenceStep::ObjectType::Transform;
    local.TargetComp = plain;
    local.TargetTransTask = SequenceStep::TransTask::LocalPosition;
    local.LocalPositionEnd = Vector3(10.0f, 20.0f, 30.0f);
    local.Duration = 0.0f;
    player->AnimationSequence = {anchored, local};
    player->Play();

    // The step supplies only x and y here; its z of 30 is dropped and the 7 set earlier stays.
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(10.0f, 20.0f, 7.0f));
    EXPECT_EQ(plain->localPosition(), Vector3(10.0f, 20.0f, 30.0f));
}

TEST_F(PropertyTaskTest, TargetDestroyedMidwayEndsTheTaskQuietly) {
    PlayVisibleCharacters(0, 10, 1.0f);
    world.Step(3);
    // This comes 0.15 s into a 1 s run. The player sits on another object and lives on, so later
    // frames meet a target that is gone.
    engine::Object::Destroy(label->gameObject());
    world.StepSeconds(1.5f);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Exception), 0);
}

} // namespace
} // namespace FlumoTest
