/*
 * Answers questions about the input module and the selection by asking the event system each time;
 * once that system is gone, the getters return null and selecting does nothing.
 */
#include "engine/ui/events/BaseEventData.h"

#include "engine/ui/events/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : _eventSystem(eventSystem) {}

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* system = _eventSystem.Get();
    return system ? system->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* system = _eventSystem.Get();
    return system ? system->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* gameObject) {
    // Passes itself along, so the deselect and select handlers receive this same event.
    if (EventSystem* system = _eventSystem.Get()) system->SetSelectedGameObject(gameObject, this);
}

} // namespace engine
