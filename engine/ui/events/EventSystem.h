#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/events/BaseEventData.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class BaseInputModule;
class GameObject;

// The hub of UI input: it keeps the selected object, runs the input module on
// its object once per frame (in the frame's UI event phase, before Update) and
// answers raycasts over every enabled raycaster. Only the current event
// system (the first one enabled) runs; a scene should hold exactly one.
class EventSystem : public Behaviour {
    ENGINE_OBJECT(EventSystem, Behaviour, "engine", 0)

public:
    static constexpr const char* kDuplicateWarning =
        "There are {0} event systems in the scene. Please ensure there is always exactly one event system in the "
        "scene";

    EventSystem() = default;
    EventSystem(const EventSystem& other);

    // The first enabled event system across the loaded scenes (null when none).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _currentSelected.get().Get(); }
    // Deselects the old object (deselect event) and selects the new one
    // (select event). Selecting from inside a select or deselect handler is
    // refused with an error line.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);
    bool alreadySelecting() const { return _selectionGuard; }
    // Selected when the event system is enabled and nothing is selected yet.
    GameObject* firstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* go) { _firstSelected = go; }

    // Pixels a pointer must travel from its press before a drag begins.
    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }
    // Submit, cancel and move from the keyboard.
    bool sendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool value) { _sendNavigationEvents = value; }

    BaseInputModule* currentInputModule() const { return _currentInputModule.get().Get(); }

    // The hits of every enabled raycaster under the pointer, the topmost
    // first: the raycaster's camera depth and sort priority, then sorting
    // layer and order, then depth (higher first), then distance (nearer first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer with that id is over a UI object; -1 asks for the
    // mouse, or on a touch screen for any finger that is down.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;

    // The order of two hits as RaycastAll sorts them: true when a is hit before b.
    static bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);

    // Internal: ticks the input modules and lets the active one process (once
    // per frame, from the UI event phase).
    void Tick();
    // Internal: runs the current event system's frame (the frame hook).
    static void RunFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeInputModule(BaseInputModule* module);

    int _pixelDragThreshold = 10;
    bool _sendNavigationEvents = true;
    Ref<GameObject> _firstSelected;
    Transient<Ref<GameObject>> _currentSelected;
    Transient<Ref<BaseInputModule>> _currentInputModule;
    Transient<bool> _selectionGuard;
    Transient<bool> _firstSelectionDone;
    Transient<BaseEventData> _dummyData;
    Transient<std::vector<BaseInputModule*>> _modules;
};

} // namespace engine
