/*
 * Keeps one page of a tab group active. Initialize gives the buttons their indices and picks the
 * default, so it must precede SelectCurrentTab. A button's Select calls back into SelectTab, which
 * checks the page, resets the group and activates that page.
 */
#include "framework/presentation/TabGroup.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/text/Format.h"
#include "framework/presentation/PresentationTexts.h"

namespace Kivo {

void TabGroup::Initialize() {
    _tabSelected = nullptr;
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (TabButton* button = tabButtons[i].Get()) button->Initialize(this, static_cast<int>(i));
    for (const engine::Ref<Tab>& ref : tabs)
        if (Tab* tab = ref.Get()) tab->Initialize();
    if (tabs.size() < tabButtons.size()) {
        engine::Console::LogError(std::string(PresentationTexts::kTabsFewerPages) + name(), this);
        return;
    }
    // A group without buttons also ends here, since 0 is not below a size of 0.
    if (defaultTab < 0 || defaultTab >= static_cast<int>(tabButtons.size())) {
        engine::Console::LogError(std::string(PresentationTexts::kTabsDefaultOutOfRange) + engine::ToText(defaultTab),
                                  this);
        return;
    }
    _tabSelected = tabButtons[static_cast<size_t>(defaultTab)];
}

void TabGroup::SelectCurrentTab() {
    // Goes through the button, so its onTabSelected is raised just as for a click.
    if (TabButton* selected = _tabSelected.Get()) selected->Select();
}

bool TabGroup::SelectTab(TabButton* tabButton) {
    if (!tabButton) return false;
    const int index = tabButton->Index();
    // Tested before ResetTab, so a refused button leaves the current page as it was.
    if (index < 0 || index >= static_cast<int>(tabs.size()) || !tabs[static_cast<size_t>(index)]) {
        engine::Console::LogError(std::string(PresentationTexts::kTabsNoPage) + tabButton->name(), this);
        return false;
    }
    ResetTab();
    _tabSelected = tabButton;
    tabs[static_cast<size_t>(index)]->Active();
    return true;
}

void TabGroup::ResetTab() {
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (TabButton* button = tabButtons[i].Get()) button->DeSelect();
        if (i < tabs.size())
            if (Tab* tab = tabs[i].Get()) tab->DeActive();
    }
}

} // namespace Kivo
