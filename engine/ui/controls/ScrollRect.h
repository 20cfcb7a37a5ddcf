#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: the content rect moves inside the viewport when dragged
// (with the primary pointer) or scrolled. Past the content's edges it
// stretches back (Elastic), stops (Clamped) or goes on (Unrestricted); after
// a drag it keeps moving with its velocity, slowing by decelerationRate per
// second (inertia). Drags that start on children without a drag handler of
// their own reach the scroll view, because a drag goes to the first drag
// handler up the hierarchy; the child's press is then released, unclicked.
// Normalised positions run 0..1: horizontal 0 shows the content's left
// edge, vertical 0 its bottom edge.
class ScrollRect : public UIBehaviour,
                   public ICanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_OBJECT(ScrollRect, UIBehaviour, "engine", 0)

public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    class ScrollRectEvent : public UIEvent<Vector2> {};

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other) = default;
    ~ScrollRect() override;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; the scroll view's own rect when none is set.
    RectTransform* viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    RectTransform* viewRect() const;

    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType value) { _movementType = value; }
    // Seconds an elastic overshoot takes to settle back.
    float elasticity() const { return _elasticity; }
    void SetElasticity(float value) { _elasticity = value; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // The fraction of the velocity left after one second.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    // Content units per second.
    Vector2 velocity() const { return _velocity.get(); }
    void SetVelocity(Vector2 value) { _velocity = value; }
    void StopMovement() { _velocity = Vector2(); }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised with the normalised position whenever the content or the view moved or resized.
    ScrollRectEvent& onValueChanged() { return _onValueChanged; }

    bool isDragging() const { return _dragging.get(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // ICanvasElement: after layout the bounds are taken afresh.
    void Rebuild(CanvasUpdate executing) override;
    Transform* canvasElementTransform() const override;
    void LayoutComplete() override;
    bool IsDestroyedElement() const override;

    void OnRectTransformDimensionsChange() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Moves the content, on the enabled axes only.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);

    void UpdateBounds() const;
    // How far the content must move to be back within its limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetDirty();

private:
    Bounds GetBounds() const;
    void EnsureLayoutHasRebuilt() const;
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    ScrollRectEvent _onValueChanged;

    // Run-time state.
    Transient<Vector2> _pointerStartLocalCursor;
    Transient<Vector2> _contentStartPosition;
    mutable Transient<Bounds> _viewBounds;
    mutable Transient<Bounds> _contentBounds;
    Transient<Vector2> _velocity;
    Transient<bool> _dragging;
    Transient<bool> _scrolling;
    Transient<Vector2> _prevPosition;
    Transient<Bounds> _prevContentBounds;
    Transient<Bounds> _prevViewBounds;
    mutable Transient<bool> _hasRebuiltLayout;
};

} // namespace engine
