/*
 * Checks how UI canvases scale, nest, sort and fade by building small object trees and reading the
 * results back. Each test creates UI objects under a live World, adds components, changes settings
 * and then queries the canvas, the graphic registry or the group functions. Most expectations are
 * read straight after the setters, with no frame stepped, so the values have to be current on
 * demand; the cross-fade test is the one that advances time. The scaler cases run one test body
 * over a table of screen sizes, reference sizes and match modes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The cast is unchecked, so pass only objects made with CreateUI, whose transform is a
// RectTransform.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

class CanvasTest : public ::testing::Test {
protected:
    // Built anew for each test, since the framework makes a fresh fixture object every time. The
    // tests create their objects inside it and delete none of them by hand.
    engine::testing::World world;
};

// One row of the scaling table. The match value weighs width (0) against height (1), and the
// Expand and Shrink rows leave it at 0 because those modes choose by comparing the two ratios.
struct ScalerCase {
    const char* name;
    int screenW, screenH;
    float refW, refH;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScalerCase> {
protected:
    engine::testing::World world;
};

TEST_P(CanvasScalerCases, ScaleWithScreenSize) {
    const ScalerCase& c = GetParam();
    // The resolution is set before the canvas exists, so the canvas and its scaler start out with
    // the screen size of the case.
    engine::Screen::SetResolution(c.screenW, c.screenH);
    GameObject* go = GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Vector2(c.refW, c.refH));
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);

    // The scale comes from two ratios, screen width over reference width and screen height over
    // reference height. The tablet row gives 1536 / 1080 = 1.42222 and 2048 / 1920 = 1.06667; with
    // match 0 the width ratio is taken.
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The overlay canvas covers the screen in canvas units.
    EXPECT_NEAR(RectOf(go)->rect().width * canvas->scaleFactor(), static_cast<float>(c.screenW), 1e-2f);
    // The rect is in canvas units, so it must shrink as the scale grows: at scale 2 a screen 500
    // high leaves a rect 250 high. The wider tolerance allows for rounding in the product.
    EXPECT_NEAR(RectOf(go)->rect().height * canvas->scaleFactor(), static_cast<float>(c.screenH), 1e-2f);
}

// The last three rows share one screen and one reference, giving ratios 2 and 0.5. Expand takes
// the smaller, Shrink the larger, and the even blend is 2^((1 - 1) / 2) = 1, where a plain average
// would give 1.25. The lambda turns the name field into the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScalerCases,
    ::testing::Values(
        ScalerCase{"MatchHeightTallerPhone", 1440, 2560, 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                   1.0f, 1.33333f},
        ScalerCase{"MatchWidthTablet", 1536, 2048, 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f,
                   1.42222f},
        // Half way between 2x (width) and 0.5x (height) in log space is 1x.
        ScalerCase{"LogBlend", 2000, 500, 1000, 1000, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        ScalerCase{"Expand", 2000, 500, 1000, 1000, CanvasScaler::ScreenMatchMode::Expand, 0.0f, 0.5f},
        ScalerCase{"Shrink", 2000, 500, 1000, 1000, CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ConstantPhysicalSizeUsesDpiOrFallback) {
    GameObject* go = GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    engine::Screen::SetDpi(144.0f);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    scaler->SetPhysicalUnit(CanvasScaler::Unit::Points);
    // A point is 1/72 inch, so 144 dots per inch give 144 / 72 = 2 pixels per unit.
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    // A dpi of zero means the screen does not know its density; the fallback then takes its place,
    // 216 / 72 = 3.
    engine::Screen::SetDpi(0.0f);
    scaler->SetFallbackScreenDPI(216.0f);
    EXPECT_NEAR(canvas->scaleFactor(), 3.0f, 1e-5f);
}

TEST_F(CanvasTest, RejectsBadScaleSettings) {
    GameObject* go = GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(0.0f, 1920.0f));
    // One zero component is enough to refuse the whole vector: the valid 1920 is not taken over
    // either, and the default of 800 x 600 stays.
    EXPECT_EQ(scaler->referenceResolution(), Vector2(800.0f, 600.0f));
    canvas->SetScaleFactor(-1.0f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    // One error for each refused setter. A refusal that logged twice, or kept silent, would change
    // the count.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 2);
}

TEST_F(CanvasTest, NestedCanvasSharesRootAndSorting) {
    GameObject* rootObject = GameObject::CreateUI("Root");
    auto* root = rootObject->AddComponent<Canvas>();
    root->SetSortingOrder(5);
    root->SetScaleFactor(2.0f);
    // The nested canvas is made after the root has its order and scale, so it has to pick up
    // values set before it existed.
    GameObject* nestedObject = GameObject::CreateUI("Nested", rootObject->transform());
    auto* nested = nestedObject->AddComponent<Canvas>();

    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    // The nested canvas was never given a scale; the 2 is the root's.
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
    EXPECT_EQ(nested->effectiveSortingOrder(), 5);
    // Until the override is on, the nested canvas sorts with the root's 5. Afterwards its own
    // order, 9, counts.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->effectiveSortingOrder(), 9);
    // The search climbs from the leaf, which has no canvas of its own, and stops at the nearest
    // one instead of going on to the root.
    EXPECT_EQ(Canvas::FindCanvasFor(GameObject::CreateUI("Leaf", nestedObject->transform())->transform()), nested);
}

TEST_F(CanvasTest, GraphicsRegisterInHierarchyOrder) {
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* a = GameObject::CreateUI("A", canvasObject->transform());
    GameObject* b = GameObject::CreateUI("B", canvasObject->transform());
    GameObject* a1 = GameObject::CreateUI("A1", a->transform());
    // Images are added in the order B, A1, A, deliberately unlike the hierarchy, so a list kept in
    // order of registration would fail below.
    auto* imageB = b->AddComponent<engine::Image>();
    auto* imageA1 = a1->AddComponent<engine::Image>();
    auto* imageA = a->AddComponent<engine::Image>();

    const auto& list = engine::GraphicRegistry::GetGraphicsForCanvas(canvas);
    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], imageA);
    EXPECT_EQ(list[1], imageA1);
    EXPECT_EQ(list[2], imageB);
    // Depth is the position in the canvas's list, parents before their children: A is 0, A1 is 1
    // and B is 2.
    EXPECT_EQ(imageB->depth(), 2);
    EXPECT_EQ(imageA1->canvas(), canvas);

    // Reordering siblings and disabling a graphic update the list.
    b->transform()->SetAsFirstSibling();
    imageA1->SetEnabled(false);
    const auto& reordered = engine::GraphicRegistry::GetGraphicsForCanvas(canvas);
    ASSERT_EQ(reordered.size(), 2u);
    EXPECT_EQ(reordered[0], imageB);
    EXPECT_EQ(reordered[1], imageA);
    // A graphic that is not in a list has depth -1.
    EXPECT_EQ(imageA1->depth(), -1);

    // A graphic moved under another canvas leaves the first one's list.
    GameObject* otherObject = GameObject::CreateUI("Other");
    auto* other = otherObject->AddComponent<Canvas>();
    // B is moved with its image still enabled, so the change of canvas alone has to carry the
    // graphic over. A stays behind as the only entry, because A1 is still disabled.
    b->transform()->SetParent(otherObject->transform(), false);
    EXPECT_EQ(imageB->canvas(), other);
    EXPECT_EQ(engine::GraphicRegistry::GetGraphicsForCanvas(canvas).size(), 1u);
}

TEST_F(CanvasTest, CanvasGroupsCascadeUntilIgnoreParentGroups) {
    GameObject* top = GameObject::CreateUI("Top");
    GameObject* middle = GameObject::CreateUI("Middle", top->transform());
    GameObject* leaf = GameObject::CreateUI("Leaf", middle->transform());
    auto* topGroup = top->AddComponent<CanvasGroup>();
    auto* middleGroup = middle->AddComponent<CanvasGroup>();
    topGroup->SetAlpha(0.5f);
    middleGroup->SetAlpha(0.4f);
    topGroup->SetInteractable(false);
    middleGroup->SetBlocksRaycasts(false);

    // Alphas multiply on the way up, 0.4 * 0.5 = 0.2, while the two flags hold only if each group
    // on the way agrees.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf->transform()), 0.2f, 1e-6f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf->transform()));
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf->transform()));
    // Groups act downwards only: the middle group's refusal does not reach its parent.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(top->transform()));

    // The middle group stops the cascade: the top group no longer counts below it.
    middleGroup->SetIgnoreParentGroups(true);
    // Only the middle group's 0.4 is left, and the top group's interactable = false no longer
    // reaches the leaf.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf->transform()), 0.4f, 1e-6f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf->transform()));

    // A disabled group counts as absent; alpha is clamped.
    middleGroup->SetEnabled(false);
    topGroup->SetAlpha(3.0f);
    // With the middle group disabled, its ignore flag is gone too and the top group reaches the
    // leaf again. The 3 is cut to 1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->transform()), 1.0f);

    auto* image = leaf->AddComponent<engine::Image>();
    topGroup->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(image->inheritedAlpha(), 0.25f);
}

TEST_F(CanvasTest, CrossFadeAlphaAdvancesWithFrames) {
    GameObject* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>();
    auto* image = GameObject::CreateUI("Image", go->transform())->AddComponent<engine::Image>();
    image->CrossFadeAlpha(0.0f, 1.0f, true);
    // Half of a one-second fade should leave about 0.5. The loose tolerance allows for the fade
    // moving in whole frames.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(image->rendererColor().a, 0.5f, 0.05f);
    // The total is now 1.1 seconds, past the end of the fade, so the alpha must rest at exactly 0
    // and not run below it.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(image->rendererColor().a, 0.0f);
    // The graphic's own colour is untouched.
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

} // namespace
