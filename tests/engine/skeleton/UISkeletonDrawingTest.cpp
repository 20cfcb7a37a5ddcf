/*
 * Renders a UI skeleton offscreen and counts lit pixels to show that a worn hat is drawn above the
 * head and goes away with its skin. Dress swaps the skin, world.Step lets the mesh follow, QuadBox
 * finds where a slot landed and LitIn reads the frame there. Without a surface to draw on, the
 * checks are passed over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../render/GpuTestSupport.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/UISkeleton.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::UISkeleton;
using engine::Vector3;

// The game's character rig with its real atlas, drawn as a UI skeleton
// filling a 200 x 200 overlay canvas.
class UISkeletonDrawingTest : public gputest::HeadlessTarget {
protected:
    UISkeleton* character = nullptr;

    void SetUp() override {
        Open(200, 200);
        if (!surface) return;
        GameObject* go = Box(OverlayCanvas(), 0, 0, 200, 200);
        // Kept inactive until the path and skin are set, so the component starts with both in
        // place.
        go->SetActive(false);
        character = go->AddComponent<UISkeleton>();
        character->SetSkeletonDataPath("Skeletons/char");
        character->SetInitialSkinName("char/Cat_3");
        go->SetActive(true);
        ASSERT_NE(character->skeleton(), nullptr);
    }

    // Each name must exist in the rig, since the result of FindSkin is dereferenced at once.
    void Dress(std::initializer_list<const char*> skins) {
        auto outfit = std::make_shared<engine::Skin>("outfit");
        for (const char* name : skins) outfit->AddSkin(*character->skeleton()->data().FindSkin(name));
        character->skeleton()->SetSkin(outfit);
    }

    struct Box2 {
        float xMin, yMin, xMax, yMax;
    };
    // The box of the mesh's quad `fromEnd` quads before the last one (slots draw in order: the hat last).
    Box2 QuadBox(std::size_t fromEnd) const {
        const auto& vertices = character->mesh().vertices;
        // Four vertices to a quad: with 12 vertices, fromEnd 0 starts at 8 and fromEnd 1 at 4.
        const std::size_t first = vertices.size() - 4 * (fromEnd + 1);
        Box2 box{1e9f, 1e9f, -1e9f, -1e9f};
        for (std::size_t i = first; i < first + 4; ++i) {
            const Vector3 p = character->transform()->TransformPoint(vertices[i]);
            box = Box2{std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x),
                       std::max(box.yMax, p.y)};
        }
        return box;
    }

    int LitIn(const Box2& box) const {
        const std::vector<Color32> frame = Frame();
        int lit = 0;
        for (int y = std::max(0, static_cast<int>(box.yMin)); y < std::min(200, static_cast<int>(box.yMax)); ++y)
            for (int x = std::max(0, static_cast<int>(box.xMin)); x < std::min(200, static_cast<int>(box.xMax)); ++x) {
                // Box coordinates serve directly as pixel indices, so row 0 of the frame must lie
                // at y = 0.
                const Color32 p = frame[static_cast<std::size_t>(y * 200 + x)];
                // Alpha is ignored: a pixel counts when it is not pure black, so the background
                // has to be black.
                lit += (p.r | p.g | p.b) != 0 ? 1 : 0;
            }
        return lit;
    }
};

TEST_F(UISkeletonDrawingTest, TheHatShowsOverTheHeadAndLeavesWithItsSkin) {
    if (!surface) return;
    Dress({"char/Cat_3", "hat_1"});
    world.Step();
    const Box2 head = QuadBox(1);
    const Box2 hat = QuadBox(0);
    ASSERT_GT(hat.yMax, head.yMax + 10.0f);
    // Above the head's top, inside the hat's box: only the hat can light a pixel there.
    const Box2 aboveHead{hat.xMin, head.yMax + 1.0f, hat.xMax, hat.yMax};
    EXPECT_GT(LitIn(aboveHead), 100);
    EXPECT_GT(LitIn(head), 100);

    Dress({"char/Cat_3"});
    world.Step();
    // The strip measured while the hat was worn is reused, as the hat's quad is gone now; the lit
    // head below rules out an empty frame.
    EXPECT_EQ(LitIn(aboveHead), 0);
    EXPECT_GT(LitIn(head), 100);
}

} // namespace
