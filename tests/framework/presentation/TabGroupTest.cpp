/*
 * Runs a real Kivo::TabGroup and checks the order in which its buttons and pages react. Build
 * fills the group's two lists and makes pages and button events append short strings such as
 * "deactive p0" to one shared trace. A test then calls Initialize, usually clears the trace,
 * drives the group with a click or SelectCurrentTab, and compares the trace, the recorded
 * selection and the pages' active flags. Build has to come before Initialize, which numbers and
 * links the buttons found in the lists. Refused set-ups are recognised by their log messages.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/events/PointerEventData.h"
#include "framework/presentation/Tab.h"
#include "framework/presentation/TabButton.h"
#include "framework/presentation/TabGroup.h"

namespace PresentationTest {
namespace {

using Strings = std::vector<std::string>;

// A page that writes what happens to it into a shared trace.
class TracedTab : public Kivo::Tab {
    ENGINE_OBJECT(TracedTab, Kivo::Tab, "Tests", 0)

public:
    TracedTab() = default;
    TracedTab(const TracedTab& other) = default;

    void Initialize() override { Write("init"); }
    void Active() override {
        Write("active");
        gameObject()->SetActive(true);
    }
    void DeActive() override {
        Write("deactive");
        gameObject()->SetActive(false);
    }

    // Has to be set before the group touches the page, because Write dereferences it unchecked.
    // Build assigns it straight after AddComponent.
    std::shared_ptr<Strings> trace;

private:
    void Write(const std::string& what) { trace->push_back(what + " " + name()); }
};

class TabGroupTest : public ::testing::Test {
protected:
    // A group of `buttons` buttons and `pages` pages, named b0.. and p0..
    void Build(int buttons, int pages) {
        // A second call creates a fresh group and repoints `group` to it; the earlier objects are
        // not removed. The test that loops over bad defaults relies on this.
        group = engine::GameObject::Create("Tabs")->AddComponent<Kivo::TabGroup>();
        for (int i = 0; i < buttons; ++i) {
            const std::string name = "b" + std::to_string(i);
            auto* button = engine::GameObject::Create(name, group->transform())->AddComponent<Kivo::TabButton>();
            // `name` is captured by value because it goes out of scope at the end of this loop
            // round, long before the event is raised.
            button->onTabSelected.AddListener([this, name] { trace->push_back("selected " + name); });
            button->onTabDeselected.AddListener([this, name] { trace->push_back("deselected " + name); });
            group->tabButtons.emplace_back(button);
        }
        for (int i = 0; i < pages; ++i) {
            auto* tab = engine::GameObject::Create("p" + std::to_string(i), group->transform())->AddComponent<TracedTab>();
            tab->trace = trace;
            group->tabs.emplace_back(tab);
        }
    }
    void Click(int button) {
        engine::PointerEventData data;
        group->tabButtons[static_cast<size_t>(button)]->OnPointerClick(data);
    }

    engine::testing::World world;
    // The pages hold copies of this pointer, so tests empty the vector with clear(). Assigning a
    // new vector here would leave the pages writing to the old one.
    std::shared_ptr<Strings> trace = std::make_shared<Strings>();
    Kivo::TabGroup* group = nullptr;
};

TEST_F(TabGroupTest, InitializeWiresTheButtonsAndShowsNothingYet) {
    Build(3, 3);
    group->defaultTab = 2;
    group->Initialize();
    // Pages are initialised in list order, with no "active", "deactive" or button event among the
    // entries.
    EXPECT_EQ(*trace, (Strings{"init p0", "init p1", "init p2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->tabButtons[static_cast<size_t>(i)]->Index(), i);
        EXPECT_EQ(group->tabButtons[static_cast<size_t>(i)]->tabGroup(), group);
    }
    // The default button is already recorded as selected although its page has not been shown; the
    // SelectCurrentTab call below does that.
    EXPECT_EQ(group->tabSelected(), group->tabButtons[2].Get());
    trace->clear();
    group->SelectCurrentTab();
    EXPECT_EQ(trace->back(), "selected b2");
    EXPECT_TRUE(group->tabs[2]->gameObject()->activeSelf());
    EXPECT_FALSE(group->tabs[0]->gameObject()->activeSelf());
}

TEST_F(TabGroupTest, SelectingTheSecondOfThreeButtons) {
    Build(3, 3);
    group->Initialize();
    trace->clear();
    Click(1);
    // The reset runs over the pairs in index order and includes the button being selected, so p1
    // is switched off and then on again. The page becomes active before the button raises its
    // selected event.
    EXPECT_EQ(*trace, (Strings{"deselected b0", "deactive p0", "deselected b1", "deactive p1", "deselected b2",
                               "deactive p2", "active p1", "selected b1"}));
    EXPECT_EQ(group->tabSelected(), group->tabButtons[1].Get());
    EXPECT_FALSE(group->tabs[0]->gameObject()->activeSelf());
    EXPECT_TRUE(group->tabs[1]->gameObject()->activeSelf());
    EXPECT_FALSE(group->tabs[2]->gameObject()->activeSelf());

    // The selected button again: everything is reset, then it comes back.
    trace->clear();
    Click(1);
    // Three pairs give 3 x 2 = 6 reset entries, then "active p1" and "selected b1" make 8.
    EXPECT_EQ(trace->size(), 8u);
    EXPECT_EQ(trace->back(), "selected b1");
    EXPECT_TRUE(group->tabs[1]->gameObject()->activeSelf());
}

TEST_F(TabGroupTest, FewerPagesThanButtonsSelectNothing) {
    Build(3, 2);
    group->Initialize();
    EXPECT_TRUE(world.logs().Contains("[Tab] The group has fewer pages than buttons: Tabs"));
    EXPECT_EQ(group->tabSelected(), nullptr);
    trace->clear();
    group->SelectCurrentTab();
    EXPECT_TRUE(trace->empty());
    // The button without a page is refused; nothing is deselected or raised.
    Click(2);
    // An empty trace shows that the missing page is noticed before the reset begins; otherwise
    // "deselected" entries would be here.
    EXPECT_TRUE(trace->empty());
    EXPECT_TRUE(world.logs().Contains("[Tab] No page for the tab button: b2"));
    // A button with a page still works.
    Click(0);
    EXPECT_EQ(trace->back(), "selected b0");
}

TEST_F(TabGroupTest, ADefaultOutsideTheButtonsSelectsNothing) {
    // The nearest values on either side of the valid indices 0 to 2.
    for (int defaultTab : {-1, 3}) {
        trace->clear();
        Build(3, 3);
        group->defaultTab = defaultTab;
        group->Initialize();
        EXPECT_EQ(group->tabSelected(), nullptr) << defaultTab;
        trace->clear();
        group->SelectCurrentTab();
        EXPECT_TRUE(trace->empty());
    }
    // One world lives through both loop rounds, so its log holds one message from each.
    EXPECT_EQ(world.logs().CountContaining("[Tab] The default tab is outside the buttons: "), 2);
}

} // namespace
} // namespace PresentationTest
