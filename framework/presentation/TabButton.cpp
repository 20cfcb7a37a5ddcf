#include "framework/presentation/TabButton.h"

#include "engine/ui/events/PointerEventData.h"
#include "framework/presentation/TabGroup.h"

namespace Kivo {

TabGroup* TabButton::tabGroup() const { return _tabGroup.Get(); }

void TabButton::Initialize(TabGroup* tabGroup, int buttonIndex) {
    _tabGroup = tabGroup;
    index = buttonIndex;
}

void TabButton::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    Select();
}

void TabButton::Select() {
    // A group that refuses the button (it has no page) selects nothing.
    if (TabGroup* group = _tabGroup.Get(); group && !group->SelectTab(this)) return;
    onTabSelected.Invoke();
}

void TabButton::DeSelect() { onTabDeselected.Invoke(); }

} // namespace Kivo
