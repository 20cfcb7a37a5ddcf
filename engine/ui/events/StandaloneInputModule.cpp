/*
 * Turns touch, mouse and keyboard input into UI events each time Process runs. Every pointer has a
 * PointerEventData that persists between frames; it is refreshed and given a raycast hit, then
 * press and release are handled before hover and drag, because those later stages read what the
 * press stored. Fingers take precedence over the mouse, which stays ignored after a touch until it
 * moves or a button goes down. Keyboard events go to the event system's selected object and are
 * held back once an earlier event of the frame was used.
 */
#include "engine/ui/events/StandaloneInputModule.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

namespace {

// Compares squared lengths, and reaching the threshold exactly is enough. With a threshold of 10,
// a press at (100, 100) and a pointer at (106, 108) give 36 + 64 = 100, which meets 10 * 10, so
// the drag starts.
bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPosition - currentPosition).sqrMagnitude() >= threshold * threshold;
}

// The press target changes; the one it had is remembered as the last press.
void SetPointerPress(PointerEventData& data, GameObject* target) {
    // Setting the same target again must not overwrite lastPress. A release sets the target to
    // null, which moves the released object into lastPress for the next press to compare against.
    if (data.pointerPress == target) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = target;
}

// A quick click can go down and up within one frame, so the combined state is tested first;
// testing either flag alone before it would lose the other half of the click.
PointerEventData::FramePressState MouseButtonState(int button) {
    const bool down = Input::GetMouseButtonDown(button);
    const bool up = Input::GetMouseButtonUp(button);
    if (down && up) return PointerEventData::FramePressState::PressedAndReleased;
    if (down) return PointerEventData::FramePressState::Pressed;
    if (up) return PointerEventData::FramePressState::Released;
    return PointerEventData::FramePressState::NotChanged;
}

// The down test also counts a button that was pressed and let go within the same frame.
bool AnyMouseButton() {
    for (int button = 0; button < 3; ++button)
        if (Input::GetMouseButton(button) || Input::GetMouseButtonDown(button)) return true;
    return false;
}

} // namespace

// Members missing from this list start out default-initialised in the copy, so a new setting has
// to be added here to be carried over. Pointer state is left out: a copy tracks its own pointers.
StandaloneInputModule::StandaloneInputModule(const StandaloneInputModule& other)
    : BaseInputModule(other), _submitKey(other._submitKey), _cancelKey(other._cancelKey) {}

// Finds the state of a pointer or makes it on first use. Map nodes do not move, so the reference
// survives other ids being added or removed, but not the removal of its own id unless the caller
// also holds the shared_ptr. The created flag tells the caller that there is no earlier position
// to measure movement from.
PointerEventData& StandaloneInputModule::GetPointerData(int pointerId, bool& created) {
    auto& map = _pointerData.get();
    auto found = map.find(pointerId);
    created = found == map.end();
    if (created) {
        auto data = std::make_shared<PointerEventData>(eventSystem());
        data->pointerId = pointerId;
        found = map.emplace(pointerId, std::move(data)).first;
    }
    return *found->second;
}

// An id without state is ignored. After removal, the next GetPointerData for the id starts from
// defaults.
void StandaloneInputModule::RemovePointerData(int pointerId) { _pointerData.get().erase(pointerId); }

// Looks up without creating, unlike GetPointerData. The map keeps ownership of the result.
const PointerEventData* StandaloneInputModule::GetLastPointerEventData(int pointerId) const {
    const auto& map = _pointerData.get();
    const auto found = map.find(pointerId);
    return found == map.end() ? nullptr : found->second.get();
}

void StandaloneInputModule::RaycastPointer(PointerEventData& data) {
    std::vector<RaycastResult>& results = _raycastResultCache.get();
    if (EventSystem* system = eventSystem())
        system->RaycastAll(data, results);
    else
        results.clear();
    data.pointerCurrentRaycast = FindFirstRaycast(results);
    // The buffer is a member reused between raycasts; emptying it keeps its capacity but drops the
    // references to the objects hit.
    results.clear();
}

// The selected object gets its update event before anything else. If a handler uses it, neither
// move nor submit nor cancel is sent this frame, and a used move likewise holds back submit and
// cancel.
void StandaloneInputModule::Process() {
    if (!eventSystem()) return;
    bool usedEvent = SendUpdateEventToSelectedObject();

    // The mouse check is not even reached while fingers are present, so a suppressed mouse cannot
    // wake up during a touch.
    if (!ProcessTouchEvents() && ShouldProcessMouse()) ProcessMouseEvent();

    // Asked again because the handlers run above may have changed the answer.
    EventSystem* system = eventSystem();
    if (system && system->sendNavigationEvents()) {
        if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent) SendSubmitEventToSelectedObject();
    }
}

// Touches.

bool StandaloneInputModule::ProcessTouchEvents() {
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        bool pressed = false;
        bool released = false;
        PointerEventData& data = GetTouchPointerEventData(touch, pressed, released);
        // Keeps the pointer alive while its own handlers run.
        const std::shared_ptr<PointerEventData> hold = _pointerData.get()[touch.fingerId];
        ProcessPress(data, pressed, released, true);
        // ProcessPress has already ended a lifted finger's hover and drag, so a move here would
        // enter the object again. Dropping the state lets a later touch with the same id start
        // fresh.
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            RemovePointerData(touch.fingerId);
        }
    }
    if (count > 0) {
        // The mouse that follows the fingers is not a pointer of its own.
        if (!_mouseSuppressed.get()) {
            // Reached only on the first frame with fingers. The lookup comes first so that a mouse
            // without state does not get one just to end its hover.
            bool created = false;
            if (GetLastPointerEventData(PointerEventData::kMouseLeftId)) {
                PointerEventData& mouse = GetPointerData(PointerEventData::kMouseLeftId, created);
                HandlePointerExitAndEnter(mouse, nullptr);
            }
        }
        _mouseSuppressed = true;
        // Stored on every touch frame, so only movement after the last one counts as the user
        // returning to the mouse.
        _suppressedMousePosition = Vector2(Input::mousePosition());
    }
    return count > 0;
}

PointerEventData& StandaloneInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                                  bool& released) {
    bool created = false;
    PointerEventData& data = GetPointerData(touch.fingerId, created);
    data.Reset();
    // A finger seen for the first time counts as pressed whatever its phase, so a touch that began
    // before it was tracked still gets its press.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (created) data.position = touch.position;
    // Must run before the position is overwritten: from (100, 50) to (104, 53) gives (4, 3). A new
    // press has not moved yet.
    data.delta = pressed ? Vector2() : touch.position - data.position;
    data.position = touch.position;
    data.button = PointerEventData::InputButton::Left;
    data.scrollDelta = Vector2();
    // A cancelled touch is treated as being over nothing. ProcessPress then still sends the up and
    // end drag events, but finds no object for a click or a drop.
    if (touch.phase == TouchPhase::Canceled)
        data.pointerCurrentRaycast.Clear();
    else
        RaycastPointer(data);
    return data;
}

// The mouse.

bool StandaloneInputModule::ShouldProcessMouse() {
    // Once suppressed, the mouse must differ from its stored position or have a button down to be
    // processed again. Waking clears the flag, so later frames pass at this first test.
    if (!_mouseSuppressed.get()) return true;
    const Vector2 position(Input::mousePosition());
    if (!(position == _suppressedMousePosition.get()) || AnyMouseButton()) {
        _mouseSuppressed = false;
        return true;
    }
    return false;
}

void StandaloneInputModule::ProcessMouseEvent() {
    bool created = false;
    PointerEventData& left = GetPointerData(PointerEventData::kMouseLeftId, created);
    left.Reset();
    const Vector2 position(Input::mousePosition());
    // Without this the first frame would report a jump from the default position as movement.
    if (created) left.position = position;
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = ReadScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    // One raycast serves all three buttons; the others copy its result below.
    RaycastPointer(left);

    struct ButtonPointer {
        int id;
        int button;
        PointerEventData::InputButton which;
    };
    const ButtonPointer others[] = {
        {PointerEventData::kMouseRightId, 1, PointerEventData::InputButton::Right},
        {PointerEventData::kMouseMiddleId, 2, PointerEventData::InputButton::Middle},
    };

    // The left button also drives hover.
    {
        const auto state = MouseButtonState(0);
        const bool pressed = state == PointerEventData::FramePressState::Pressed ||
                             state == PointerEventData::FramePressState::PressedAndReleased;
        const bool released = state == PointerEventData::FramePressState::Released ||
                              state == PointerEventData::FramePressState::PressedAndReleased;
        // A press and a release in the same frame are both handled by this one call. The order
        // matters: a release clears pointerDrag, so ProcessDrag sends no drag after the end of
        // one.
        ProcessPress(left, pressed, released, false);
        ProcessMove(left);
        ProcessDrag(left);
    }

    for (const ButtonPointer& other : others) {
        PointerEventData& data = GetPointerData(other.id, created);
        data.Reset();
        data.position = left.position;
        data.delta = left.delta;
        data.scrollDelta = left.scrollDelta;
        data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        // Copied after the left pointer's ProcessMove, which takes the place of a move step for
        // these two.
        data.pointerEnter = left.pointerEnter;
        data.button = other.which;
        const auto state = MouseButtonState(other.button);
        const bool pressed = state == PointerEventData::FramePressState::Pressed ||
                             state == PointerEventData::FramePressState::PressedAndReleased;
        const bool released = state == PointerEventData::FramePressState::Released ||
                              state == PointerEventData::FramePressState::PressedAndReleased;
        ProcessPress(data, pressed, released, false);
        ProcessDrag(data);
    }

    // Scrolling is sent once per frame, through the left pointer. The nearest object with a scroll
    // handler takes it, so an inner scroll area keeps it from an outer one.
    if (left.IsScrolling()) {
        GameObject* over = left.pointerCurrentRaycast.gameObject.Get();
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, left, &IScrollHandler::OnScroll);
    }
}

// Shared pointer handling.

void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    EventSystem* system = eventSystem();
    if (!system) return;
    // Pressing anything that cannot be selected clears the selection.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing a child of the selected object resolves to that same object and keeps the
    // selection. A newly pressed object is not selected here; that is up to its own handlers.
    if (selectHandler != system->currentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &data);
}

// The press part runs before the release part, so a click that fits in one frame still gets down,
// up and click in order.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();

    if (pressed) {
        data.eligibleForClick = true;
        // Leaves ProcessDrag no movement to act on in the press frame, so a drag begins on a later
        // frame at the earliest.
        data.delta = Vector2();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        // Kept apart from the current hit, so pressEventCamera still answers for the press after
        // the pointer has moved on.
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // Comes before the down event; otherwise an object that selects itself in OnPointerDown
        // would lose the selection again.
        DeselectIfSelectionChanged(currentOverGo, data);

        // A finger enters what it touches the moment it comes down.
        if (isTouch && data.pointerEnter != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);

        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        // Without a down handler the click handler takes the press.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

        const float time = Time::unscaledTime();
        // Must run before SetPointerPress, which replaces lastPress. If the limit were 0.3,
        // presses on one object at 5.0 and 5.2 would raise the count from 1 to 2, while a third at
        // 5.9 would restart it at 1. The gap is measured from the previous press, not from the
        // first of the series.
        if (newPressed && newPressed == data.lastPress.Get() && time - data.clickTime < kDoubleClickTime)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = time;

        SetPointerPress(data, newPressed);
        data.rawPointerPress = currentOverGo;

        // Searched independently of the press target: for a button inside a scroll view, the
        // button can take the press while the view becomes the drag object.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }

    if (released) {
        // The up event goes to whatever took the press, even if the pointer is now elsewhere. A
        // null target is ignored by Execute.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);

        // A click needs the same handler at both ends. Pressing a button's label and releasing on
        // its icon both resolve to the button and click it; releasing outside does not.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        GameObject* pressTarget = data.pointerPress.Get();
        if (pressTarget && pressTarget == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(pressTarget, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, &IDropHandler::OnDrop);
        }

        data.eligibleForClick = false;
        SetPointerPress(data, nullptr);
        data.rawPointerPress = nullptr;

        // The drop was sent above, so drop handlers run before OnEndDrag and can still read
        // pointerDrag. The drag fields are cleared only after both.
        if (data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;

        if (isTouch) {
            // A lifted finger hovers nothing.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (data.pointerEnter != currentOverGo) {
            // The mouse moved while held: hover catches up with where it is now.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

// Runs even when the pointer is still, so an object that appears or moves under it is noticed.
// Over nothing, the target is null and hover ends.
void StandaloneInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    // A pointer at rest sends no drag events, even in the middle of a drag.
    if (!data.IsPointerMoving() || !data.pointerDrag) return;

    EventSystem* system = eventSystem();
    // Without an event system the threshold is 0, so any movement starts the drag.
    const float threshold = system ? static_cast<float>(system->pixelDragThreshold()) : 0.0f;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag
        // follows in this same call.
        data.dragging = true;
        // A drag is never also a click, whoever took the press.
        data.eligibleForClick = false;
    }

    if (data.dragging) {
        // The drag takes the press over: the press target is released at once.
        if (data.pointerPress != data.pointerDrag.Get()) {
            // A button in a dragged scroll view gets its up event here and no click later. If the
            // drag object itself took the press, it keeps it until the real release.
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            SetPointerPress(data, nullptr);
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

void StandaloneInputModule::ReleaseAllPointers() {
    // Moved out first: exit handlers may start new pointer state.
    std::map<int, std::shared_ptr<PointerEventData>> pointers;
    // The local map keeps the states alive while the exit handlers run and frees them on return.
    pointers.swap(_pointerData.get());
    for (auto& entry : pointers) HandlePointerExitAndEnter(*entry.second, nullptr);
}

// Hover ends first, then the selection is cleared, so exit handlers still see the selected object.
void StandaloneInputModule::DeactivateModule() {
    ReleaseAllPointers();
    if (EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr, &GetBaseEventData());
}

void StandaloneInputModule::OnDisable() {
    ReleaseAllPointers();
    BaseInputModule::OnDisable();
}

// Answers from the hover state left by the last processed input. Finger ids are 0 or higher, so
// the loop skips the mouse ids. With the mouse over nothing and finger 2 on a button, asking for
// -1 gives true and asking for 0 gives false.
bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    if (const PointerEventData* data = GetLastPointerEventData(pointerId); data && data->pointerEnter) return true;
    if (pointerId != PointerEventData::kMouseLeftId) return false;
    for (const auto& entry : _pointerData.get())
        if (entry.first >= 0 && entry.second->pointerEnter) return true;
    return false;
}

// Selection and navigation.

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    // A used update event, for example from a field that takes typed keys, makes Process skip
    // navigation.
    return data.used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    float x = 0.0f;
    float y = 0.0f;
    // Reacts to the frame a key goes down, so holding an arrow does not repeat the move. Opposite
    // arrows pressed together cancel out: 1 - 1 = 0 sends nothing.
    if (Input::GetKeyDown(KeyCode::RightArrow)) x += 1.0f;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) x -= 1.0f;
    if (Input::GetKeyDown(KeyCode::UpArrow)) y += 1.0f;
    if (Input::GetKeyDown(KeyCode::DownArrow)) y -= 1.0f;
    if (x == 0.0f && y == 0.0f) return false;
    AxisEventData& axis = GetAxisEventData(x, y, 0.6f);
    if (axis.moveDir == MoveDirection::None) return false;
    ExecuteEvents::Execute<IMoveHandler>(selected, axis, &IMoveHandler::OnMove);
    return axis.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* system = eventSystem();
    GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    // Two separate tests, so both keys going down in one frame send both events, even if the
    // submit handler used the data.
    if (Input::GetKeyDown(_submitKey)) ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
    if (Input::GetKeyDown(_cancelKey)) ExecuteEvents::Execute<ICancelHandler>(selected, data, &ICancelHandler::OnCancel);
    return data.used();
}

Vector2 StandaloneInputModule::ReadScrollDelta() const { return Input::mouseScrollDelta(); }

} // namespace engine
