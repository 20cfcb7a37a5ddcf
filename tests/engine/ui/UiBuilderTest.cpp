/*
 * Builds small UI trees through the ui builder helpers and checks the resulting rects, components
 * and registrations against numbers worked out by hand. Layout checks read right after the helper
 * calls, while text and mesh checks wait for world.Step(). The copy test takes a built card apart
 * with Instantiate to see that layout and canvas membership carry over. The last test checks enum
 * names in both directions.
 */
#include <gtest/gtest.h>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

class UiBuilderTest : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test, so objects from one test cannot be found by
    // name in the next.
    engine::testing::World world;
};

TEST_F(UiBuilderTest, BuildsAScreenThatReadsLikeItsPicture) {
    // Set before the canvas is built, because the scale factor of 1 and the corner positions below
    // hold for this 1080 x 1920 screen.
    engine::Screen::SetResolution(1080, 1920);
    GameObject* root = ui::Canvas("HomeUI", 10);
    auto* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 10);
    EXPECT_NE(root->GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);

    RectTransform* top = ui::Panel(root, "TopBar", Vector2(0, 1), Vector2(1, 1));
    // The anchors span the full width at the top edge and the pivot sits on that edge. Width is
    // 1080 + 0 and height is 160, hanging down from 1920 to 1760.
    ui::Anchor(top, Vector2(0, 1), Vector2(1, 1), Vector2(0.5f, 1), Vector2(0, 0), Vector2(0, 160));
    engine::Image* background = ui::Image(top, "Background", engine::Color(0.1f, 0.1f, 0.2f));
    engine::UIRichTextLabel* title = ui::Label(top, "Title", "Home", 48.0f, Vector2(400, 100));
    engine::VerticalLayoutGroup* list = ui::Column(root, "List", 8.0f);

    EXPECT_EQ(top->parent(), root->transform());
    // The bar spans the top 160 units of the screen.
    const auto corners = top->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so these two checks cover the bar's
    // lower edge and its right edge.
    EXPECT_NEAR(corners[0].y, 1760.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1080.0f, 1e-3f);
    // No size was passed for the background, so it fills the bar and takes its height of 160.
    EXPECT_NEAR(background->rectTransform()->rect().height, 160.0f, 1e-3f);
    EXPECT_EQ(title->text(), "Home");
    EXPECT_EQ(title->rectTransform()->sizeDelta(), Vector2(400, 100));
    EXPECT_FLOAT_EQ(list->spacing(), 8.0f);
    EXPECT_EQ(GameObject::Find("HomeUI/TopBar/Title"), title->gameObject());

    // Character info and meshes are read after a step. "Home" gives four characters, and a plain
    // image is one quad of four vertices.
    world.Step();
    EXPECT_EQ(title->textInfo().characterCount, 4);
    EXPECT_EQ(background->mesh().vertexCount(), 4);
}

TEST_F(UiBuilderTest, StretchAndPlace) {
    GameObject* root = GameObject::CreateUI("Root");
    ui::RectOf(root)->SetSizeDelta(Vector2(300, 200));
    // The inset is taken off both sides: 300 - 2 * 20 = 260 wide and 200 - 2 * 20 = 160 high.
    RectTransform* inset = ui::Stretch(ui::RectOf(GameObject::CreateUI("Inset", root->transform())), 20.0f);
    EXPECT_NEAR(inset->rect().width, 260.0f, 1e-4f);
    EXPECT_NEAR(inset->rect().height, 160.0f, 1e-4f);
    RectTransform* box = ui::Place(ui::RectOf(GameObject::CreateUI("Box", root->transform())), Vector2(10, -5),
                                   Vector2(30, 40));
    EXPECT_NEAR(box->localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(box->rect().height, 40.0f, 1e-4f);
}

TEST_F(UiBuilderTest, CopiesKeepTheirLayoutAndJoinTheCanvas) {
    GameObject* root = ui::Canvas("Root", 0);
    RectTransform* card = ui::Panel(root, "Card");
    ui::Anchor(card, Vector2(0, 1), Vector2(0, 1), Vector2(0, 1), Vector2(20, -30), Vector2(300, 120));
    engine::Image* icon = ui::Image(card, "Icon", engine::Color::red, Vector2(64, 64));
    world.Step();

    engine::Image* copy = engine::Instantiate(icon->gameObject(), card->transform())->GetComponent<engine::Image>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, icon);
    EXPECT_EQ(copy->rectTransform()->sizeDelta(), Vector2(64, 64));
    EXPECT_EQ(copy->color(), engine::Color::red);
    const auto* canvas = root->GetComponent<engine::Canvas>();
    EXPECT_EQ(copy->canvas(), canvas);
    // The two graphics are the icon and its copy: the card panel adds none. The copy is already
    // counted before the next step.
    EXPECT_EQ(engine::GraphicRegistry::GetGraphicsForCanvas(canvas).size(), 2u);
    world.Step();
    EXPECT_EQ(copy->mesh().vertexCount(), 4);

    // No parent is given here, so the anchors and size must come from the copied rect itself and
    // not from the canvas.
    engine::GameObject* cardCopy = engine::Instantiate(card->gameObject());
    auto* cardCopyRect = static_cast<RectTransform*>(cardCopy->transform());
    EXPECT_EQ(cardCopyRect->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(cardCopyRect->sizeDelta(), Vector2(300, 120));
}

TEST_F(UiBuilderTest, UiEnumsAreNamed) {
    EXPECT_EQ(engine::Enum<engine::RenderMode>::ToString(engine::RenderMode::WorldSpace), "WorldSpace");
    EXPECT_EQ(engine::Enum<engine::CanvasScaler::ScaleMode>::Parse("ScaleWithScreenSize"),
              engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

} // namespace
