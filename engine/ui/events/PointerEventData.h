#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/BaseEventData.h"
#include "engine/ui/events/RaycastResult.h"

namespace engine {

class Camera;

// The state of one pointer (a finger, or a mouse button) as the input module
// tracks it from press to release, handed to every pointer, drag and scroll
// handler. The mouse buttons use pointer ids -1 (left), -2 (right) and -3
// (middle); a finger uses its finger id.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // What happened to a button in the current frame.
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    using BaseEventData::BaseEventData;

    int pointerId = kMouseLeftId;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    // Unscaled time of the last press, and the presses in a quick series on the same object.
    float clickTime = 0.0f;
    int clickCount = 0;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    // The object the pointer is over (the deepest one that got the enter).
    Ref<GameObject> pointerEnter;
    // The object that received the press (the down or click handler found
    // for the pressed object), the object actually pressed, and the object
    // the previous press went to.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object being dragged (the first drag handler above the pressed object).
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Every object the pointer is inside, from pointerEnter up.
    std::vector<Ref<GameObject>> hovered;

    // A release over the pressed object clicks it; cleared once a drag takes over.
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only past the event system's drag threshold.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // The camera of the raycaster that found the current (or the press) hit; null for overlay.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    std::string ToString() const;
};

} // namespace engine
