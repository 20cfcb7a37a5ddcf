/*
 * Works out how the masks above a graphic affect it, as a clip rect and as a stencil depth. Both
 * are found by walking up the parents on each call and are not stored here, so a changed hierarchy
 * shows at the next call.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Axis-aligned bounds of the world corners. A unit square turned by 45 degrees gives a box about
// 1.41 wide, so a rotated graphic may count as overlapping when only its box does.
Rect WorldRectOf(const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = Mathf::Min(xMin, c.x);
        xMax = Mathf::Max(xMax, c.x);
        yMin = Mathf::Min(yMin, c.y);
        yMax = Mathf::Max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

} // namespace

void MaskableGraphic::SetMaskable(bool value) {
    if (_maskable == value) return;
    _maskable = value;
    SetMaterialDirty();
}

std::optional<Rect> MaskableGraphic::clipRect() const {
    if (!_maskable) return std::nullopt;
    return RectMask2D::ClipAbove(*transform());
}

bool MaskableGraphic::isCulled() const { return IsCulledBy(clipRect()); }

bool MaskableGraphic::IsCulledBy(const std::optional<Rect>& clip) const {
    if (!clip) return false;
    // Masks that do not overlap intersect to a negative size, which hides the graphic entirely.
    if (clip->width <= 0.0f || clip->height <= 0.0f) return true;
    const Rect own = WorldRectOf(rectTransform());
    // The comparisons are inclusive, so a graphic that just touches the clip edge is not culled.
    return !(own.xMax() >= clip->xMin() && own.xMin() <= clip->xMax() && own.yMax() >= clip->yMin() &&
             own.yMin() <= clip->yMax());
}

int MaskableGraphic::stencilDepth() const {
    if (!_maskable) return 0;
    int depth = 0;
    for (const Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go || go->IsDestroyed()) continue;
        for (const auto& c : go->components())
            if (auto* mask = dynamic_cast<Mask*>(c.get()); mask && mask->MaskEnabled()) ++depth;
    }
    return depth;
}

} // namespace engine
