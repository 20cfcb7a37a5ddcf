#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Transient.h"
#include "engine/ui/controls/ScrollRect.h"

namespace Flumo {

// A scroll view that hands the drags it cannot scroll to its ancestors: a
// mostly vertical drag on a horizontal-only view (or the reverse) goes to
// the enclosing scroll views, so nested lists keep working both ways.
class ScrollRectEx : public engine::ScrollRect {
    ENGINE_OBJECT(ScrollRectEx, engine::ScrollRect, "Flumo", 0)

public:
    ScrollRectEx() = default;
    ScrollRectEx(const ScrollRectEx& other) = default;

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The current drag belongs to the ancestors.
    bool routeToParent() const { return _routeToParent.get(); }

private:
    // Calls `action` for every component of each ancestor, from the parent up
    // to the root, that implements T.
    template <class T>
    void DoForParents(const std::function<void(T&)>& action) {
        for (engine::Transform* parent = transform()->parent(); parent; parent = parent->parent()) {
            for (T* handler : parent->gameObject()->GetComponents<T>()) action(*handler);
        }
    }

    engine::Transient<bool> _routeToParent;
};

} // namespace Flumo
