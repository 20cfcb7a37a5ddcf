#pragma once

#include <map>
#include <memory>

#include "engine/core/Transient.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

// The input module for touch screens and the mouse. Each frame it reads the
// input state: every finger that is listed becomes its own pointer (by finger
// id); without fingers the mouse buttons are the pointers. A pointer raycasts
// the UI, then gets, as its state changes:
// - exit and enter as the object under it changes (a finger hovers only
//   while it is down);
// - on press: down to the first down handler up the hierarchy (or the first
//   click handler when there is none), which becomes the press target; the
//   first drag handler up the hierarchy is remembered and gets
//   initialize-potential-drag;
// - on moving past the event system's drag threshold: begin drag, then drag
//   every frame it moves; a drag that starts takes the press over (the press
//   target gets its up at once and will not be clicked);
// - on release: up to the press target, click when released over the same
//   target, drop to the object under the pointer when a drag was running,
//   end drag;
// - scroll to the first scroll handler under the pointer.
// The selected object gets update-selected each frame, and with navigation
// events on, submit (Return), cancel (Escape) and move (arrow keys).
class StandaloneInputModule : public BaseInputModule {
    ENGINE_OBJECT(StandaloneInputModule, BaseInputModule, "engine", 0)

public:
    // A second press on the same object within this many unscaled seconds counts up clickCount.
    static constexpr float kDoubleClickTime = 0.3f;

    StandaloneInputModule() = default;
    StandaloneInputModule(const StandaloneInputModule& other);

    KeyCode submitKey() const { return _submitKey; }
    void SetSubmitKey(KeyCode key) { _submitKey = key; }
    KeyCode cancelKey() const { return _cancelKey; }
    void SetCancelKey(KeyCode key) { _cancelKey = key; }

    void Process() override;
    void DeactivateModule() override;
    // -1 asks for the mouse, and on a touch screen for any finger that is down.
    bool IsPointerOverGameObject(int pointerId) const override;

    // The pointer's state as of the last processed frame (null when the
    // pointer is not tracked: a finger that is up, a mouse never seen).
    const PointerEventData* GetLastPointerEventData(int pointerId) const;

protected:
    // The wheel movement of this frame; the input layer has no wheel, so
    // nothing scrolls unless a derived module supplies it.
    virtual Vector2 ReadScrollDelta() const;

    void OnDisable() override;

private:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    void RemovePointerData(int pointerId);
    void RaycastPointer(PointerEventData& data);

    bool ProcessTouchEvents();
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    void ProcessMouseEvent();
    bool ShouldProcessMouse();

    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    // Clears the hover of every pointer (exit events) and forgets them.
    void ReleaseAllPointers();

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();

    KeyCode _submitKey = KeyCode::Return;
    KeyCode _cancelKey = KeyCode::Escape;

    Transient<std::map<int, std::shared_ptr<PointerEventData>>> _pointerData;
    // After fingers were down the (simulated) mouse stays quiet until it
    // moves or a button goes down, so a lifted finger does not turn into a
    // hovering mouse.
    Transient<bool> _mouseSuppressed;
    Transient<Vector2> _suppressedMousePosition;
};

} // namespace engine
