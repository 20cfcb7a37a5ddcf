/*
 * Runs the concrete tween providers in a simulated world and reads back the property each one
 * drives, such as a size, rotation, colour, fill amount or label text. The usual path is to build
 * the object inactive, set the fields, enable it or call Play, step the world past the duration,
 * and then stop or disable it to see what is restored. Fields are set first because enabling
 * starts the play by default. Other tests leave out a target or a precondition and expect that no
 * tween is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/base/Console.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flumo/core/FlumoTexts.h"
#include "flumo/tween/ActiveStateProvider.h"
#include "flumo/tween/FillAmountProvider.h"
#include "flumo/tween/GraphicProvider.h"
#include "flumo/tween/MoveAlongPathProvider.h"
#include "flumo/tween/NumScrollProvider.h"
#include "flumo/tween/PositionProvider.h"
#include "flumo/tween/PunchProvider.h"
#include "flumo/tween/RectDeltaSizeProvider.h"
#include "flumo/tween/RectPositionProvider.h"
#include "flumo/tween/RotationProvider.h"
#include "flumo/tween/ScaleProvider.h"
#include "flumo/tween/ShakeProvider.h"
#include "flumo/tween/TextLoadingAnimationProvider.h"
#include "flumo/tween/TweenModuleUI.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class TweenProvidersTest : public FlumoFixture {
protected:
    // The cast is not checked at run time, so this may be used only on objects made with CreateUI,
    // whose transform is a rect transform.
    static engine::RectTransform* Rect(engine::GameObject* object) {
        return static_cast<engine::RectTransform*>(object->transform());
    }
    // Returns the pointer it was given, so it can wrap the call that creates the provider. A
    // linear ease lets the tests expect plain proportions, such as half the distance after half
    // the duration.
    template <class T>
    T* Linear(T* provider) {
        provider->settings.ease = engine::Ease::Linear;
        return provider;
    }
    // An inactive image of colour `before` with two blending providers from
    // white: one toward (1, 0.5, 1), one toward (1, 1, 0.5).
    struct Tints {
        engine::Image* image;
        Flumo::GraphicProvider* first;
        Flumo::GraphicProvider* second;
    };
    // Both providers sit on the image's own object and leave their graphic unassigned, so they end
    // up sharing that image. The object is left inactive: the caller enables it once everything is
    // in place, and both then start together.
    Tints TwoTints(Color before) {
        object = engine::GameObject::CreateUI("Tint", nullptr);
        object->SetActive(false);
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor(before);
        auto* first = Linear(object->AddComponent<Flumo::GraphicProvider>());
        auto* second = Linear(object->AddComponent<Flumo::GraphicProvider>());
        first->from = Color(1.0f, 1.0f, 1.0f, 1.0f);
        first->to = Color(1.0f, 0.5f, 1.0f, 1.0f);
        second->from = Color(1.0f, 1.0f, 1.0f, 1.0f);
        second->to = Color(1.0f, 1.0f, 0.5f, 1.0f);
        return {image, first, second};
    }

    engine::GameObject* object = nullptr;
};

TEST_F(TweenProvidersTest, RectDeltaSizeSetsTheStartTweensAndRestores) {
    auto* provider = Linear(AddInactive<Flumo::RectDeltaSizeProvider>("Box", object));
    // The size differs from both `from` and `to`, so the last check can only pass through a
    // restore.
    Rect(object)->SetSizeDelta(Vector2(40.0f, 30.0f));
    // Rect providers do not fall back to their own object; without this line the test would move
    // nothing.
    provider->settings.root = engine::Ref<engine::Transform>(object->transform());
    provider->from = Vector3(100.0f, 100.0f, 0.0f);
    provider->to = Vector3(200.0f, 50.0f, 0.0f);
    object->SetActive(true);
    EXPECT_EQ(Rect(object)->sizeDelta(), Vector2(100.0f, 100.0f));
    world.StepSeconds(0.5f);
    // Half of the way from 100 to 200 is 150, and the margin of 3 units stands for 0.03 s of
    // error.
    EXPECT_NEAR(Rect(object)->sizeDelta().x, 150.0f, 3.0f);
    world.StepSeconds(0.6f);
    EXPECT_EQ(Rect(object)->sizeDelta(), Vector2(200.0f, 50.0f));
    // The tween has completed and is gone by now, yet Stop still restores: the captured value
    // outlives the tween.
    provider->Stop();
    EXPECT_EQ(Rect(object)->sizeDelta(), Vector2(40.0f, 30.0f));
}

TEST_F(TweenProvidersTest, RectProvidersWithoutARectRootTouchNothing) {
    auto* size = AddInactive<Flumo::RectDeltaSizeProvider>("Box", object);
    auto* position = object->AddComponent<Flumo::RectPositionProvider>();
    Rect(object)->SetSizeDelta(Vector2(40.0f, 30.0f));
    Rect(object)->SetAnchoredPosition(Vector2(5.0f, 6.0f));
    size->to = Vector3(200.0f, 50.0f, 0.0f);
    position->to = Vector3(100.0f, 100.0f, 0.0f);
    object->SetActive(true);
    world.StepSeconds(1.1f);
    EXPECT_FALSE(size->Tweener().IsActive());
    EXPECT_FALSE(position->Tweener().IsActive());
    // Disabling runs the stop path as well. No play has captured anything, so it must not write a
    // default size or position over the real one.
    object->SetActive(false);
    EXPECT_EQ(Rect(object)->sizeDelta(), Vector2(40.0f, 30.0f));
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(5.0f, 6.0f));
}

TEST_F(TweenProvidersTest, RectPositionRunsBothWaysAndRestores) {
    auto* provider = Linear(AddInactive<Flumo::RectPositionProvider>("Panel", object));
    Rect(object)->SetAnchoredPosition(Vector2(5.0f, 6.0f));
    provider->settings.root = engine::Ref<engine::Transform>(object->transform());
    provider->settings.playOnEnable = false;
    provider->from = Vector3(0.0f, -300.0f, 0.0f);
    // The 9 has nowhere to go, since an anchored position holds x and y only.
    provider->to = Vector3(0.0f, 0.0f, 9.0f);
    object->SetActive(true);
    provider->Play();
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(0.0f, -300.0f));
    world.StepSeconds(1.1f);
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(0.0f, 0.0f));
    // The backwards play starts at `to`, where the panel already stands, so nothing jumps. The
    // first play has ended, so this one captures afresh: Stop later gives (0, 0) and not the
    // original (5, 6).
    provider->PlayBackwards();
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(0.0f, 0.0f));
    world.StepSeconds(1.1f);
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(0.0f, -300.0f));
    provider->Stop();
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(0.0f, 0.0f));  // captured by the backwards play
}

TEST_F(TweenProvidersTest, AnchorTweenDropsZAndSnaps) {
    object = engine::GameObject::CreateUI("Panel", nullptr);
    // The depth 4 is set apart from the target's 50, so the check at the end shows which of the
    // two survived.
    Rect(object)->SetLocalPosition(Vector3(0.0f, 0.0f, 4.0f));
    engine::Tween tween = Flumo::TweenModuleUI::TweenAnchorPos(Rect(object), Vector3(10.0f, 20.0f, 50.0f), 1.0f, true);
    tween.SetEase(engine::Ease::Linear);
    // At 0.52 s x would be near 5.2 without snapping, well off a whole number; a stop at an exact
    // half second could hide missing snapping.
    world.StepSeconds(0.52f);
    const Vector2 mid = Rect(object)->anchoredPosition();
    EXPECT_FLOAT_EQ(mid.x, std::round(mid.x));
    world.StepSeconds(0.6f);
    EXPECT_EQ(Rect(object)->anchoredPosition(), Vector2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(Rect(object)->localPosition().z, 4.0f);
    // A null rect gives back an inactive tween, which the caller can test.
    EXPECT_FALSE(Flumo::TweenModuleUI::TweenAnchorPos(nullptr, Vector3(), 1.0f).IsActive());
}

TEST_F(TweenProvidersTest, ScaleProviderPopsInAndDisablingRestoresTheStartScale) {
    auto* provider = Linear(AddInactive<Flumo::ScaleProvider>("Button", object));
    object->SetActive(true);
    EXPECT_EQ(object->transform()->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    world.StepSeconds(0.5f);
    EXPECT_NEAR(object->transform()->localScale().x, 0.5f, 0.03f);
    // With play on enable, the scale that comes back is the start scale 0, not the one the object
    // had before. A button enabled again therefore pops in from nothing.
    object->SetActive(false);
    EXPECT_EQ(object->transform()->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    object->SetActive(true);
    world.StepSeconds(1.1f);
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    (void)provider;
}

TEST_F(TweenProvidersTest, ScaleProviderWithoutPlayOnEnableRestoresTheScaleItWasEnabledWith) {
    auto* provider = AddInactive<Flumo::ScaleProvider>("Button", object);
    provider->settings.playOnEnable = false;
    // Set before the enable, this scale is what Stop brings back, in contrast to the
    // play-on-enable case, where the start scale 0 returns.
    object->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    object->SetActive(true);
    provider->Play();
    world.StepSeconds(0.3f);
    provider->Stop();
    EXPECT_EQ(object->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenProvidersTest, RotationProviderTurnsTheRootAndRestores) {
    auto* provider = Linear(AddInactive<Flumo::RotationProvider>("Wheel", object));
    engine::GameObject* child = engine::GameObject::CreateUI("Spoke", object->transform());
    // The provider sits on the wheel but turns the child, so the captured angles must come from
    // the root and not from the provider's own object.
    provider->settings.root = engine::Ref<engine::Transform>(child->transform());
    provider->settings.playOnEnable = false;
    // The 30 degrees lie apart from both 0 and 90, which marks the restored angle clearly.
    child->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    provider->from = Vector3(0.0f, 0.0f, 0.0f);
    provider->to = Vector3(0.0f, 0.0f, 90.0f);
    object->SetActive(true);
    provider->Play();
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    world.StepSeconds(1.1f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 90.0f, 1e-2f);
    provider->Stop();
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 30.0f, 1e-2f);
}

// Under a parent turned 90 degrees, world angles differ from local ones by
// 90: the start must land in the space the tween turns in.
TEST_F(TweenProvidersTest, RotationProviderInWorldSpaceStartsFromTheWorldAngles) {
    engine::GameObject* parent = engine::GameObject::Create("Turned");
    parent->transform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    object = engine::GameObject::Create("Needle", parent->transform());
    object->SetActive(false);
    auto* provider = Linear(object->AddComponent<Flumo::RotationProvider>());
    provider->isLocal = false;
    provider->settings.playOnEnable = false;
    provider->from = Vector3(0.0f, 0.0f, 30.0f);
    provider->to = Vector3(0.0f, 0.0f, 60.0f);
    object->SetActive(true);
    provider->Play();
    // World 30 under this parent is local 30 - 90 = -60. If the start were written as a local
    // angle, the needle would read 120 here.
    EXPECT_NEAR(object->transform()->eulerAngles().z, 30.0f, 1e-2f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(object->transform()->eulerAngles().z, 45.0f, 0.5f);
    world.StepSeconds(0.6f);
    EXPECT_NEAR(object->transform()->eulerAngles().z, 60.0f, 1e-2f);
    provider->Stop();
    // The needle's local angle was 0 when it was enabled, which is 0 + 90 in the world.
    EXPECT_NEAR(object->transform()->eulerAngles().z, 90.0f, 1e-2f);  // the world angles it was enabled with
}

TEST_F(TweenProvidersTest, PositionProviderMovesLocallyOrInTheWorld) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The offset of 100 separates the two spaces: local 10 is world 110, and world 0 is local
    // -100.
    parent->transform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    object = engine::GameObject::Create("Mover", parent->transform());
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto* provider = Linear(object->AddComponent<Flumo::PositionProvider>());
    provider->to = Vector3(10.0f, 0.0f, 0.0f);
    object->SetActive(true);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    world.StepSeconds(1.1f);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(10.0f, 0.0f, 0.0f));

    // The space is read at each play, so switching it between plays is enough. The first play has
    // ended at local 10, and the second captures that before it jumps to world 0.
    provider->isLocal = false;
    provider->Play();
    EXPECT_EQ(object->transform()->position(), Vector3(0.0f, 0.0f, 0.0f));
    world.StepSeconds(1.1f);
    EXPECT_EQ(object->transform()->position(), Vector3(10.0f, 0.0f, 0.0f));
    provider->Stop();
    EXPECT_EQ(object->transform()->localPosition(), Vector3(10.0f, 0.0f, 0.0f));  // captured by the second play
}

TEST_F(TweenProvidersTest, TwoGraphicProvidersBlendTheirColourChanges) {
    auto [image, first, second] = TwoTints(Color(0.2f, 0.2f, 0.2f, 1.0f));
    object->SetActive(true);
    // Each of the two providers logs the message once when it finds that it shares the graphic.
    EXPECT_EQ(world.logs().CountContaining(Flumo::Texts::kMultipleGraphicProvider), 2);
    // Each tween adds its own change to the colour: from white, one takes 0.5 off green and the
    // other 0.5 off blue, giving (1, 0.5, 0.5). If each wrote its full colour, the last writer
    // would win and one channel would stay at 1.
    world.StepSeconds(1.1f);
    const Color c = image->color();
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f, 1e-3f);
}

// Each of two blending providers would capture the colour the other just
// applied; whichever stops, in either order, the graphic returns to the
// colour it had before both.
TEST_F(TweenProvidersTest, GraphicProvidersOfOneGraphicRestoreTheColourFromBeforeThem) {
    for (const bool firstStopsFirst : {true, false}) {
        SCOPED_TRACE(firstStopsFirst ? "first stops first" : "second stops first");
        const Color before(0.2f, 0.2f, 0.2f, 1.0f);
        auto [image, first, second] = TwoTints(before);
        object->SetActive(true);
        // Halfway both have changed the image, so a provider that restored what it saw at its own
        // start could bring back a colour set by the other.
        world.StepSeconds(0.5f);
        (firstStopsFirst ? first : second)->Stop();
        EXPECT_EQ(image->color(), before);
        // The provider that is still playing gets one more frame after the restore; stopping it
        // must lead back to the same colour.
        world.Step();
        (firstStopsFirst ? second : first)->Stop();
        EXPECT_EQ(image->color(), before);

        // A new play after both stopped captures afresh; disabling restores it.
        image->SetColor(Color(0.4f, 0.4f, 0.4f, 1.0f));
        first->Play();
        second->Play();
        world.StepSeconds(0.3f);
        // Disabling the object ends both plays in one go, in an order the test does not choose,
        // and the shared captured colour must come back all the same.
        object->SetActive(false);
        EXPECT_EQ(image->color(), Color(0.4f, 0.4f, 0.4f, 1.0f));
    }
}

TEST_F(TweenProvidersTest, OneGraphicProviderTweensTheAssignedGraphicPlainly) {
    object = engine::GameObject::CreateUI("Tint", nullptr);
    object->SetActive(false);
    // The graphic lives on another object, so the assigned reference has to take effect; the
    // provider's own object has none to fall back on.
    engine::GameObject* other = engine::GameObject::CreateUI("Other", nullptr);
    auto* image = other->AddComponent<engine::Image>();
    auto* provider = Linear(object->AddComponent<Flumo::GraphicProvider>());
    provider->graphic = engine::Ref<engine::Graphic>(image);
    provider->to = Color(1.0f, 0.0f, 0.0f, 1.0f);
    object->SetActive(true);
    // Only `to` was set, so the start is the default colour, transparent black.
    EXPECT_EQ(image->color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    world.StepSeconds(1.1f);
    EXPECT_EQ(image->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(world.logs().Contains(Flumo::Texts::kMultipleGraphicProvider));
}

TEST_F(TweenProvidersTest, GraphicProviderWithoutAGraphicMakesNoTween) {
    auto* provider = AddInactive<Flumo::GraphicProvider>("Bare", object);
    object->SetActive(true);
    EXPECT_FALSE(provider->Tweener().IsActive());
    // Stopping with neither a graphic nor a captured colour must get through without touching
    // anything; reaching the end of the test is the check.
    object->SetActive(false);
}

TEST_F(TweenProvidersTest, FillAmountNeedsAFilledImageWithASprite) {
    auto* provider = Linear(AddInactive<Flumo::FillAmountProvider>("Bar", object));
    auto* image = object->AddComponent<engine::Image>();
    provider->image = engine::Ref<engine::Image>(image);
    provider->from = 0.2f;
    provider->to = 0.8f;
    provider->settings.playOnEnable = false;
    object->SetActive(true);

    // The image fails both conditions now, missing a sprite and not being of the filled type, and
    // the sprite warning is expected. Once the sprite is there, the type warning follows. Each
    // refusal leaves the provider without a tween.
    provider->Play();
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, Flumo::Texts::kSpriteIsNull));
    EXPECT_FALSE(provider->Tweener().IsActive());

    image->SetSprite(engine::Sprite::Create(engine::Texture2D::Create(4, 4)));
    provider->Play();
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, Flumo::Texts::kImageTypeNotFilled));
    EXPECT_FALSE(provider->Tweener().IsActive());
    provider->Stop();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // nothing captured, nothing written

    // With both conditions met the same provider works: the fill 0.5 is captured, replaced by 0.2
    // and brought back by Stop after the run to 0.8.
    image->SetType(engine::Image::Type::Filled);
    image->SetFillAmount(0.5f);
    provider->Play();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
    provider->Stop();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(TweenProvidersTest, NumScrollCountsOnItsOwnLabelAndRestoresTheText) {
    object = engine::GameObject::CreateUI("Score", nullptr);
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText("score");
    // No label is assigned, so the provider has to find the text on its own object.
    auto* provider = Linear(object->AddComponent<Flumo::NumScrollProvider>());
    provider->from = 10;
    provider->to = 20;
    object->SetActive(true);
    // The start number appears on enabling, before any step, so the loop below looks for 11 and
    // up.
    EXPECT_EQ(label->text(), "10");
    std::set<std::string> seen;
    // The label is read after each step because the numbers pass quickly: ten of them share one
    // second, so each shows for about 0.1 s, several frames long. Seventy steps go past the end.
    for (int i = 0; i < 70; ++i) {
        world.Step();
        seen.insert(label->text());
    }
    EXPECT_EQ(label->text(), "20");
    for (int n = 11; n <= 20; ++n) EXPECT_TRUE(seen.count(std::to_string(n))) << n;
    object->SetActive(false);
    EXPECT_EQ(label->text(), "score");
}

TEST_F(TweenProvidersTest, TextLoadingCyclesTheDotsAndStopRestoresTheText) {
    object = engine::GameObject::CreateUI("Loading", nullptr);
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText("Loading");
    auto* provider = Linear(object->AddComponent<Flumo::TextLoadingAnimationProvider>());
    provider->text = engine::Ref<engine::Text>(label);
    // An endless loop keeps the dots cycling for all 200 steps; a single run would end before
    // that.
    provider->settings.loopcount = -1;
    object->SetActive(true);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        world.Step();
        seen.insert(label->text());
    }
    // Each pattern is padded with spaces to three characters, so the label keeps a length of ten
    // while the dots change.
    EXPECT_TRUE(seen.count("Loading   "));
    EXPECT_TRUE(seen.count("Loading.  "));
    EXPECT_TRUE(seen.count("Loading.. "));
    EXPECT_TRUE(seen.count("Loading..."));
    for (const std::string& text : seen) EXPECT_EQ(text.rfind("Loading", 0), 0u) << text;  // never stacks dots
    provider->Stop();
    EXPECT_EQ(label->text(), "Loading");
    // The provider keeps the undecorated text and builds each frame from it, not from what the
    // label currently shows.
    EXPECT_EQ(provider->Text(), "Loading");
    // Indexes outside the patterns are clamped: 9 gives the last one, three dots, and -2 the
    // first, three spaces.
    EXPECT_STREQ(Flumo::TextLoadingAnimationProvider::Pattern(9), "...");
    EXPECT_STREQ(Flumo::TextLoadingAnimationProvider::Pattern(-2), "   ");
}

TEST_F(TweenProvidersTest, TextLoadingWithoutALabelLogsAndMakesNoTween) {
    auto* provider = AddInactive<Flumo::TextLoadingAnimationProvider>("Loading", object);
    object->SetActive(true);
    // A missing label is logged as an error, where the fill and path providers only warn.
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, Flumo::Texts::kTextIsNull));
    EXPECT_FALSE(provider->Tweener().IsActive());
}

TEST_F(TweenProvidersTest, ActiveStateSwitchesAtTheRightEndsAndRestores) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    engine::GameObject* shown = engine::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* provider = holder->AddComponent<Flumo::ActiveStateProvider>();
    // The switched object is not the one that holds the provider. If it were, hiding it would
    // disable the provider too.
    provider->targetObject = engine::Ref<engine::GameObject>(shown);
    provider->to = true;
    holder->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());
    world.Step();
    EXPECT_TRUE(shown->activeSelf());  // activated at the first update
    // Stop returns the object to the inactive state captured at the play, even though `to` is
    // true.
    provider->Stop();
    EXPECT_FALSE(shown->activeSelf());

    provider->from = true;
    provider->to = false;
    shown->SetActive(true);
    // The value now falls from 1 to 0 over one second. At 0.9 s about 0.1 is left, which still
    // counts as active; at 1.1 s the end has been reached.
    provider->Play();
    world.StepSeconds(0.9f);
    EXPECT_TRUE(shown->activeSelf());  // active until the value reaches 0
    world.StepSeconds(0.2f);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(TweenProvidersTest, ClosedPathRunsThroughEveryPointBackToTheStart) {
    object = engine::GameObject::Create("Walker");
    object->SetActive(false);
    object->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    auto* provider = Linear(object->AddComponent<Flumo::MoveAlongPathProvider>());
    provider->AddPathPoint();
    provider->AddPathPoint(Vector3(10.0f, 0.0f, 0.0f), engine::Quaternion::identity);
    provider->AddPathPoint(Vector3(10.0f, 10.0f, 0.0f), engine::Quaternion::identity);
    ASSERT_EQ(provider->paths.size(), 3u);
    // The index follows the order of insertion, counted from 0, so the third point has 2.
    EXPECT_EQ(provider->paths[2].index, 2);
    provider->typePath = engine::PathType::Linear;
    // Closing adds the leg from the last corner back to the first point. Without it the walker
    // would end at (10, 10, 0), and the final position check would fail.
    provider->isClosedPath = true;
    provider->isLocal = false;
    provider->settings.duration = 3.0f;
    object->SetActive(true);
    // Constant speed over 10 + 10 + 14.14 units: every corner is passed on the way.
    float nearFirstCorner = 1e9f;
    // The huge start value lets the first sample replace it. The nearest approach is tracked
    // because no frame need land exactly on a corner: at sixty frames a second, 34.14 units in 3 s
    // make about 0.19 units a frame, so some sample lies within 0.3.
    float nearSecondCorner = 1e9f;
    for (int i = 0; i < 190; ++i) {
        world.Step();
        const Vector3 p = object->transform()->position();
        nearFirstCorner = std::min(nearFirstCorner, (p - Vector3(10.0f, 0.0f, 0.0f)).magnitude());
        nearSecondCorner = std::min(nearSecondCorner, (p - Vector3(10.0f, 10.0f, 0.0f)).magnitude());
    }
    EXPECT_LT(nearFirstCorner, 0.3f);
    EXPECT_LT(nearSecondCorner, 0.3f);
    EXPECT_EQ(object->transform()->position(), Vector3(0.0f, 0.0f, 0.0f));

    provider->RemovePathPoint(provider->paths[1]);
    EXPECT_EQ(provider->paths.size(), 2u);
}

TEST_F(TweenProvidersTest, ALocalPathStartsAtTheLocalPosition) {
    engine::GameObject* parent = engine::GameObject::Create("Turned");
    parent->transform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    // The turn and the offset make the spaces differ: local (1, 0, 0) is world (100, 1, 0), and a
    // local identity rotation is a 90 degree turn in the world.
    parent->transform()->SetEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    object = engine::GameObject::Create("Walker", parent->transform());
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    auto* provider = Linear(object->AddComponent<Flumo::MoveAlongPathProvider>());
    provider->AddPathPoint(Vector3(0.0f, 0.0f, 0.0f), engine::Quaternion::identity);
    provider->AddPathPoint(Vector3(5.0f, 0.0f, 0.0f), engine::Quaternion::identity);
    provider->typePath = engine::PathType::Linear;
    object->SetActive(true);
    // Playing overwrites the first point, given as the origin, with the object's current local
    // pose. The path therefore starts where the object stands, and the stored list changes with
    // it.
    EXPECT_EQ(provider->paths.front().position, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(provider->paths.front().rotation, engine::Quaternion::identity);
    // One frame moves the walker only slightly, since the remaining 4 units take a full second. A
    // start in world space would show at once as an x near 100.
    world.Step();
    const Vector3 early = object->transform()->localPosition();
    EXPECT_NEAR(early.x, 1.0f, 0.2f);  // no jump to the world position
    EXPECT_NEAR(early.y, 0.0f, 1e-3f);
    world.StepSeconds(1.1f);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenProvidersTest, PathWithoutPointsWarnsAndMakesNoTween) {
    auto* provider = AddInactive<Flumo::MoveAlongPathProvider>("Walker", object);
    object->SetActive(true);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, Flumo::Texts::kPathPointsNotDefined));
    EXPECT_FALSE(provider->Tweener().IsActive());
}

TEST_F(TweenProvidersTest, RandomPunchStaysWithinItsStrengthAndSettlesBack) {
    object = engine::GameObject::Create("Kick");
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(1.0f, 1.0f, 0.0f));
    auto* provider = object->AddComponent<Flumo::PunchProvider>();
    provider->isRandom = true;
    // The zero strength on z must survive the randomising, so z is tracked apart from x and y.
    provider->strength = Vector3(10.0f, 10.0f, 0.0f);
    provider->settings.duration = 0.5f;
    object->SetActive(true);
    float maxZ = 0.0f;
    float maxXY = 0.0f;
    // Forty steps cover the 0.5 s, so the peaks are sampled and the punch has ended before the
    // position is compared.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        const Vector3 p = object->transform()->localPosition();
        maxZ = std::max(maxZ, std::fabs(p.z));
        // The offset is measured from the rest position 1, not from 0, since the strength limits
        // how far the object swings away from it.
        maxXY = std::max({maxXY, std::fabs(p.x - 1.0f), std::fabs(p.y - 1.0f)});
    }
    EXPECT_LT(maxZ, 0.01f);
    EXPECT_LE(maxXY, 10.01f);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(1.0f, 1.0f, 0.0f));
    // A punch has no start value of its own and reports the integer 0; the any_cast needs exactly
    // int.
    EXPECT_EQ(std::any_cast<int>(provider->GetStartValue()), 0);

    // The kind of punch is read at each play. Five steps leave it unfinished, so Stop has to bring
    // back the captured scale itself.
    provider->typeShake = Flumo::TypePunch::Scale;
    provider->Play();
    world.Step(5);
    provider->Stop();
    EXPECT_EQ(object->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenProvidersTest, APunchReplayedMidSwingSettlesWhereTheFirstStarted) {
    object = engine::GameObject::Create("Kick");
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(1.0f, 1.0f, 0.0f));
    auto* provider = object->AddComponent<Flumo::PunchProvider>();
    provider->strength = Vector3(10.0f, 0.0f, 0.0f);
    provider->settings.duration = 1.0f;
    object->SetActive(true);
    world.Step(6);
    // The assertion makes sure that the object is really displaced; a replay from the rest
    // position would prove nothing.
    ASSERT_GT(std::fabs(object->transform()->localPosition().x - 1.0f), 0.5f);  // mid-swing
    // The replay must put the object back on its first position before it starts. Otherwise the
    // displaced x would become the new rest position, and each replay in mid-swing would let the
    // object drift.
    provider->Play();
    world.StepSeconds(1.1f);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(1.0f, 1.0f, 0.0f));
    provider->Stop();
    EXPECT_EQ(object->transform()->localPosition(), Vector3(1.0f, 1.0f, 0.0f));
}

TEST_F(TweenProvidersTest, ShakeKeepsItsFirstPoseAcrossReplays) {
    object = engine::GameObject::Create("Shaky");
    object->SetActive(false);
    object->transform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    auto* provider = object->AddComponent<Flumo::ShakeProvider>();
    provider->strength = Vector3(3.0f, 3.0f, 0.0f);
    object->SetActive(true);
    // The first enable does not snap the object to a pose it never had.
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5.0f, 5.0f, 0.0f));
    // The steps leave the object somewhere within the shake, so the position read after the replay
    // tests the return and not mere chance.
    world.Step(7);
    provider->Play();  // back on the pose first, then a new shake
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5.0f, 5.0f, 0.0f));
    world.Step(7);
    // Disabled during the second shake, the object returns to the pose from before the first. The
    // stored pose is unchanged, since the replay did not capture it again in mid-shake.
    object->SetActive(false);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(provider->originalPosition, Vector3(5.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace FlumoTest
