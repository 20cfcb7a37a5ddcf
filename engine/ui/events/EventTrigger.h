#pragma once

#include <deque>
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {

// The kinds of event an EventTrigger entry can answer.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Receives every UI event kind and hands each to the callbacks of the
// entries of that kind, in entry order. Scripts bind to it without writing a
// handler class of their own. Because it is a drag handler too, a trigger
// catches drags that would otherwise go to a scroll view above it.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    ENGINE_OBJECT(EventTrigger, UIBehaviour, "engine", 0)

public:
    using TriggerEvent = UIEvent<BaseEventData&>;

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger& other) = default;

    // A deque, so that a callback adding an entry leaves the running one in place.
    std::deque<Entry>& triggers() { return _triggers; }
    const std::deque<Entry>& triggers() const { return _triggers; }

    // Appends a new entry of the kind whose one listener is fn; returns the entry.
    Entry& AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

private:
    void Dispatch(EventTriggerType type, BaseEventData& eventData);

    std::deque<Entry> _triggers;
};

} // namespace engine
