/*
 * Checks four small text components against exact expected output: tag wrapping, a number that
 * counts towards a target, a scale pop on a streak label, and a label that floats away and
 * destroys itself. The helpers TextUtils and FillText::ValueAt are called directly with plain
 * values. The components are built on UI objects in SetUp and then driven by stepping the
 * fixture's world, so each test controls how much game time passes. Setting the time scale to zero
 * separates what follows scaled time (the count, the rise, the fade) from what keeps running
 * during a pause (the pop, the sideways pull).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "flumo/text/FillText.h"
#include "flumo/text/FlyingText.h"
#include "flumo/text/StreakAnimation.h"
#include "flumo/text/TextUtils.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::Color;
using engine::Vector3;

// Prefix the streak label is expected to carry before its number. The two escaped bytes form a
// single UTF-8 character, followed by a space.
const std::string kTimes = "\xC3\x97 ";

// ---- TextUtils ----

TEST(TextUtilsTest, WrapsInSizeAndColourTags) {
    using Flumo::TextUtils;
    EXPECT_EQ(TextUtils::TextWith("Hi", 40), "<size=40>Hi</size>");
    EXPECT_EQ(TextUtils::TextWith("Hi", "red"), "<color=red>Hi</color>");
    // With both a colour and a size, the colour tag is nested inside the size tag. The order
    // matters because the result is compared as a whole string.
    EXPECT_EQ(TextUtils::TextWith("Hi", "#00FF00", 12), "<size=12><color=#00FF00>Hi</color></size>");
    EXPECT_EQ(TextUtils::TextWith("Hi", Color(1, 0, 0, 1), 40), "<size=40><color=#FF0000>Hi</color></size>");
    // A negative size is written into the tag as it stands, without clamping.
    EXPECT_EQ(TextUtils::TextWith("Hi", -5), "<size=-5>Hi</size>");
}

TEST(TextUtilsTest, ColourIsClampedRoundedAndWithoutAlpha) {
    using Flumo::TextUtils;
    struct Case { Color color; const char* hex; };
    // Each channel is clamped to 0..1, scaled by 255 and rounded with halves going up: 0.5 gives
    // 127.5, so 128 or 80 in hex, and 0.3 gives 76.5, so 77 or 4D. A NaN channel becomes 00, and
    // the alpha of 0.25 leaves no trace.
    const std::vector<Case> cases = {
        {Color(1, 0, 0, 0.25f), "FF0000"},
        {Color(2, -1, 0.5f, 1), "FF0080"},
        {Color(0.1f, 0.2f, 0.3f, 1), "1A334D"},
        {Color(NAN, 1, 1, 1), "00FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtils::HexRgb(c.color), c.hex);
        EXPECT_EQ(TextUtils::TextWith("x", c.color), std::string("<color=#") + c.hex + ">x</color>");
    }
}

// ---- FillText ----

TEST(FillTextValueTest, LinearClampedAndHalfToEven) {
    using Flumo::FillText;
    // The arguments are start, target, elapsed time and length, so 0.25 of a length of 1 between 0
    // and 100 gives 25.
    EXPECT_EQ(FillText::ValueAt(0, 100, 0, 1), 0);
    EXPECT_EQ(FillText::ValueAt(0, 100, 0.25f, 1), 25);
    // Elapsed time beyond the length is clamped, so the value stops at the target and does not run
    // on to 500.
    EXPECT_EQ(FillText::ValueAt(0, 100, 5, 1), 100);
    EXPECT_EQ(FillText::ValueAt(0, 5, 0.5f, 1), 2);   // 2.5 -> 2
    EXPECT_EQ(FillText::ValueAt(0, 7, 0.5f, 1), 4);   // 3.5 -> 4
    EXPECT_EQ(FillText::ValueAt(100, 0, 0.5f, 1), 50);  // counts down too
    EXPECT_EQ(FillText::ValueAt(0, 100, 0, 0), 100);  // zero length: the target
    // Beyond an int: its nearest end, not an overflowed cast.
    EXPECT_EQ(FillText::ValueAt(0, 1e10f, 1, 1), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    EXPECT_EQ(FillText::ValueAt(0, -1e10f, 1, 1), -2147483647 - 1);
    EXPECT_EQ(FillText::ValueAt(0, NAN, 1, 1), 0);
}

// Puts the label and the filler on one object, but the filler writes to whichever label is passed
// to FillFloatText, so tests may hand it another one.
class FillTextTest : public FlumoFixture {
protected:
    void SetUp() override {
        engine::GameObject* object = engine::GameObject::CreateUI("Counter", nullptr);
        label = object->AddComponent<engine::Text>();
        fill = object->AddComponent<Flumo::FillText>();
        // Counts how often a fill really begins, which is after its delay and not at the call.
        fill->onStartFill.AddListener([this] { ++starts; });
    }

    engine::Text* label = nullptr;
    Flumo::FillText* fill = nullptr;
    int starts = 0;
};

TEST_F(FillTextTest, CountsUpLinearlyAndEndsOnTarget) {
    std::vector<int> written;
    int completed = 0;
    // The callback parses the label too. std::stoi throws on text that is not a number, so a value
    // must already be in the label when completion is reported.
    fill->FillFloatText(label, 0, 100, 0, 1, [&] { ++completed; written.push_back(std::stoi(label->text())); });
    // The limit of 90 steps keeps the test from hanging if the fill never completes; normally the
    // loop ends on the first completion.
    for (int i = 0; i < 90 && completed == 0; ++i) {
        world.Step();
        // An empty label is skipped because std::stoi throws on it.
        if (!label->text().empty()) written.push_back(std::stoi(label->text()));
    }
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(starts, 1);
    ASSERT_GT(written.size(), 50u);
    EXPECT_EQ(written.front(), 0);
    EXPECT_EQ(written.back(), 100);
    for (size_t i = 1; i < written.size(); ++i) EXPECT_GE(written[i], written[i - 1]);
    // Near half-way through the value is near 50.
    EXPECT_NEAR(written[written.size() / 2], 50, 5);
    // Ten further steps show that a finished fill neither reports again nor touches the label.
    world.Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(label->text(), "100");
}

TEST_F(FillTextTest, DelayHoldsTheStartAndRichLabelWorks) {
    engine::UIRichTextLabel* rich = engine::GameObject::CreateUI("Rich", nullptr)->AddComponent<engine::UIRichTextLabel>();
    bool done = false;
    // The last two numbers are the delay of 0.5 s and the length of 0.2 s, so the count should end
    // 0.7 s after the call.
    fill->FillFloatText(rich, 10, 20, 0.5f, 0.2f, [&] { done = true; });
    EXPECT_FLOAT_EQ(fill->timeFill, 0.2f);
    // At 0.3 s the delay is still running, so neither the start event nor a first value of 10 may
    // have appeared. The next step of 0.5 s reaches 0.8 s, past the end at 0.7 s.
    world.StepSeconds(0.3f);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(rich->text().empty());
    world.StepSeconds(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(rich->text(), "20");
}

TEST_F(FillTextTest, ZeroLengthWritesTargetOnceAndCompletes) {
    int completed = 0;
    // A length of 0 goes straight to the target, as ValueAt does, so the start value 3 is not what
    // remains in the label.
    fill->FillFloatText(label, 3, 8, 0, 0, [&] { ++completed; });
    world.Step(3);
    EXPECT_EQ(label->text(), "8");
    EXPECT_EQ(completed, 1);
}

TEST_F(FillTextTest, FreezesWhileTimeScaleIsZero) {
    bool done = false;
    fill->FillFloatText(label, 0, 100, 0, 1, [&] { done = true; });
    world.StepSeconds(0.5f);
    world.SetTimeScale(0);
    // The frame already counted before the pause is still written once.
    world.Step();
    // Taken after the first paused step, since that step may still change the text. From here on
    // the label must stay the same.
    const std::string mid = label->text();
    world.Step(120);
    EXPECT_EQ(label->text(), mid);
    EXPECT_FALSE(done);
    world.SetTimeScale(1);
    // The 0.5 s counted before the pause is kept: with 0.7 s more the total is 1.2 s, past the
    // length of 1 s.
    world.StepSeconds(0.7f);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text(), "100");
}

TEST_F(FillTextTest, OverlappingCountsEachEndOnTheirOwnTargetAndTime) {
    engine::Text* other = engine::GameObject::CreateUI("Other", nullptr)->AddComponent<engine::Text>();
    int longDone = 0;
    int shortDone = 0;
    fill->FillFloatText(label, 0, 50, 0, 2, [&] { ++longDone; });
    fill->FillFloatText(other, 0, 10, 0, 0.5f, [&] { ++shortDone; });
    EXPECT_FLOAT_EQ(fill->timeFill, 0.5f);  // the field holds the last call's length
    world.StepSeconds(0.7f);
    EXPECT_EQ(shortDone, 1);
    EXPECT_EQ(other->text(), "10");
    EXPECT_EQ(longDone, 0);  // the longer count runs on
    // After 0.7 s of 2 s the long count stands near 50 * 0.35 = 17.5; the tolerance covers
    // rounding and frame steps.
    EXPECT_NEAR(std::stoi(label->text()), 17, 2);
    // This brings the long count to 1.9 s, just short of its end, and the next 0.2 s takes it to
    // 2.1 s.
    world.StepSeconds(1.2f);
    EXPECT_EQ(longDone, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(longDone, 1);
    EXPECT_EQ(label->text(), "50");

    // A shorter count started after a longer one does not draw it out.
    fill->FillFloatText(other, 0, 10, 0, 0.5f, [&] { ++shortDone; });
    // This call sets the shared timeFill to 2 while the short count is still running. The short
    // count must go on using the length it was started with, or it would not be finished after 0.6
    // s.
    fill->FillFloatText(label, 0, 50, 0, 2, [&] { ++longDone; });
    world.StepSeconds(0.6f);
    EXPECT_EQ(shortDone, 2);
    EXPECT_EQ(other->text(), "10");
}

// ---- StreakAnimation ----

class StreakAnimationTest : public FlumoFixture {
protected:
    // Wires the two references by hand, which must happen before the first SetValue. The text
    // "start" is a marker that shows whether the component has written to the label.
    void SetUp() override {
        engine::GameObject* object = engine::GameObject::CreateUI("Streak", nullptr);
        text = object->AddComponent<engine::UIRichTextLabel>();
        streak = object->AddComponent<Flumo::StreakAnimation>();
        streak->_rt = engine::Ref<engine::RectTransform>(object->GetComponent<engine::RectTransform>());
        streak->_text = engine::Ref<engine::UIRichTextLabel>(text);
        text->SetText("start");
    }
    // Reads x only; the test of the resting scale looks at z separately.
    float Scale() const { return streak->transform()->localScale().x; }

    engine::UIRichTextLabel* text = nullptr;
    Flumo::StreakAnimation* streak = nullptr;
};

TEST_F(StreakAnimationTest, FirstZeroValueChangesNothing) {
    // A new component already stands at 0, so a second argument of 0 counts as no change, whatever
    // the first one is.
    streak->SetValue(4, 0);
    EXPECT_EQ(text->text(), "start");
    EXPECT_EQ(streak->key(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(StreakAnimationTest, WritesBonusThenPlainAndPopsToRest) {
    streak->SetValue(3, 2);
    // A second argument other than 0 is appended after a plus sign; with 0 only the first number
    // is written, as the last call below shows.
    EXPECT_EQ(text->text(), kTimes + "3 + 2");
    EXPECT_EQ(streak->key(), 1);
    EXPECT_GT(Scale(), 1.4f);  // the first step ran inside SetValue
    world.StepSeconds(0.5f);
    // The pop settles at 0.6, not at the scale of 1 the object had before its first pop.
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    EXPECT_FLOAT_EQ(streak->transform()->localScale().z, 0.6f);
    streak->SetValue(3, 2);  // same value: nothing
    EXPECT_EQ(streak->key(), 1);
    streak->SetValue(3, 0);
    EXPECT_EQ(text->text(), kTimes + "3");
    EXPECT_EQ(streak->key(), 2);
}

TEST_F(StreakAnimationTest, RunsWhilePausedAndNewestPopOwnsTheScale) {
    world.SetTimeScale(0);
    streak->SetValue(1, 1);
    // The pop advances although the time scale is 0, so it does not depend on scaled time. Six
    // steps leave it unfinished when the next value arrives.
    world.Step(6);
    streak->SetValue(1, 2);  // restarts from the start scale
    EXPECT_GT(Scale(), 1.4f);
    world.Step(6);
    // Half way through the second pop the scale lies between start and rest. The upper bound shows
    // that it is shrinking, the lower one that it has not settled yet.
    const float mid = Scale();
    EXPECT_LT(mid, 1.4f);
    EXPECT_GT(mid, 0.7f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
}

TEST_F(StreakAnimationTest, KeyWrapsAfter255) {
    // The second argument differs on each pass, so each call raises the key by one. The 256th
    // takes it from 255 back to 0.
    for (int i = 1; i <= 256; ++i) streak->SetValue(1, i);
    EXPECT_EQ(streak->key(), 0);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
}

// ---- FlyingText ----

class FlyingTextTest : public FlumoFixture {
protected:
    // The scale is set before FlyingText is added because the component takes its start scale as
    // it wakes; set later, startScale would not be (2, 3).
    void SetUp() override {
        object = engine::GameObject::CreateUI("Flying", nullptr);
        label = object->AddComponent<engine::Text>();
        object->transform()->SetLocalScale(Vector3(2, 3, 1));
        label->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
        flying = object->AddComponent<Flumo::FlyingText>();
    }

    // A plain pointer that must not be used once the text has destroyed itself, which is why the
    // tests take an engine::Ref beforehand.
    engine::GameObject* object = nullptr;
    engine::Text* label = nullptr;
    Flumo::FlyingText* flying = nullptr;
};

TEST_F(FlyingTextTest, WakesWithOwnLabelAndScale) {
    EXPECT_EQ(flying->messess.Get(), label);
    EXPECT_FLOAT_EQ(flying->startScale.x, 2);
    EXPECT_FLOAT_EQ(flying->startScale.y, 3);
    flying->Init("+5", 2, 1);
    EXPECT_EQ(label->text(), "+5");
    EXPECT_FLOAT_EQ(flying->speed, 2);
    EXPECT_FLOAT_EQ(flying->duration, 1);
    EXPECT_GE(flying->randomPosX.x, -1);
    EXPECT_LE(flying->randomPosX.x, 1);
}

TEST_F(FlyingTextTest, DriftsRisesShrinksFadesThenDestroysItself) {
    flying->Init("+5", 1, 1);
    // The sideways target is random within -1..1, so it is read back here to know where x should
    // end.
    const float targetX = flying->randomPosX.x;
    world.StepSeconds(0.5f);
    const Vector3 p = object->transform()->position();
    EXPECT_NEAR(p.x, targetX, 1e-3f);
    EXPECT_GT(p.y, 0.2f);
    EXPECT_LT(p.y, 0.5f);
    EXPECT_NEAR(flying->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(label->color().a, flying->alpha, 1e-6f);
    EXPECT_FLOAT_EQ(label->color().r, 0.2f);
    // The scale shrinks only to half while alpha runs from 1 to 0. At alpha 0.5, k is 0.75, giving
    // about 1.5 by 2.25 from the start scale of 2 by 3, while z is written as 0.
    const float k = flying->alpha * 0.5f + 0.5f;
    EXPECT_NEAR(object->transform()->localScale().x, 2 * k, 1e-5f);
    EXPECT_NEAR(object->transform()->localScale().y, 3 * k, 1e-5f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().z, 0);
    const engine::Ref<engine::GameObject> ref(object);
    // The total is now 1.1 s, past the duration of 1 s, so the object must be gone and the
    // reference must read null.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(ref.Get() == nullptr);
}

TEST_F(FlyingTextTest, PausedStopsRiseAndFadeButKeepsPull) {
    flying->Init("+5", 1, 1);
    // Replaces the random target with a fixed one, so that the pull has a known distance to cover
    // during the pause.
    flying->randomPosX.x = 1;
    world.SetTimeScale(0);
    world.Step(20);
    const Vector3 p = object->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(flying->alpha, 1);
}

TEST_F(FlyingTextTest, ZeroDurationIsSpentAtOnce) {
    // With a duration of 0 there is no fade to wait for, and the object is gone within three
    // steps.
    flying->Init("x", 1, 0);
    const engine::Ref<engine::GameObject> ref(object);
    world.Step(3);
    EXPECT_TRUE(ref.Get() == nullptr);
}

} // namespace
} // namespace FlumoTest
