/*
 * Clips by rectangle: localClipRect insets the object's rect, worldClipRect turns that into
 * world-space bounds, and ClipAbove intersects those bounds up the parent chain. Raycasts take
 * another path, testing the screen point against this object's rect and padding alone. Enabling,
 * disabling and setting the padding mark the graphics below dirty.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void RectMask2D::SetPadding(Vector4 padding) {
    _padding = padding;
    MarkGraphicsBelowDirty();
}

Rect RectMask2D::localClipRect() const {
    const Rect r = rectTransform()->rect();
    // A rect from 0 to 100 across, with padding x 10 and z 20, clips from 10 to 80.
    return Rect::MinMaxRect(r.xMin() + _padding.x, r.yMin() + _padding.y, r.xMax() - _padding.z,
                            r.yMax() - _padding.w);
}

Rect RectMask2D::worldClipRect() const {
    const Rect local = localClipRect();
    const RectTransform* rt = rectTransform();
    // All four corners are needed, because under rotation any of them may hold an extreme. The
    // bounds then cover more than the rotated area itself.
    const Vector3 corners[4] = {
        rt->TransformPoint(Vector3(local.xMin(), local.yMin(), 0.0f)),
        rt->TransformPoint(Vector3(local.xMin(), local.yMax(), 0.0f)),
        rt->TransformPoint(Vector3(local.xMax(), local.yMax(), 0.0f)),
        rt->TransformPoint(Vector3(local.xMax(), local.yMin(), 0.0f)),
    };
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = Mathf::Min(xMin, c.x);
        xMax = Mathf::Max(xMax, c.x);
        yMin = Mathf::Min(yMin, c.y);
        yMax = Mathf::Max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

std::optional<Rect> RectMask2D::ClipAbove(const Transform& node) {
    std::optional<Rect> clip;
    for (const Transform* t = &node; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Such a node adds no clip, but the walk goes on to its parents.
        if (!go || go->IsDestroyed()) continue;
        for (const auto& c : go->components()) {
            auto* mask = dynamic_cast<RectMask2D*>(c.get());
            if (!mask || !mask->isActiveAndEnabled()) continue;
            const Rect r = mask->worldClipRect();
            // The first mask found sets the rect; until then nullopt means unclipped, which
            // differs from an empty clip.
            if (!clip) {
                clip = r;
            } else {
                // Spans 0 to 10 and 20 to 30 give a minimum of 20 and a maximum of 10. Further
                // masks can only raise the minimum or lower the maximum, so an empty result stays
                // empty.
                clip = Rect::MinMaxRect(Mathf::Max(clip->xMin(), r.xMin()), Mathf::Max(clip->yMin(), r.yMin()),
                                        Mathf::Min(clip->xMax(), r.xMax()), Mathf::Min(clip->yMax(), r.yMax()));
            }
        }
    }
    return clip;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, _padding);
}

void RectMask2D::MarkGraphicsBelowDirty() {
    GameObject* go = gameObject();
    if (!go) return;
    for (Graphic* g : go->GetComponentsInChildren<Graphic>()) g->SetMaterialDirty();
}

void RectMask2D::OnEnable() {
    UIBehaviour::OnEnable();
    MarkGraphicsBelowDirty();
}

void RectMask2D::OnDisable() {
    MarkGraphicsBelowDirty();
    UIBehaviour::OnDisable();
}

} // namespace engine
