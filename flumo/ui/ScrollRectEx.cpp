/*
 * Chooses once, when a drag begins, whether this view or its ancestors handle it, and keeps that
 * choice until the drag ends.
 */
#include "flumo/ui/ScrollRectEx.h"

#include <cmath>

#include "engine/ui/events/PointerEventData.h"

namespace Flumo {

void ScrollRectEx::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // The drag's direction is not known yet, so the ancestors and this view are both prepared.
    DoForParents<engine::IInitializePotentialDragHandler>(
        [&](engine::IInitializePotentialDragHandler& parent) { parent.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& eventData) {
    const float dx = std::fabs(eventData.delta.x);
    const float dy = std::fabs(eventData.delta.y);
    // On a horizontal-only view a delta of (2, 5) goes to the ancestors, while (5, 2) and the tie
    // (4, 4) stay here.
    _routeToParent = (!horizontal() && dx > dy) || (!vertical() && dx < dy);
    if (_routeToParent) {
        DoForParents<engine::IBeginDragHandler>(
            [&](engine::IBeginDragHandler& parent) { parent.OnBeginDrag(eventData); });
    } else {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollRectEx::OnDrag(engine::PointerEventData& eventData) {
    if (_routeToParent) {
        DoForParents<engine::IDragHandler>([&](engine::IDragHandler& parent) { parent.OnDrag(eventData); });
    } else {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& eventData) {
    if (_routeToParent) {
        DoForParents<engine::IEndDragHandler>([&](engine::IEndDragHandler& parent) { parent.OnEndDrag(eventData); });
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    // Cleared only after the end was delivered, because the branch above still needs the route.
    _routeToParent = false;
}

} // namespace Flumo
