/*
 * Exercises UI mesh effects, a circular layout, scrolling textures and nested scroll views by
 * building small UI objects and reading back their geometry or state. The fill tests either go
 * through a graphic, where a change reaches the mesh only after a forced rebuild, or hand a vertex
 * helper straight to the modifier. The layout test forces a layout pass, while the scrolling test
 * needs simulated frames because its offsets follow the clock. The drag tests send pointer events
 * to the inner of two nested views and check which of them takes the drag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "flumo/ui/BackgroundScroller.h"
#include "flumo/ui/ScrollMaterialUI.h"
#include "flumo/ui/ScrollRectEx.h"
#include "flumo/ui/UICircularLayoutGroupUI.h"
#include "flumo/ui/UIFilled.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UIVertex;
using engine::Vector2;

// Gives null when the object's transform is not a RectTransform. Callers dereference the result
// unchecked, so pass only objects made with CreateUI.
RectTransform* Rect(GameObject* object) { return dynamic_cast<RectTransform*>(object->transform()); }

class UiUtilitiesTest : public FlumoFixture {
protected:
    // One quad from x 0 to 100 (pivot at the bottom-left), uv 0..1.
    engine::RawImage* QuadGraphic() {
        GameObject* object = GameObject::CreateUI("Quad");
        // With the left edge at x 0 and a width of 100, a fill amount f falls at x = 100 * f, so
        // 0.5 means x 50.
        Rect(object)->SetPivot(Vector2(0.0f, 0.0f));
        Rect(object)->SetSizeDelta(Vector2(100.0f, 20.0f));
        return object->AddComponent<engine::RawImage>();
    }

    // Reads the mesh the graphic already holds and does not rebuild it, so call ForceRebuild
    // first. The stream lists three vertices per triangle: the two triangles of a quad give six
    // entries, with the shared corners repeated.
    static std::vector<UIVertex> Stream(engine::Graphic* graphic) {
        engine::VertexHelper vh(graphic->mesh());
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        return stream;
    }
};

TEST_F(UiUtilitiesTest, FillCutsTheFarSideOntoTheFillLine) {
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        // A new quad for each direction keeps the cut of the first pass out of the second.
        engine::RawImage* quad = QuadGraphic();
        auto* filled = quad->gameObject()->AddComponent<Flumo::UIFilled>();
        filled->m_isReverse = reverse;
        filled->SetFillAmount(0.5f);
        quad->ForceRebuild();

        const std::vector<UIVertex> stream = Stream(quad);
        ASSERT_EQ(stream.size(), 6u);
        for (const UIVertex& vertex : stream) {
            // The vertices on the cut side sit on the middle with their texture cropped there.
            const bool cutSide = reverse ? vertex.uv0.x < 0.75f : vertex.uv0.x > 0.25f;
            // The thresholds 0.25 and 0.75 lie halfway between the cut at 0.5 and the untouched
            // edge at 0 or 1, so rounding cannot put a vertex on the wrong side. Forward, a vertex
            // from x 100 must arrive at x 50 with u 0.5; if it were left at u 1 it would still
            // count as cut side and fail. In reverse, the vertices from x 0 move instead.
            const float expectedX = cutSide ? 50.0f : (reverse ? 100.0f : 0.0f);
            const float expectedU = cutSide ? 0.5f : (reverse ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(vertex.position.x, expectedX);
            EXPECT_FLOAT_EQ(vertex.uv0.x, expectedU);
        }
    }
}

TEST_F(UiUtilitiesTest, FullFillLeavesTheStreamAndAmountIsClamped) {
    engine::RawImage* quad = QuadGraphic();
    quad->ForceRebuild();
    // The baseline is taken before the fill component exists, so it shows the plain quad.
    const std::vector<UIVertex> before = Stream(quad);
    auto* filled = quad->gameObject()->AddComponent<Flumo::UIFilled>();
    filled->SetFillAmount(1.7f);
    EXPECT_EQ(filled->FillAmount(), 1.0f);
    quad->ForceRebuild();
    const std::vector<UIVertex> after = Stream(quad);
    // Equal sizes are a precondition of the loop, which indexes both streams with one counter.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position);
        EXPECT_EQ(after[i].uv0, before[i].uv0);
    }
    filled->SetFillAmount(-2.0f);
    EXPECT_EQ(filled->FillAmount(), 0.0f);
}

TEST_F(UiUtilitiesTest, FillLeavesAnEmptyStreamAndAPartialQuadAlone) {
    auto* filled = GameObject::CreateUI("Filled")->AddComponent<Flumo::UIFilled>();
    // An amount of 0 asks for the strongest cut, so a modifier that touched these meshes would
    // show it.
    filled->SetFillAmount(0.0f);

    engine::VertexHelper empty;
    filled->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);

    // One triangle: fewer than the six vertices of a quad.
    engine::VertexHelper triangle;
    triangle.AddVert(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Color32(255, 255, 255, 255), engine::Vector4::zero);
    triangle.AddVert(engine::Vector3(0.0f, 10.0f, 0.0f), engine::Color32(255, 255, 255, 255), engine::Vector4::zero);
    triangle.AddVert(engine::Vector3(10.0f, 10.0f, 0.0f), engine::Color32(255, 255, 255, 255), engine::Vector4::zero);
    triangle.AddTriangle(0, 1, 2);
    filled->ModifyMesh(triangle);
    ASSERT_EQ(triangle.currentVertCount(), 3);
    // This vertex lies farthest right and would be the first to move under a forward fill.
    EXPECT_EQ(triangle.vertices()[2].position.x, 10.0f);
}

TEST_F(UiUtilitiesTest, CircularLayoutPlacesFourChildrenClockwiseFromTheTop) {
    GameObject* group = GameObject::CreateUI("Circle");
    Rect(group)->SetSizeDelta(Vector2(200.0f, 200.0f));
    auto* layout = group->AddComponent<Flumo::UICircularLayoutGroupUI>();
    std::vector<RectTransform*> children;
    for (int i = 0; i < 4; ++i) children.push_back(Rect(GameObject::CreateUI("Child", group->transform())));

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(group));
    // With a radius of 69 around the centre (100, 100) of the 200 by 200 group, the first child's
    // centre is at (100, 31), measured downward.
    EXPECT_FLOAT_EQ(layout->radiusPadded(), 69.0f);

    // Top-left corners of the 60 by 60 children. Adding 30 to both coordinates gives the centres
    // (100, 31), (169, 100), (100, 169) and (31, 100): top, right, bottom, left.
    const std::vector<Vector2> expected{{70.0f, 1.0f}, {139.0f, 70.0f}, {70.0f, 139.0f}, {1.0f, 70.0f}};
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const RectTransform* child = children[i];
        const engine::Rect rect = child->rect();
        EXPECT_NEAR(rect.width, 60.0f, 1e-4f);
        EXPECT_NEAR(rect.height, 60.0f, 1e-4f);
        // Anchored at the group's top-left: x to the right, y downward.
        const float left = child->anchoredPosition().x - rect.width * child->pivot().x;
        // Anchored y grows upward, so the upper edge is negated to get a distance downward. With a
        // centred pivot, the first child at y -31 gives -(-31 + 30) = 1.
        const float top = -(child->anchoredPosition().y + rect.height * (1.0f - child->pivot().y));
        EXPECT_NEAR(left, expected[i].x, 1e-3f);
        EXPECT_NEAR(top, expected[i].y, 1e-3f);
    }
}

TEST_F(UiUtilitiesTest, PatternAndMaterialScrollWithTheScaledClock) {
    engine::RawImage* pattern = QuadGraphic();
    auto* scroller = pattern->gameObject()->AddComponent<Flumo::BackgroundScroller>();
    scroller->patternImg = pattern;
    // Only x is assigned here, and only the y speed on the material below. The expected factors
    // 0.02 and 0.1 therefore come from the components' defaults.
    scroller->x = 0.5f;
    GameObject* object = GameObject::CreateUI("Scrolling");
    auto* image = object->AddComponent<engine::Image>();
    image->SetMaterial(engine::Material::Create());
    auto* material = object->AddComponent<Flumo::ScrollMaterialUI>();
    material->scrollSpeedY = 2.0f;

    world.Step(30);
    const float elapsed = engine::Time::time();
    EXPECT_NEAR(pattern->uvRect().x, 0.5f * elapsed, 1e-4f);
    EXPECT_NEAR(pattern->uvRect().y, 0.02f * elapsed, 1e-4f);
    EXPECT_EQ(pattern->uvRect().width, 1.0f);
    EXPECT_NEAR(image->material()->mainTextureOffset().x, 0.1f * elapsed, 1e-5f);
    EXPECT_NEAR(image->material()->mainTextureOffset().y, 2.0f * elapsed, 1e-5f);

    // At scale 0 frames still pass but game time stands, so the earlier elapsed value must still
    // match after ten more steps.
    world.SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_NEAR(pattern->uvRect().x, 0.5f * elapsed, 1e-4f);
}

// Nests a horizontal-only view in the content of a vertical-only one, so each drag direction has
// just one view that can scroll it.
class ScrollRectExTest : public FlumoFixture {
protected:
    ScrollRectExTest() {
        GameObject* outerObject = GameObject::CreateUI("Outer");
        Rect(outerObject)->SetSizeDelta(Vector2(300.0f, 300.0f));
        outer = outerObject->AddComponent<engine::ScrollRect>();
        outer->SetContent(Rect(GameObject::CreateUI("OuterContent", outerObject->transform())));
        outer->SetHorizontal(false);

        GameObject* innerObject = GameObject::CreateUI("Inner", outer->content()->transform());
        Rect(innerObject)->SetSizeDelta(Vector2(300.0f, 100.0f));
        inner = innerObject->AddComponent<Flumo::ScrollRectEx>();
        inner->SetContent(Rect(GameObject::CreateUI("InnerContent", innerObject->transform())));
        inner->SetVertical(false);
    }

    engine::ScrollRect* outer = nullptr;
    Flumo::ScrollRectEx* inner = nullptr;
};

TEST_F(ScrollRectExTest, DragThatTheViewCannotScrollGoesToTheEnclosingView) {
    struct Case {
        Vector2 delta;
        bool toParent;
    };
    // Only a drag that is more vertical than horizontal leaves the inner view. The tie (5, 5)
    // stays with it.
    for (const Case& c : {Case{Vector2(1.0f, 5.0f), true}, Case{Vector2(5.0f, 5.0f), false},
                          Case{Vector2(5.0f, 1.0f), false}}) {
        SCOPED_TRACE(c.delta.x);
        engine::PointerEventData data;
        data.delta = c.delta;
        // The calls keep the order of a real drag, since the route is chosen by the time
        // OnBeginDrag returns and later events depend on it.
        inner->OnInitializePotentialDrag(data);
        inner->OnBeginDrag(data);
        EXPECT_EQ(inner->routeToParent(), c.toParent);
        EXPECT_EQ(outer->isDragging(), c.toParent);
        EXPECT_EQ(inner->isDragging(), !c.toParent);

        inner->OnDrag(data);
        inner->OnEndDrag(data);
        // Ending the drag must release both views and clear the route, because the next case
        // reuses the same pair.
        EXPECT_FALSE(outer->isDragging());
        EXPECT_FALSE(inner->isDragging());
        EXPECT_FALSE(inner->routeToParent());
    }
}

} // namespace
} // namespace FlumoTest
