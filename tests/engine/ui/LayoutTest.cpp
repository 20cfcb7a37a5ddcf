/*
 * Checks that layout groups, size fitters and layout elements place and size rects as their
 * settings ask. Tests build a parent with children, let a World step or an immediate rebuild run
 * the layout, and compare each child's box, measured from the parent's top-left corner, with boxes
 * worked out by hand. Stacks and grids are driven by tables of settings. The later tests query the
 * layout utility and the component roles directly, to show that kept results follow every kind of
 * change without a frame passing. Settings that would stretch children are turned off where exact
 * sizes matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::GameObject;
using engine::LayoutElement;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// A null parent makes a root object. The size is given through the size delta, which equals the
// rect's size here as long as the anchors are not spread apart.
RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 size) {
    auto* rect = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
    rect->SetSizeDelta(size);
    return rect;
}

// A child's box measured the way layouts measure: x from the parent's left
// edge, y down from its top edge.
struct Box {
    float left, top, width, height;
};

// The child must have a parent, as its rect is read without a check. Local positions are relative
// to the parent's pivot with y up, so both are turned into distances from the top-left corner. In
// a 300 x 100 parent with a centred pivot, a 50 x 20 child at (-115, 30) gives left -115 - 25 +
// 150 = 10 and top 50 - (30 + 10) = 10.
Box BoxOf(const RectTransform* child) {
    const auto* parent = static_cast<const RectTransform*>(child->parent());
    const engine::Rect p = parent->rect();
    const engine::Rect r = child->rect();
    const engine::Vector3 lp = child->localPosition();
    return Box{lp.x + r.xMin() - p.xMin(), p.yMax() - (lp.y + r.yMax()), r.width, r.height};
}

// Pairs children and boxes by index, in the order the children were created and not by where they
// ended up.
void ExpectBoxes(const std::vector<RectTransform*>& children, const std::vector<Box>& expected) {
    // Guards the indexing below. An ASSERT leaves only this helper, so the calling test goes on
    // after a mismatch.
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Box b = BoxOf(children[i]);
        EXPECT_NEAR(b.left, expected[i].left, 1e-3f) << "child " << i;
        EXPECT_NEAR(b.top, expected[i].top, 1e-3f) << "child " << i;
        EXPECT_NEAR(b.width, expected[i].width, 1e-3f) << "child " << i;
        EXPECT_NEAR(b.height, expected[i].height, 1e-3f) << "child " << i;
    }
}

// One row of settings with the boxes they should produce. controlSize applies to both axes,
// forceExpand to the width alone.
struct StackCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    bool controlSize;
    bool forceExpand;
    bool reverse;
    std::vector<Box> expected;
};

class StackLayout : public ::testing::TestWithParam<StackCase> {
protected:
    engine::testing::World world;
};

// A 300 x 100 group with padding 10 and spacing 5; children prefer 50, 60
// and 70 wide and 20 high (their own size is 40 x 40).
TEST_P(StackLayout, PlacesChildren) {
    const StackCase& c = GetParam();
    RectTransform* group = MakeRect("Group", nullptr, Vector2(300.0f, 100.0f));
    // Both directions share this base class, so one pointer takes either group and the settings
    // below are written once.
    engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical)
        layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    else
        layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetPadding(RectOffset(10, 10, 10, 10));
    layout->SetSpacing(5.0f);
    layout->SetChildAlignment(c.alignment);
    layout->SetChildControlWidth(c.controlSize);
    layout->SetChildControlHeight(c.controlSize);
    layout->SetChildForceExpandWidth(c.forceExpand);
    // Height is never expanded, so the expected 20 or 40 comes from the child alone and not from
    // spare room.
    layout->SetChildForceExpandHeight(false);
    layout->SetReverseArrangement(c.reverse);
    std::vector<RectTransform*> children;
    const float widths[3] = {50.0f, 60.0f, 70.0f};
    for (float w : widths) {
        // The child's own size differs from each preferred size, so a box shows which of the two
        // the group used.
        RectTransform* child = MakeRect("Child", group, Vector2(40.0f, 40.0f));
        auto* element = child->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(w);
        element->SetPreferredHeight(20.0f);
        children.push_back(child);
    }
    // Adding the components and changing their settings only marks the layout for a rebuild; the
    // boxes are placed during this step.
    world.Step();
    ExpectBoxes(children, c.expected);
}

// A row leaves 300 - 20 = 280 inside the padding. The first case puts each child after the
// previous one plus 5: 10, 10 + 50 + 5 = 65, 65 + 60 + 5 = 130. The children and gaps take 190, so
// centring starts at 10 + (280 - 190) / 2 = 55. Expanding gives each child 90 / 3 = 30 more. Right
// alignment ends each child at 290, so the 50 wide one starts at 240. Reversing swaps only the
// places: the first child comes last, at 60.
INSTANTIATE_TEST_SUITE_P(
    Groups, StackLayout,
    ::testing::Values(
        StackCase{"RowUpperLeft", false, TextAnchor::UpperLeft, true, false, false,
                  {{10, 10, 50, 20}, {65, 10, 60, 20}, {130, 10, 70, 20}}},
        // 90 spare units shared by three flexible children.
        StackCase{"RowExpand", false, TextAnchor::UpperLeft, true, true, false,
                  {{10, 10, 80, 20}, {95, 10, 90, 20}, {190, 10, 100, 20}}},
        StackCase{"RowMiddleCenter", false, TextAnchor::MiddleCenter, true, false, false,
                  {{55, 40, 50, 20}, {110, 40, 60, 20}, {175, 40, 70, 20}}},
        // Without size control children keep their 40 x 40.
        StackCase{"RowOwnSizes", false, TextAnchor::UpperLeft, false, false, false,
                  {{10, 10, 40, 40}, {55, 10, 40, 40}, {100, 10, 40, 40}}},
        StackCase{"ColumnUpperLeft", true, TextAnchor::UpperLeft, true, false, false,
                  {{10, 10, 50, 20}, {10, 35, 60, 20}, {10, 60, 70, 20}}},
        StackCase{"ColumnReversed", true, TextAnchor::UpperLeft, true, false, true,
                  {{10, 60, 50, 20}, {10, 35, 60, 20}, {10, 10, 70, 20}}},
        StackCase{"ColumnUpperRight", true, TextAnchor::UpperRight, true, false, false,
                  {{240, 10, 50, 20}, {230, 35, 60, 20}, {220, 60, 70, 20}}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// One row of grid settings with the five expected boxes, listed in the order the cells are
// created.
struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    engine::GridLayoutGroup::Corner corner;
    engine::GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    std::vector<Box> expected;
};

class GridLayout : public ::testing::TestWithParam<GridCase> {
protected:
    engine::testing::World world;
};

// Five 50 x 40 cells with spacing (10, 5) in a 200 x 200 group: three fit in a row.
TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    RectTransform* group = MakeRect("Grid", nullptr, Vector2(200.0f, 200.0f));
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(Vector2(50.0f, 40.0f));
    grid->SetSpacing(Vector2(10.0f, 5.0f));
    grid->SetConstraint(c.constraint);
    // Set for all cases, but only the fixed constraints use it; the flexible rows still get three
    // columns.
    grid->SetConstraintCount(2);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> cells;
    // The cells start at 10 x 10, unlike the cell size of 50 x 40, so a grid that moved them
    // without sizing them would fail.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell", group, Vector2(10.0f, 10.0f)));
    world.Step();
    ExpectBoxes(cells, c.expected);
}

using Grid = engine::GridLayoutGroup;
// Three cells take 3 * 50 + 2 * 10 = 170 of the 200, and a fourth would need 230. Columns are 60
// apart and rows 45. Starting at the upper right changes only the order of filling: the block
// stays on the left, so the first cell is at 120 and not at 150. On the vertical axis two rows are
// filled downwards before the next column begins.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayout,
    ::testing::Values(
        GridCase{"Flexible", Grid::Constraint::Flexible, Grid::Corner::UpperLeft, Grid::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{0, 0, 50, 40}, {60, 0, 50, 40}, {120, 0, 50, 40}, {0, 45, 50, 40}, {60, 45, 50, 40}}},
        GridCase{"TwoColumns", Grid::Constraint::FixedColumnCount, Grid::Corner::UpperLeft, Grid::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{0, 0, 50, 40}, {60, 0, 50, 40}, {0, 45, 50, 40}, {60, 45, 50, 40}, {0, 90, 50, 40}}},
        GridCase{"FromUpperRight", Grid::Constraint::Flexible, Grid::Corner::UpperRight, Grid::Axis::Horizontal,
                 TextAnchor::UpperLeft,
                 {{120, 0, 50, 40}, {60, 0, 50, 40}, {0, 0, 50, 40}, {120, 45, 50, 40}, {60, 45, 50, 40}}},
        GridCase{"VerticalFirstTwoRows", Grid::Constraint::FixedRowCount, Grid::Corner::UpperLeft,
                 Grid::Axis::Vertical, TextAnchor::UpperLeft,
                 {{0, 0, 50, 40}, {0, 45, 50, 40}, {60, 0, 50, 40}, {60, 45, 50, 40}, {120, 0, 50, 40}}},
        // The 170-wide block of cells is centred: 15 spare on each side.
        GridCase{"Centred", Grid::Constraint::Flexible, Grid::Corner::UpperLeft, Grid::Axis::Horizontal,
                 TextAnchor::UpperCenter,
                 {{15, 0, 50, 40}, {75, 0, 50, 40}, {135, 0, 50, 40}, {15, 45, 50, 40}, {75, 45, 50, 40}}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

class LayoutTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(LayoutTest, InactiveAndIgnoredChildrenAreSkipped) {
    RectTransform* group = MakeRect("Group", nullptr, Vector2(300.0f, 100.0f));
    auto* layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // Otherwise the spare width would be shared out, and B would not start where A's preferred 30
    // ends.
    layout->SetChildForceExpandWidth(false);
    RectTransform* a = MakeRect("A", group, Vector2(40.0f, 40.0f));
    RectTransform* hidden = MakeRect("Hidden", group, Vector2(40.0f, 40.0f));
    RectTransform* ignored = MakeRect("Ignored", group, Vector2(40.0f, 40.0f));
    RectTransform* b = MakeRect("B", group, Vector2(40.0f, 40.0f));
    // All four get the same width, so the positions below tell how many children were counted
    // before B.
    for (RectTransform* r : {a, hidden, ignored, b})
        r->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(30.0f);
    hidden->gameObject()->SetActive(false);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Put somewhere no layout would place it, so that any attempt by the group to move it is
    // noticed.
    ignored->SetAnchoredPosition(Vector2(123.0f, 0.0f));
    world.Step();

    EXPECT_NEAR(BoxOf(a).left, 0.0f, 1e-4f);
    // B follows A directly at 30: neither the hidden child nor the ignored one takes up room or
    // gets a gap.
    EXPECT_NEAR(BoxOf(b).left, 30.0f, 1e-4f);
    EXPECT_NEAR(ignored->anchoredPosition().x, 123.0f, 1e-4f);
    // Only A and B are counted, and the group's own preferred width is their 30 + 30.
    EXPECT_EQ(layout->rectChildren().size(), 2u);
    EXPECT_NEAR(layout->preferredWidth(), 60.0f, 1e-4f);

    // Showing the hidden child lays the row out again in the next update.
    hidden->gameObject()->SetActive(true);
    world.Step();
    EXPECT_NEAR(BoxOf(hidden).left, 30.0f, 1e-4f);
    EXPECT_NEAR(BoxOf(b).left, 60.0f, 1e-4f);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsToTheChildren) {
    RectTransform* list = MakeRect("List", nullptr, Vector2(200.0f, 10.0f));
    auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding(RectOffset(0, 0, 5, 5));
    layout->SetSpacing(10.0f);
    // Without this the rows could take up spare height, and the test is about the height the rows
    // ask for.
    layout->SetChildForceExpandHeight(false);
    auto* fitter = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        MakeRect("Row", list, Vector2(10.0f, 10.0f))->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30.0f);
    world.Step();
    // Three rows of 30, two gaps of 10 and 5 of padding at each end: 90 + 20 + 10 = 120.
    EXPECT_NEAR(list->rect().height, 120.0f, 1e-4f);
    EXPECT_NEAR(list->rect().width, 200.0f, 1e-4f) << "the horizontal axis is left alone";

    // A new row grows the list in the next update.
    MakeRect("Row", list, Vector2(10.0f, 10.0f))->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(30.0f);
    world.Step();
    // The fourth row adds its 30 and one more gap of 10.
    EXPECT_NEAR(list->rect().height, 160.0f, 1e-4f);

    // Min size: the rows ask for no minimum, so only the padding and spacing remain.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::MinSize);
    // Runs the layout now instead of in the next step. The four rows shrink to nothing, which
    // leaves three gaps of 10 and 10 of padding.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list->rect().height, 40.0f, 1e-4f);
}

TEST_F(LayoutTest, LayoutElementPriorityDecides) {
    RectTransform* rect = MakeRect("Item", nullptr, Vector2(10.0f, 10.0f));
    auto* low = rect->gameObject()->AddComponent<LayoutElement>();
    // One object may carry several layout elements. They start with equal priority, and only the
    // later one is raised.
    auto* high = rect->gameObject()->AddComponent<LayoutElement>();
    low->SetPreferredWidth(80.0f);
    high->SetPreferredWidth(20.0f);
    high->SetLayoutPriority(2);
    // Priority comes before size: the smaller 20 wins over 80 because its element ranks higher.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(rect), 20.0f);
    high->SetPreferredWidth(-1.0f);  // no opinion: the lower priority answers
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(rect), 80.0f);
    low->SetEnabled(false);
    // The higher element is still enabled but has no opinion, and the lower one is disabled, so
    // nobody answers and the width is 0.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(rect), 0.0f);
}

// The layout roles of an object are kept between queries: every change of

// A group reads its children's sizes once per rebuild and places them from
// that reading; placed by hand outside a rebuild, or in the next rebuild, it
// reads them again.
TEST_F(LayoutTest, GroupsReadTheChildrensSizesAfreshOutsideTheRebuildTheyWereReadIn) {
    RectTransform* group = MakeRect("Group", nullptr, Vector2(300.0f, 100.0f));
    auto* layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    // B states no preferred height and is expected to be 0 high; expanding would stretch it to the
    // group's 100.
    layout->SetChildForceExpandHeight(false);
    RectTransform* a = MakeRect("A", group, Vector2(10.0f, 10.0f));
    RectTransform* b = MakeRect("B", group, Vector2(10.0f, 10.0f));
    auto* first = a->gameObject()->AddComponent<LayoutElement>();
    first->SetPreferredWidth(30.0f);
    first->SetPreferredHeight(20.0f);
    b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(40.0f);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // B starts where A ends, at 30. Its height is 0 because its element gives only a width.
    ExpectBoxes({a, b}, {{0, 0, 30, 20}, {30, 0, 40, 0}});

    // Changed after the rebuild has finished, so 30 x 20 is what the group last read and 50 x 25
    // is what it must use now.
    first->SetPreferredWidth(50.0f);
    first->SetPreferredHeight(25.0f);
    layout->SetLayoutHorizontal();  // by hand: no rebuild, so nothing read before counts
    layout->SetLayoutVertical();
    // B moves along to 50 as well, which shows that the new width of A went into the placing and
    // not just into A's own size.
    ExpectBoxes({a, b}, {{0, 0, 50, 25}, {50, 0, 40, 0}});

    first->SetPreferredWidth(60.0f);
    world.Step();
    // This time the change goes through a regular rebuild in the step. A keeps the 25 set before,
    // as only the width was changed.
    ExpectBoxes({a, b}, {{0, 0, 60, 25}, {60, 0, 40, 0}});
}

// its components shows in the very next query, with no frame in between.
TEST_F(LayoutTest, LayoutRolesFollowEveryChangeOfTheComponents) {
    RectTransform* rect = MakeRect("Item", nullptr, Vector2(10.0f, 10.0f));
    // Inactive from the start and used near the end of the table, where the item becomes inactive
    // through its parent while its own active flag stays set.
    RectTransform* hiddenParent = MakeRect("HiddenParent", nullptr, Vector2(10.0f, 10.0f));
    hiddenParent->gameObject()->SetActive(false);
    GameObject* go = rect->gameObject();
    // Both are filled in by rows of the table below, and those rows must run before any that use
    // the pointers.
    LayoutElement* element = nullptr;
    LayoutElement* urgent = nullptr;

    struct Step {
        const char* name;
        std::function<void()> apply;
        float preferredWidth;
        bool ignoresLayout;
    };
    // The rows form one sequence on a single object, each with the answer expected after it.
    // Ignoring layout changes only the flag: the width of 80 is still reported. Disabling,
    // deactivating or an inactive parent takes the element's answer away without destroying it, so
    // undoing the change brings 50 back.
    const std::vector<Step> steps = {
        {"no element", [] {}, 0.0f, false},
        {"element added", [&] { (element = go->AddComponent<LayoutElement>())->SetPreferredWidth(50.0f); }, 50.0f, false},
        {"element disabled", [&] { element->SetEnabled(false); }, 0.0f, false},
        {"element enabled", [&] { element->SetEnabled(true); }, 50.0f, false},
        {"higher priority added",
         [&] {
             urgent = go->AddComponent<LayoutElement>();
             urgent->SetLayoutPriority(5);
             urgent->SetPreferredWidth(80.0f);
         },
         80.0f, false},
        {"ignoring layout", [&] { urgent->SetIgnoreLayout(true); }, 80.0f, true},
        {"minding layout", [&] { urgent->SetIgnoreLayout(false); }, 80.0f, false},
        {"higher priority destroyed", [&] { engine::Object::DestroyImmediate(urgent); }, 50.0f, false},
        {"two more elements",  // more than an object usually has
         [&] {
             // Both extras have priority 3, above the first element. Between equals the larger
             // width wins, so 90 is the answer until that element is disabled, and then 60.
             for (float width : {90.0f, 60.0f}) {
                 auto* extra = go->AddComponent<LayoutElement>();
                 extra->SetLayoutPriority(3);
                 extra->SetPreferredWidth(width);
             }
         },
         90.0f, false},
        {"one of them disabled", [&] { go->GetComponents<LayoutElement>()[1]->SetEnabled(false); }, 60.0f, false},
        {"both destroyed",
         [&] {
             // The list is taken before anything is destroyed, so its indexes stay valid: 0 is the
             // first element, 1 and 2 are the two extras. The disabled one is still listed.
             const std::vector<LayoutElement*> all = go->GetComponents<LayoutElement>();
             engine::Object::DestroyImmediate(all[2]);
             engine::Object::DestroyImmediate(all[1]);
         },
         50.0f, false},
        {"object deactivated", [&] { go->SetActive(false); }, 0.0f, false},
        {"object activated", [&] { go->SetActive(true); }, 50.0f, false},
        {"moved under an inactive parent", [&] { rect->SetParent(hiddenParent, false); }, 0.0f, false},
        {"moved back out", [&] { rect->SetParent(nullptr, false); }, 50.0f, false},
        {"element destroyed", [&] { engine::Object::DestroyImmediate(element); }, 0.0f, false},
    };
    for (const Step& step : steps) {
        step.apply();
        // The width and the flag are read in the same state, straight after the change, so both
        // must be up to date without a rebuild.
        EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(rect), step.preferredWidth) << step.name;
        EXPECT_EQ(engine::LayoutComponents::Of(go).ignoresLayout, step.ignoresLayout) << step.name;
        // Runs a full layout pass between rows, so the next change meets roles that have just been
        // used.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

// Fitters size their own rect before groups place the children, whatever
// order the components were added in and however many an object has.
TEST_F(LayoutTest, LayoutRolesKeepFittersAheadOfGroupsInComponentOrder) {
    // Row and Column stand for the two stacking groups. Those are both controllers and elements,
    // while a fitter only controls and an element only answers.
    enum class Kind { Row, Column, Fitter, Element };
    // The cases put fitters before, after and between groups, and repeat them, so neither the
    // order of adding nor a fixed number of components can produce the right split by chance.
    const std::vector<std::vector<Kind>> cases = {
        {Kind::Row, Kind::Fitter},
        {Kind::Fitter, Kind::Row},
        {Kind::Row, Kind::Element, Kind::Fitter, Kind::Fitter},
        {Kind::Fitter, Kind::Row, Kind::Column, Kind::Fitter, Kind::Element},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        GameObject* go = MakeRect("Item", nullptr, Vector2(10.0f, 10.0f))->gameObject();
        // The expected lists are filled as the components are added, so each is in component order
        // within its own role.
        std::vector<engine::ILayoutController*> fitters, groups;
        std::vector<engine::ILayoutElement*> elements;
        for (Kind kind : cases[n]) {
            switch (kind) {
            case Kind::Row: {
                auto* group = go->AddComponent<engine::HorizontalLayoutGroup>();
                groups.push_back(group);
                // A group goes into two lists, since it places its children and also reports a
                // size of its own to whatever is above it.
                elements.push_back(group);
                break;
            }
            case Kind::Column: {
                auto* group = go->AddComponent<engine::VerticalLayoutGroup>();
                groups.push_back(group);
                elements.push_back(group);
                break;
            }
            case Kind::Fitter: fitters.push_back(go->AddComponent<engine::ContentSizeFitter>()); break;
            case Kind::Element: elements.push_back(go->AddComponent<LayoutElement>()); break;
            }
        }
        // Asked for only after the last component was added, so the lists cover the whole object.
        const engine::LayoutComponents& roles = engine::LayoutComponents::Of(go);
        const auto self = roles.selfControllers();
        const auto other = roles.otherControllers();
        const auto found = roles.elements();
        // The ranges are copied into vectors to compare them as wholes: a missing, repeated or
        // misplaced component fails the check.
        EXPECT_EQ(std::vector<engine::ILayoutController*>(self.begin(), self.end()), fitters) << "case " << n;
        EXPECT_EQ(std::vector<engine::ILayoutController*>(other.begin(), other.end()), groups) << "case " << n;
        EXPECT_EQ(std::vector<engine::ILayoutElement*>(found.begin(), found.end()), elements) << "case " << n;
        // True in all four cases because each contains a Row.
        EXPECT_TRUE(roles.hasGroup) << "case " << n;
        EXPECT_TRUE(roles.hasControllers()) << "case " << n;
    }
}

} // namespace
