/*
 * Plays animation clips on game objects in a test world and reads the animated properties back
 * after stepping time. Most cases put a straight 0 to 10 slide on local x, so the expected value
 * follows directly from the clip time. A clip has to be handed to the component before it can
 * play, either as the default clip or under a name. The cases cover end of play, time scale,
 * looping, the clip list, automatic play on a child object and copying.
 */
#include "engine/tween/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationWrapMode;
using engine::GameObject;

// The curve gives x = 10 * time / length: half a second into a one second clip, x is 5. Its last
// key lies at the clip's length, so a finished clip leaves x at 10.
AnimationClip Slide(std::string name, float length, AnimationWrapMode wrap = AnimationWrapMode::Once) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.wrapMode = wrap;
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, length, 10.0f));
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::Create("Animated");
        animation = object->AddComponent<Animation>();
    }

    // Built before SetUp runs, so the world exists by the time the objects are created in it.
    engine::testing::World world;
    GameObject* object = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlaysAClipOverItsLengthAndStops) {
    animation->SetClip(Slide("slide", 1.0f));
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("slide"));
    world.StepSeconds(0.5f);
    EXPECT_NEAR(object->transform()->localPosition().x, 5.0f, 1e-3f);
    // Brings the total to 1.1 s, past the one second length. The end value must then be written
    // exactly, hence the comparison without a tolerance.
    world.StepSeconds(0.6f);
    EXPECT_EQ(object->transform()->localPosition().x, 10.0f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, SamplesInScaledTime) {
    animation->SetClip(Slide("slide", 1.0f));
    animation->Play();
    // At scale 0 the stepped half second adds no clip time, so x stays at 0. At scale 2 the next
    // 0.25 s count as 0.5 s, which gives 5.
    world.SetTimeScale(0.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(object->transform()->localPosition().x, 0.0f);
    world.SetTimeScale(2.0f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(object->transform()->localPosition().x, 5.0f, 1e-3f);
}

TEST_F(AnimationTest, LoopingClipWrapsUntilStopped) {
    animation->AddClip(Slide("loop", 1.0f, AnimationWrapMode::Loop));
    ASSERT_TRUE(animation->Play("loop"));
    // Two whole passes and a quarter of the third: x is 10 * 0.25 = 2.5.
    world.StepSeconds(2.25f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(object->transform()->localPosition().x, 2.5f, 1e-2f);
    // Stopping freezes the pose where it is; x neither rewinds to 0 nor jumps to 10.
    animation->Stop();
    world.Step();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(object->transform()->localPosition().x, 2.5f, 1e-2f);
}

TEST_F(AnimationTest, NamedClipsDefaultClipAndMissingNames) {
    EXPECT_EQ(animation->clip(), nullptr);
    EXPECT_FALSE(animation->Play());
    animation->AddClip(Slide("a", 1.0f));
    // The clip is built with the name "a", but the name given to AddClip wins: it is the key, and
    // the stored clip's own name becomes "b" as well.
    animation->AddClip(Slide("a", 2.0f), "b");
    animation->AddClip(Slide("a", 3.0f));  // replaces "a"
    EXPECT_EQ(animation->GetClipCount(), 2);
    ASSERT_NE(animation->GetClip("a"), nullptr);
    EXPECT_EQ(animation->GetClip("a")->length, 3.0f);
    EXPECT_EQ(animation->GetClip("b")->name, "b");
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "missing"));
    animation->SetClip(Slide("c", 0.5f));
    EXPECT_EQ(animation->clip()->name, "c");
    EXPECT_TRUE(animation->Play("b"));
    EXPECT_FALSE(animation->IsPlaying("c"));
    // Removing the clip that is playing also ends playback.
    animation->RemoveClip("b");
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenEnabledAndDrivesChildrenAlphaAndActive) {
    GameObject* host = GameObject::Create("Host");
    GameObject* child = GameObject::Create("Child", host->transform());
    auto* group = child->AddComponent<engine::CanvasGroup>();
    // Inactive while the component is added and given its clip, so that SetActive(true) below is
    // what starts the default clip.
    host->SetActive(false);
    auto* auto_ = host->AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "show";
    clip.length = 1.0f;
    clip.SetCurve("Child", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    clip.SetCurve("Child", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    // Active holds at 1 until 0.6 s and reaches 0 at 0.7 s, so the child is on at the 0.5 s check
    // and off at 1.1 s.
    clip.SetCurve("Child", AnimatedProperty::Active, AnimationCurve({{0.0f, 1.0f}, {0.6f, 1.0f}, {0.7f, 0.0f}}));
    auto_->SetClip(clip);
    host->SetActive(true);
    EXPECT_TRUE(auto_->isPlaying());
    // Read before any step: the clip's start value must be in place as soon as the host is
    // enabled.
    EXPECT_EQ(group->alpha(), 0.0f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-2f);
    EXPECT_EQ(child->transform()->localScale().y, 2.0f);
    EXPECT_TRUE(child->activeSelf());
    // The child is switched off before the clip ends, yet its alpha must still reach 1: curves
    // keep writing to an inactive child.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(AnimationTest, CopiesKeepClipsButNotPlayback) {
    animation->SetClip(Slide("slide", 1.0f));
    animation->playAutomatically = false;
    animation->Play();
    Animation copy(*animation);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip()->name, "slide");
    EXPECT_FALSE(copy.playAutomatically);
}

} // namespace
