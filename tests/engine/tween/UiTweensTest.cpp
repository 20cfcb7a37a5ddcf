/*
 * Runs tweens of UI components against a stepped clock and checks the values they write. The
 * fixture makes one UI object in a World; a test starts tweens on its components, steps the world,
 * then reads the components back. Time passes only through those steps, so tweens started together
 * begin from the same component values. End values are read after stepping past the duration, so
 * they don't depend on how the last frame falls.
 */
#include "engine/tween/UiTweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
namespace tween = engine::tween;

class UiTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = GameObject::CreateUI("Panel");
        // The cast gives null if the transform is not a RectTransform. The first test asserts on
        // this; others pass rect on as the parent of further objects.
        rect = dynamic_cast<engine::RectTransform*>(object->transform());
    }

    engine::testing::World world;
    GameObject* object = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(UiTweensTest, AnchoredPositionAndSizeDelta) {
    ASSERT_NE(rect, nullptr);
    rect->SetAnchoredPosition(Vector2(-1080.0f, 0.0f));
    tween::AnchoredPositionX(rect, 0.0f, 0.25f).SetEase(Ease::Linear);
    tween::SizeDelta(rect, Vector2(200.0f, 50.0f), 0.5f).SetEase(Ease::Linear);
    // 0.1 s is 40% of the way on a linear ease, so x should be -1080 * (1 - 0.4) = -648. The y
    // axis is not part of this tween and stays at 0.
    world.Step(6);  // 0.1 s of 0.25
    EXPECT_NEAR(rect->anchoredPosition().x, -648.0f, 0.5f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0.0f, 0.0f));
    world.StepSeconds(0.3f);
    EXPECT_EQ(rect->sizeDelta(), Vector2(200.0f, 50.0f));

    // The last argument snaps the written values to whole numbers. The tie at 10.5 ends on 10,
    // where std::round would give 11; the mid-way check passes for any whole number, so it doesn't
    // depend on how ties go.
    tween::AnchoredPosition(rect, Vector2(10.5f, 20.25f), 0.5f, true);
    world.StepSeconds(0.2f);
    EXPECT_EQ(rect->anchoredPosition().x, std::round(rect->anchoredPosition().x));
    world.StepSeconds(0.4f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10.0f, 20.0f));
    tween::AnchoredPositionY(rect, -30.0f, 0.1f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition().y, -30.0f);
}

TEST_F(UiTweensTest, FadesOfGroupsAndGraphicsAndKillByTarget) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* image = GameObject::CreateUI("Image", rect)->AddComponent<engine::Image>();
    image->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    bool completed = false;
    group->SetAlpha(0.0f);
    // SetUpdate(true) puts this fade on unscaled time, so it runs on at time scale 0 and reaches
    // 0.5 after 0.25 s of 0.5. The image's fade has no such setting and waits.
    tween::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { completed = true; });
    tween::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    world.SetTimeScale(0.0f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-2f);
    EXPECT_EQ(image->color().a, 1.0f);  // scaled: paused with the game
    // Killing by target returns how many tweens were stopped. The image's tween has another
    // target, so it survives and finishes once the time scale is back to 1.
    EXPECT_EQ(Tweens::Kill(group), 1);
    world.SetTimeScale(1.0f);
    world.StepSeconds(0.6f);
    // A killed tween neither reports completion nor jumps to its end value: alpha stays where the
    // kill found it.
    EXPECT_FALSE(completed);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-2f);
    EXPECT_EQ(image->color(), Color(1.0f, 0.5f, 0.25f, 0.0f));
}

TEST_F(UiTweensTest, ColourFillAndBlendableColours) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(Color::white);
    image->SetFillAmount(0.0f);
    tween::FillAmount(image, 1.0f, 0.5f);
    // Each blendable tween adds its own difference from the starting colour instead of overwriting
    // the other's result. From white, this one adds (0, -1, -1) and the next (-1, -1, 0), so the
    // sum is 1 - 1 = 0 for red and blue, and 1 - 2 = -1 for green. The colour is not clamped on
    // the way.
    tween::BlendableColor(image, Color(1.0f, 0.0f, 0.0f, 1.0f), 0.5f);  // takes green and blue away
    tween::BlendableColor(image, Color(0.0f, 0.0f, 1.0f, 1.0f), 0.5f);  // takes red and green away
    world.StepSeconds(0.6f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_NEAR(image->color().r, 0.0f, 1e-4f);
    EXPECT_NEAR(image->color().g, -1.0f, 1e-4f);
    EXPECT_NEAR(image->color().b, 0.0f, 1e-4f);

    tween::ColorTo(image, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.3f);
    world.StepSeconds(0.4f);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(UiTweensTest, TextIsTypedOverTheOldOne) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("abcdef");
    std::vector<std::string> seen;
    // Repeated values are dropped, so seen holds one entry per visible change however many frames
    // a character lasts.
    tween::TextTo(text, "<b>XY</b>Z", 0.3f).SetEase(Ease::Linear).OnUpdate([&] {
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    });
    world.StepSeconds(0.4f);
    // Tags take no typing time: the three visible characters share the 0.3 s. Each typed one
    // replaces one old character, and a tag opened so far is closed at once. On the last character
    // the leftover "def" goes too, leaving exactly the target text.
    EXPECT_EQ(seen, (std::vector<std::string>{"abcdef", "<b>X</b>bcdef", "<b>XY</b>cdef", "<b>XY</b>Z"}));
}

TEST_F(UiTweensTest, CounterCountsWholeNumbersOnTextAndRichLabels) {
    auto* text = object->AddComponent<engine::Text>();
    std::vector<std::string> seen;
    tween::Counter(text, 10, 20, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    });
    // The start value is written when the tween is created, before any step.
    EXPECT_EQ(text->text(), "10");
    world.StepSeconds(1.1f);
    // Both ends count, so 10 to 20 gives 11 distinct texts, and index 5 holds 10 + 5 = 15.
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.front(), "10");
    EXPECT_EQ(seen[5], "15");
    EXPECT_EQ(seen.back(), "20");

    auto* label = GameObject::CreateUI("Label", rect)->AddComponent<engine::UIRichTextLabel>();
    Tween count = tween::Counter(label, 0, 3, 0.3f);
    EXPECT_TRUE(Tweens::IsTweening(label));
    world.StepSeconds(0.4f);
    EXPECT_EQ(label->text(), "3");
    EXPECT_FALSE(count.IsActive());
}

TEST_F(UiTweensTest, NullComponentsGiveInertHandles) {
    // The cast picks the CanvasGroup overload of Fade, since a bare nullptr would fit other
    // pointer overloads as well.
    EXPECT_FALSE(tween::Fade(static_cast<engine::CanvasGroup*>(nullptr), 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(tween::SizeDelta(nullptr, Vector2::zero, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::ToProperty<float>(nullptr, nullptr, nullptr, 1.0f, 1.0f).IsActive());
    // Each of the three calls above logs one error and returns an inactive handle instead of
    // throwing.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 3);
}

// Component properties are written through plain functions on the component
// resolved each update: a component destroyed mid-tween stops its tweens
// (fired OnKill included) before anything is written to it again, and a
// sibling tween on a live component runs on.
TEST_F(UiTweensTest, ADestroyedComponentStopsItsPropertyTweens) {
    GameObject* child = GameObject::CreateUI("Image", rect);
    auto* image = child->AddComponent<engine::Image>();
    auto* group = object->AddComponent<engine::CanvasGroup>();
    image->SetColor(Color::white);
    group->SetAlpha(0.0f);
    int killed = 0;
    const Tween colour = tween::ColorTo(image, Color(0.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    // The counter is captured by reference and must show exactly one call, even though further
    // steps follow the destruction.
    const Tween fill = tween::FillAmount(image, 0.0f, 0.5f).OnKill([&] { ++killed; });
    const Tween fade = tween::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear);
    world.Step(6);
    EXPECT_TRUE(colour.IsPlaying());
    GameObject::Destroy(child);
    world.Step(6);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(fade.IsPlaying());
    // With the 12 steps before it this makes 0.7 s, past the fade's 0.5 s. The active count of 0
    // then shows that the stopped tweens were removed too.
    world.StepSeconds(0.5f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
