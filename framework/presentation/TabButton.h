#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {
class PointerEventData;
}

namespace Kivo {

class TabGroup;

// The pressable part of a tab: a click selects it in its group.
class TabButton : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_OBJECT(TabButton, engine::Behaviour, "Kivo", 0)

public:
    TabButton() = default;
    TabButton(const TabButton& other) = default;

    // ---- authored fields ----
    // The button's position in its group (set by the group).
    int index = 0;
    engine::UIEvent<> onTabSelected;
    engine::UIEvent<> onTabDeselected;

    int Index() const { return index; }
    TabGroup* tabGroup() const;

    void Initialize(TabGroup* tabGroup, int index);
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Selects this tab in its group, then raises onTabSelected (not when the
    // group refuses it).
    virtual void Select();
    // Raises onTabDeselected.
    virtual void DeSelect();

private:
    engine::Ref<TabGroup> _tabGroup;
};

} // namespace Kivo
