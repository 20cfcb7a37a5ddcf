#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/presentation/Tab.h"
#include "framework/presentation/TabButton.h"

namespace Kivo {

// A row of tab buttons paired one to one with tab pages: selecting a button
// deselects every button and deactivates every page, then activates the
// page of that button, so one page of the group shows at a time.
class TabGroup : public engine::Behaviour {
    ENGINE_OBJECT(TabGroup, engine::Behaviour, "Kivo", 0)

public:
    TabGroup() = default;
    TabGroup(const TabGroup& other) = default;

    // ---- authored fields ----
    std::vector<engine::Ref<TabButton>> tabButtons;
    // Page i belongs to button i.
    std::vector<engine::Ref<Tab>> tabs;
    // The button selected first.
    int defaultTab = 0;

    TabButton* tabSelected() const { return _tabSelected.Get(); }

    // Wires the buttons, initialises the pages and picks the default button;
    // nothing shows until SelectCurrentTab. A group with fewer pages than
    // buttons, or a default outside the buttons, logs an error and selects nothing.
    void Initialize();
    void SelectCurrentTab();
    // False, with an error line, when the button has no page.
    bool SelectTab(TabButton* tabButton);
    void ResetTab();

private:
    engine::Ref<TabButton> _tabSelected;
};

} // namespace Kivo
