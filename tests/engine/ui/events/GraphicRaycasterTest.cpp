#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "tests/engine/ui/events/UiEventsTestSupport.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;
using engine::Vector2;
using Names = std::vector<std::string>;
using namespace uievents;

// Lets through only points right of a line, and notes every point it is asked about.
class RightOfFilter : public engine::Behaviour, public engine::ICanvasRaycastFilter {
    ENGINE_OBJECT(RightOfFilter, engine::Behaviour, "UiEventsTest", 0)

public:
    float minX = 0.0f;
    std::vector<Vector2> asked;

    bool IsRaycastLocationValid(Vector2 screenPoint, engine::Camera*) override {
        asked.push_back(screenPoint);
        return screenPoint.x >= minX;
    }
};

// Five full boxes over one spot: Outer holds Middle (which holds Inner) and
// Side; Elsewhere is Outer's sibling. Drawn in that order, so the topmost hit
// comes first as Elsewhere, Side, Inner, Middle, Outer.
struct Tree {
    GameObject* outer = nullptr;
    GameObject* middle = nullptr;
    GameObject* inner = nullptr;
    GameObject* side = nullptr;
    GameObject* elsewhere = nullptr;

    std::vector<GameObject*> all() const { return {outer, middle, inner, side, elsewhere}; }
};

CanvasGroup* PassThroughGroup(GameObject* go) {
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    return group;
}

constexpr Vector2 kSpot = Vector2(500, 500);

// A fresh engine with the tree on an overlay canvas.
struct Scene {
    Scene() {
        engine::Screen::SetResolution(1080, 1920);
        system = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        const Vector2 size(200, 200);
        tree.outer = MakeBox("Outer", canvas->transform(), kSpot, size);
        tree.middle = MakeBox("Middle", tree.outer->transform(), Vector2(100, 100), size);
        tree.inner = MakeBox("Inner", tree.middle->transform(), Vector2(100, 100), size);
        tree.side = MakeBox("Side", tree.outer->transform(), Vector2(100, 100), size);
        tree.elsewhere = MakeBox("Elsewhere", canvas->transform(), kSpot, size);
    }

    Names HitsAt(Vector2 position) {
        engine::PointerEventData data(system);
        data.position = position;
        std::vector<engine::RaycastResult> results;
        system->RaycastAll(data, results);
        Names names;
        for (const engine::RaycastResult& r : results) names.push_back(r.gameObject->name());
        return names;
    }

    // What each graphic answers on its own, outside any raycast of the
    // canvas, in tree order.
    Names FreshVerdicts(Vector2 position) {
        Names names;
        for (GameObject* go : tree.all())
            if (go->GetComponent<engine::Graphic>()->Raycast(position, nullptr)) names.push_back(go->name());
        return names;
    }

    Names InTreeOrder(const Names& hits) const {
        Names ordered;
        for (GameObject* go : tree.all())
            for (const std::string& hit : hits)
                if (hit == go->name()) ordered.push_back(hit);
        return ordered;
    }

    engine::testing::World world;
    engine::EventSystem* system = nullptr;
    Tree tree;
};

// A raycast shares the answers of common ancestors among the graphics below
// them; nothing of that may outlive it. Each case raycasts, changes the tree
// and raycasts again at once: the second answer must be what a walk made
// from scratch gives.
TEST(GraphicRaycasterTest, AChangeBetweenTwoRaycastsIsSeenByTheSecond) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> before;
        std::function<void(Tree&)> change;
        Names expected;
    };
    const Case cases[] = {
        {"a pass-through group joins Middle", [](Tree&) {},
         [](Tree& t) { PassThroughGroup(t.middle); }, {"Elsewhere", "Side", "Outer"}},
        {"Middle's pass-through group is disabled", [](Tree& t) { PassThroughGroup(t.middle); },
         [](Tree& t) { t.middle->GetComponent<CanvasGroup>()->SetEnabled(false); },
         {"Elsewhere", "Side", "Inner", "Middle", "Outer"}},
        {"Middle's group is told to block again", [](Tree& t) { PassThroughGroup(t.middle); },
         [](Tree& t) { t.middle->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); },
         {"Elsewhere", "Side", "Inner", "Middle", "Outer"}},
        {"Inner moves out from under a pass-through group", [](Tree& t) { PassThroughGroup(t.middle); },
         [](Tree& t) { t.inner->transform()->SetParent(t.elsewhere->transform()); }, {"Inner", "Elsewhere", "Side", "Outer"}},
        {"Side moves under a pass-through group", [](Tree& t) { PassThroughGroup(t.middle); },
         [](Tree& t) { t.side->transform()->SetParent(t.middle->transform()); }, {"Elsewhere", "Outer"}},
        {"Middle's group stops ignoring the pass-through group above",
         [](Tree& t) {
             PassThroughGroup(t.outer);
             t.middle->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         [](Tree& t) { t.middle->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(false); }, {"Elsewhere"}},
        {"Middle's group starts ignoring the pass-through group above",
         [](Tree& t) {
             PassThroughGroup(t.outer);
             t.middle->AddComponent<CanvasGroup>();
         },
         [](Tree& t) { t.middle->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true); },
         {"Elsewhere", "Inner", "Middle"}},
        {"a refusing filter joins Outer", [](Tree&) {},
         [](Tree& t) { t.outer->AddComponent<RightOfFilter>()->minX = 600.0f; }, {"Elsewhere"}},
        {"Outer's refusing filter is disabled", [](Tree& t) { t.outer->AddComponent<RightOfFilter>()->minX = 600.0f; },
         [](Tree& t) { t.outer->GetComponent<RightOfFilter>()->SetEnabled(false); },
         {"Elsewhere", "Side", "Inner", "Middle", "Outer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.before(scene.tree);
        scene.world.Step();
        scene.HitsAt(kSpot);
        c.change(scene.tree);
        const Names hits = scene.HitsAt(kSpot);
        EXPECT_EQ(hits, c.expected);
        EXPECT_EQ(scene.InTreeOrder(hits), scene.FreshVerdicts(kSpot));
    }
}

// Two ways of entering the same ancestor in one raycast: through a group
// that ignores the groups above, and straight.
TEST(GraphicRaycasterTest, AGroupIgnoringItsParentsLetsOnlyItsOwnBranchThrough) {
    Scene scene;
    PassThroughGroup(scene.tree.outer);
    scene.tree.middle->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    scene.world.Step();
    EXPECT_EQ(scene.HitsAt(kSpot), (Names{"Elsewhere", "Inner", "Middle"}));
    EXPECT_EQ(scene.FreshVerdicts(kSpot), (Names{"Middle", "Inner", "Elsewhere"}));
}

// An ancestor's filter decides for every graphic below it; it is only ever
// asked about the pointer's own point, and its answer holds for each.
TEST(GraphicRaycasterTest, AnAncestorsFilterIsAskedOnlyAboutThePointersPoint) {
    Scene scene;
    auto* filter = scene.tree.outer->AddComponent<RightOfFilter>();
    filter->minX = 500.0f;
    scene.world.Step();
    const struct {
        Vector2 point;
        Names expected;
    } cases[] = {
        {Vector2(520, 520), {"Elsewhere", "Side", "Inner", "Middle", "Outer"}},
        {Vector2(480, 520), {"Elsewhere"}},
    };
    for (const auto& c : cases) {
        filter->asked.clear();
        EXPECT_EQ(scene.HitsAt(c.point), c.expected);
        ASSERT_FALSE(filter->asked.empty());
        for (Vector2 asked : filter->asked) {
            EXPECT_EQ(asked.x, c.point.x);
            EXPECT_EQ(asked.y, c.point.y);
        }
    }
}

} // namespace
