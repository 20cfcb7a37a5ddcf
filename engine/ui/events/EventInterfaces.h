#pragma once

namespace engine {

class AxisEventData;
class BaseEventData;
class PointerEventData;

// The UI event handler interfaces. A component receives an event by
// inheriting the interface (several at once where it needs them); the event
// system finds handlers on the objects under the pointer and on their
// ancestors. Every handler shares the virtual base, so a component that
// implements several of them is still one event receiver.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

// The pointer came over the object (or one of its children).
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

// The pointer left the object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// A press on the object; the first handler up the hierarchy takes it.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The release of a press that this object took (wherever the pointer is).
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and a release over the same object, without a drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// A press found a drag handler: a drag may start (before the threshold is crossed).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// A drag ended over this object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// The wheel (or a two-finger scroll) over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Every frame while the object is selected.
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// A navigation move while the object is selected.
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;
};

// The submit key while the object is selected.
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

// The cancel key while the object is selected.
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

} // namespace engine
