/*
 * Moves a content rectangle inside a view by drag, wheel, inertia and normalized position. The
 * handlers change the content's anchored position; LateUpdate then applies spring or inertia and
 * reports any difference from the state it last stored. The calculations share two cached bounds
 * in the view's local space, so UpdateBounds must run before CalculateOffset once something has
 * moved. A flag tells whether the layout is current, and a forced canvas update settles it before
 * positions are computed from it.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/PointerEventData.h"

ENGINE_ENUM(engine::ScrollRect::MovementType, "MovementType", "engine",
            {{"Unrestricted", engine::ScrollRect::MovementType::Unrestricted},
             {"Elastic", engine::ScrollRect::MovementType::Elastic},
             {"Clamped", engine::ScrollRect::MovementType::Clamped}});

namespace engine {

namespace {

// Below this many units per second a movement counts as stopped.
constexpr float kStopSpeed = 1.0f;

bool IsPrimary(const PointerEventData& eventData) {
    return eventData.button == PointerEventData::InputButton::Left;
}

// A content smaller than the view acts as if it filled the view, placed by its pivot.
void AdjustBounds(const Bounds& viewBounds, Vector2 contentPivot, Vector3& contentSize, Vector3& contentPos) {
    // For a view 100 wide and a content 60 wide with pivot x 0, the excess is 40 and the center
    // moves by +20. The widened box then keeps its left edge; with pivot 0.5 it grows evenly on
    // both sides.
    const Vector3 excess = viewBounds.size() - contentSize;
    if (excess.x > 0.0f) {
        contentPos.x -= excess.x * (contentPivot.x - 0.5f);
        contentSize.x = viewBounds.size().x;
    }
    if (excess.y > 0.0f) {
        contentPos.y -= excess.y * (contentPivot.y - 0.5f);
        contentSize.y = viewBounds.size().y;
    }
}

} // namespace

// The registry was given a raw pointer to this element, so the entry has to go before the object
// does.
ScrollRect::~ScrollRect() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this); }

void ScrollRect::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    SetDirty();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = Ref<RectTransform>(viewport);
    SetDirty();
}

// Without a viewport the view is this object's own rectangle, so other methods should ask here and
// not read _viewport.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = _viewport.Get()) return view;
    return rectTransform();
}

void ScrollRect::OnEnable() {
    UIBehaviour::OnEnable();
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
    SetDirty();
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // Drag and speed are dropped, so a view disabled in mid-movement is at rest when enabled
    // again.
    _dragging = false;
    _scrolling = false;
    _hasRebuiltLayout = false;
    _velocity = Vector2();
    UIBehaviour::OnDisable();
}

void ScrollRect::SetDirty() {
    // An inactive view needs no entry, since OnEnable calls this again.
    if (!IsActive()) return;
    _hasRebuiltLayout = false;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    SetDirty();
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
    // Sizes are measured once layout is done. Storing them as the previous state keeps LateUpdate
    // from reporting the layout change as a movement.
    if (executing == CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdatePrevData();
        _hasRebuiltLayout = true;
    }
}

Transform* ScrollRect::canvasElementTransform() const { return transform(); }

void ScrollRect::LayoutComplete() { _hasRebuiltLayout = true; }

bool ScrollRect::IsDestroyedElement() const { return IsDestroyed() || IsMarkedForDestroy(); }

void ScrollRect::EnsureLayoutHasRebuilt() const {
    // Does nothing during a layout rebuild, because forcing an update there would start one inside
    // another.
    if (!_hasRebuiltLayout.get() && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

// Dragging and scrolling.

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    // A finger coming down catches the moving content.
    _velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData) || !IsActive() || !_content) return;
    UpdateBounds();
    const auto cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                               eventData.pressEventCamera());
    // A point that cannot be mapped into the view falls back to the local origin.
    _pointerStartLocalCursor = cursor ? *cursor : Vector2();
    // OnDrag adds the whole cursor travel to this start instead of summing steps, so the
    // resistance applied in one event does not build up in the next.
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    // The flag refuses drags that OnBeginDrag did not accept, for which no start position was
    // stored.
    if (!_dragging.get() || !IsPrimary(eventData) || !IsActive() || !_content) return;
    const auto cursor = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                               eventData.pressEventCamera());
    if (!cursor) return;
    UpdateBounds();

    const Vector2 pointerDelta = *cursor - _pointerStartLocalCursor.get();
    Vector2 position = _contentStartPosition.get() + pointerDelta;

    // Past the edges an elastic view gives way less and less.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    // The offset brings the content back exactly to the edge, where a clamped view stops. An
    // elastic view then gives part of it back: dragged 100 units past the edge of a 200 unit view,
    // the content rests about 43 past it.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds->size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds->size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    // The velocity is left as LateUpdate last set it, so with inertia the content glides on at the
    // finger's speed.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !_content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();

    Vector2 delta = eventData.scrollDelta;
    // Wheel up moves the content down the screen, showing what is above.
    delta.y *= -1.0f;
    // A single-axis view takes the wheel on its own axis, whichever way it turns.
    if (_vertical && !_horizontal) {
        // The larger part wins: a wheel delta of (3, 1) is (3, -1) after the flip and becomes (0,
        // 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Holds until the next LateUpdate, which softens the elastic spring and then clears it.
    if (eventData.IsScrolling()) _scrolling = true;

    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // A clamped view is corrected at once, while an elastic one may pass the edge here and is
    // pulled back by LateUpdate.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Movement.

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // A locked axis keeps its present value, so callers can pass a position computed for both
    // axes.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        // The cached bounds still describe the old position and must follow the move.
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();

    // Unscaled time lets the view scroll on while the game's time scale is zero.
    const float deltaTime = Time::unscaledDeltaTime();
    // A zero delta asks how far outside the content is where it stands now.
    Vector2 offset = CalculateOffset(Vector2());
    Vector2 velocity = _velocity.get();

    // Without elapsed time there is no motion to work out, and the drag velocity below would
    // divide by zero.
    if (deltaTime > 0.0f) {
        const bool moving = velocity.x != 0.0f || velocity.y != 0.0f;
        const bool outside = offset.x != 0.0f || offset.y != 0.0f;
        // A drag owns the position, so spring and inertia wait until it ends.
        if (!_dragging.get() && (outside || moving)) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Each axis is decided separately, so one can spring back while the other still
                // glides.
                if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    // Springs back to the edge.
                    float speed = velocity[axis];
                    float smoothTime = _elasticity;
                    if (_scrolling.get()) smoothTime *= 3.0f;
                    // SmoothDamp updates speed in place. It is stored again as the velocity, or
                    // the spring would start from rest in each frame.
                    position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                       content->anchoredPosition()[axis] + offset[axis], speed,
                                                       smoothTime, std::numeric_limits<float>::infinity(), deltaTime);
                    if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
                    velocity[axis] = speed;
                } else if (_inertia) {
                    // The power of the elapsed time makes the decay independent of frame rate: at
                    // a rate of 0.1, one second leaves a tenth of the speed, in 30 steps or in 60.
                    velocity[axis] *= std::pow(_decelerationRate, deltaTime);
                    if (std::fabs(velocity[axis]) < kStopSpeed) velocity[axis] = 0.0f;
                    position[axis] += velocity[axis] * deltaTime;
                } else {
                    velocity[axis] = 0.0f;
                }
            }
            _velocity = velocity;
            if (_movementType == MovementType::Clamped) {
                // The inertia step may have crossed an edge, so the new position is corrected
                // before it is applied.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }

        if (_dragging.get() && _inertia) {
            // The velocity follows the finger, smoothed over about a tenth of a second.
            const Vector2 newVelocity = (content->anchoredPosition() - _prevPosition.get()) / deltaTime;
            // At 0.02 seconds per frame the weight is 0.2, so the stored velocity goes a fifth of
            // the way to the new one and a single jerky frame counts for little.
            _velocity = Vector2::Lerp(_velocity.get(), newVelocity, deltaTime * 10.0f);
        }
    }

    // Compares states instead of tracking causes, so content moved by other code is reported too.
    // The bounds count as well, because a resize changes the normalized position even if the
    // content stays put.
    const bool changed = !(_viewBounds.get() == _prevViewBounds.get()) ||
                         !(_contentBounds.get() == _prevContentBounds.get()) ||
                         !(content->anchoredPosition() == _prevPosition.get());
    if (changed) {
        _onValueChanged.Invoke(normalizedPosition());
        // Runs after the callback, so a move made by a listener becomes part of the stored state
        // and is not reported in the next frame.
        UpdatePrevData();
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = _content.Get();
    _prevPosition = content ? content->anchoredPosition() : Vector2();
    _prevViewBounds = _viewBounds.get();
    _prevContentBounds = _contentBounds.get();
}

// Bounds and positions.

Bounds ScrollRect::GetBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* view = viewRect();
    if (!content || !view) return Bounds();
    const Matrix4x4 toView = view->worldToLocalMatrix();
    // Starting from reversed extremes lets the first corner set both ends of the box.
    Vector3 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector3 hi = -lo;
    for (const Vector3& corner : content->GetWorldCorners()) {
        // Corners go from world into view space before they are compared, so rotated or scaled
        // content still gets a box aligned with the view.
        const Vector3 local = toView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, local);
        hi = Vector3::Max(hi, local);
    }
    Bounds bounds;
    bounds.SetMinMax(lo, hi);
    return bounds;
}

// Can be called from the const getters, since it changes only the cached bounds.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect viewArea = view->rect();
    _viewBounds = Bounds(Vector3(viewArea.center().x, viewArea.center().y, 0.0f),
                         Vector3(viewArea.size().x, viewArea.size().y, 0.0f));
    _contentBounds = GetBounds();
    RectTransform* content = _content.Get();
    if (!content) return;

    Vector3 contentSize = _contentBounds->size();
    Vector3 contentPos = _contentBounds->center;
    AdjustBounds(_viewBounds.get(), content->pivot(), contentSize, contentPos);
    Bounds adjusted;
    adjusted.center = contentPos;
    adjusted.SetSize(contentSize);
    _contentBounds = adjusted;
}

// Gives the correction needed after a move by delta, based on the bounds of the last UpdateBounds.
// With a view from -50 to 50, content from -120 to 80 and a delta of 80, the left edge lands at
// -40 and the offset is -10.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Bounds& view = _viewBounds.get();
    const Bounds& content = _contentBounds.get();
    Vector2 lo(content.min().x, content.min().y);
    Vector2 hi(content.max().x, content.max().y);

    if (_horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        const float maxOffset = view.max().x - hi.x;
        const float minOffset = view.min().x - lo.x;
        // The small tolerance keeps rounding errors from counting as being outside and starting a
        // spring.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (_vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        const float maxOffset = view.max().y - hi.y;
        const float minOffset = view.min().y - lo.y;
        // Content widened by AdjustBounds is never smaller than the view, so apart from rounding
        // only one edge per axis can show a gap, and the order of the tests does not matter.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    // An empty view would divide by zero.
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly towards viewSize: in a view of 200, a stretch of 100 gives about 43
    // and one of 1000 about 147. The sign of the stretch is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const Bounds& view = _viewBounds.get();
    const Bounds& content = _contentBounds.get();
    const float hidden = content.size().x - view.size().x;
    // With nothing hidden there is no ratio to compute, so the answer is one end or the other.
    if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f)) return view.min().x > content.min().x ? 1.0f : 0.0f;
    // A view starting at -50 and 100 wide, over content starting at -150 and 300 wide, gives 100 /
    // 200 = 0.5. Content pulled past an edge gives values outside 0 to 1.
    return (view.min().x - content.min().x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const Bounds& view = _viewBounds.get();
    const Bounds& content = _contentBounds.get();
    const float hidden = content.size().y - view.size().y;
    if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f)) return view.min().y > content.min().y ? 1.0f : 0.0f;
    // Counted from the bottom: 0 shows the lower end of the content and 1 the upper end.
    return (view.min().y - content.min().y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content || axis < 0 || axis > 1) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const Bounds& view = _viewBounds.get();
    const Bounds& bounds = _contentBounds.get();
    // Where the content's low edge must be for the value, and how far that is.
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Inverts the getters: with a view minimum of -50, 200 hidden units and a value of 0.25, the
    // low edge belongs at -100.
    const float wantedMin = view.min()[axis] - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    // Shifts the anchored position by the distance the low edge has to travel; from -150 to -100
    // that is +50.
    const float moved = anchored[axis] + wantedMin - bounds.min()[axis];
    if (std::fabs(anchored[axis] - moved) > 0.01f) {
        anchored[axis] = moved;
        // Set directly and not through SetContentAnchoredPosition, so code can also place an axis
        // that is locked for scrolling.
        content->SetAnchoredPosition(anchored);
        Vector2 velocity = _velocity.get();
        // Leftover speed would carry the content away from the requested place in the next
        // LateUpdate; the other axis keeps its own.
        velocity[axis] = 0.0f;
        _velocity = velocity;
        UpdateBounds();
    }
}

} // namespace engine
