#pragma once

#include <vector>

#include "engine/core/Transient.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/AxisEventData.h"
#include "engine/ui/events/BaseEventData.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class EventSystem;
class GameObject;

// Turns input into UI events for the event system on the same object. The
// event system ticks every module each frame and lets the active one process.
class BaseInputModule : public UIBehaviour {
    ENGINE_OBJECT(BaseInputModule, UIBehaviour, "engine", 0)

public:
    BaseInputModule() = default;
    BaseInputModule(const BaseInputModule& other) : UIBehaviour(other) {}

    // Sends this frame's events.
    virtual void Process() = 0;
    // Called every frame for every module, active or not.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    // Whether the module wants to become the active one this frame.
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    // Whether the pointer with that id is over a UI object.
    virtual bool IsPointerOverGameObject(int pointerId) const = 0;

    // The event system on the module's object.
    EventSystem* eventSystem() const;

    // The first hit with an object (results come sorted by the event system).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The move direction of an input vector; None inside the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that is an ancestor of (or equal to) both; null when none.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    // Sends exit to the objects the pointer left and enter to those it came
    // into, stopping at the object common to the old and the new target.
    void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnterTarget);
    // A reusable event for selection, submit and cancel.
    BaseEventData& GetBaseEventData();
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);

    Transient<std::vector<RaycastResult>> _raycastResultCache;

private:
    Transient<BaseEventData> _baseEventData;
    Transient<AxisEventData> _axisEventData;
};

} // namespace engine
