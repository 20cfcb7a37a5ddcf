#pragma once

#include "engine/core/Ref.h"

namespace engine {

class BaseInputModule;
class EventSystem;
class GameObject;

// What every UI event carries: the event system it belongs to and a "used"
// flag a handler sets to stop others from acting on the same event.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    bool used() const { return _used; }
    void Use() { _used = true; }
    // Ready for the next delivery: not used.
    void Reset() { _used = false; }

    EventSystem* eventSystem() const { return _eventSystem.Get(); }
    // The input module of the event system that is running (null when none).
    BaseInputModule* currentInputModule() const;
    // The event system's selected object; setting it selects through the event system.
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* gameObject);

private:
    Ref<EventSystem> _eventSystem;
    bool _used = false;
};

} // namespace engine
