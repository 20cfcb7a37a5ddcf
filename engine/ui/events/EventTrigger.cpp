/*
 * Forwards each UI event it receives to the script callbacks registered for that kind. Input
 * delivery calls one of the handler overrides, which passes its own event type and the untouched
 * event data to Dispatch, and Dispatch walks the entry list and invokes the matches. Because the
 * event data is passed by reference, listeners act on the same object the sender sees afterwards.
 */
#include "engine/ui/events/EventTrigger.h"

#include "engine/core/EnumRegistry.h"
#include "engine/ui/events/AxisEventData.h"
#include "engine/ui/events/PointerEventData.h"

// The list is kept by hand and covers the seventeen kinds numbered 0 to 16. A kind added to the
// enum needs its own pair here.
ENGINE_ENUM(engine::EventTriggerType, "EventTriggerType", "engine",
            {{"PointerEnter", engine::EventTriggerType::PointerEnter},
             {"PointerExit", engine::EventTriggerType::PointerExit},
             {"PointerDown", engine::EventTriggerType::PointerDown},
             {"PointerUp", engine::EventTriggerType::PointerUp},
             {"PointerClick", engine::EventTriggerType::PointerClick},
             {"Drag", engine::EventTriggerType::Drag},
             {"Drop", engine::EventTriggerType::Drop},
             {"Scroll", engine::EventTriggerType::Scroll},
             {"UpdateSelected", engine::EventTriggerType::UpdateSelected},
             {"Select", engine::EventTriggerType::Select},
             {"Deselect", engine::EventTriggerType::Deselect},
             {"Move", engine::EventTriggerType::Move},
             {"InitializePotentialDrag", engine::EventTriggerType::InitializePotentialDrag},
             {"BeginDrag", engine::EventTriggerType::BeginDrag},
             {"EndDrag", engine::EventTriggerType::EndDrag},
             {"Submit", engine::EventTriggerType::Submit},
             {"Cancel", engine::EventTriggerType::Cancel}});

namespace engine {

// Always appends, so calling this twice for one type gives two entries and both callbacks run. The
// returned reference stays good while more entries are appended, since growing a deque at its end
// leaves its elements in place.
EventTrigger::Entry& EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    Entry& entry = _triggers.emplace_back();
    entry.eventID = type;
    entry.callback.AddListener(std::move(fn));
    return entry;
}

void EventTrigger::Dispatch(EventTriggerType type, BaseEventData& eventData) {
    // Over a fixed length: entries added by a callback answer from the next event on.
    const size_t count = _triggers.size();
    // Walks by index because appending to a deque invalidates its iterators. The second bound ends
    // the loop early if a callback shortened the list: with three entries cut to one during the
    // first call, i = 1 stops it.
    for (size_t i = 0; i < count && i < _triggers.size(); ++i) {
        if (_triggers[i].eventID != type) continue;
        _triggers[i].callback.Invoke(eventData);
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& eventData) { Dispatch(EventTriggerType::PointerEnter, eventData); }
void EventTrigger::OnPointerExit(PointerEventData& eventData) { Dispatch(EventTriggerType::PointerExit, eventData); }
void EventTrigger::OnPointerDown(PointerEventData& eventData) { Dispatch(EventTriggerType::PointerDown, eventData); }
void EventTrigger::OnPointerUp(PointerEventData& eventData) { Dispatch(EventTriggerType::PointerUp, eventData); }
void EventTrigger::OnPointerClick(PointerEventData& eventData) { Dispatch(EventTriggerType::PointerClick, eventData); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& eventData) {
    Dispatch(EventTriggerType::InitializePotentialDrag, eventData);
}
void EventTrigger::OnBeginDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::BeginDrag, eventData); }
void EventTrigger::OnDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::Drag, eventData); }
void EventTrigger::OnEndDrag(PointerEventData& eventData) { Dispatch(EventTriggerType::EndDrag, eventData); }
void EventTrigger::OnDrop(PointerEventData& eventData) { Dispatch(EventTriggerType::Drop, eventData); }
void EventTrigger::OnScroll(PointerEventData& eventData) { Dispatch(EventTriggerType::Scroll, eventData); }
void EventTrigger::OnUpdateSelected(BaseEventData& eventData) { Dispatch(EventTriggerType::UpdateSelected, eventData); }
void EventTrigger::OnSelect(BaseEventData& eventData) { Dispatch(EventTriggerType::Select, eventData); }
void EventTrigger::OnDeselect(BaseEventData& eventData) { Dispatch(EventTriggerType::Deselect, eventData); }
// The axis data reaches listeners as BaseEventData, so a callback that needs the move direction
// has to cast it back to AxisEventData. The same holds for the pointer kinds and PointerEventData.
void EventTrigger::OnMove(AxisEventData& eventData) { Dispatch(EventTriggerType::Move, eventData); }
void EventTrigger::OnSubmit(BaseEventData& eventData) { Dispatch(EventTriggerType::Submit, eventData); }
void EventTrigger::OnCancel(BaseEventData& eventData) { Dispatch(EventTriggerType::Cancel, eventData); }

} // namespace engine
