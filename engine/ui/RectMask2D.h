#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Transform;

// Clips the maskable graphics below it to its rect (less the padding) and
// makes raycasts outside that area miss them.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_OBJECT(RectMask2D, UIBehaviour, "engine", 0)

public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;

    // Insets left, bottom, right, top.
    Vector4 padding() const { return _padding; }
    void SetPadding(Vector4 padding);
    // Fade width at the edges in pixels (for drawers).
    Vector2 softness() const { return _softness; }
    void SetSoftness(Vector2 softness) { _softness = softness; }

    // The clipping area in local space, and as a world-space axis-aligned rect.
    Rect localClipRect() const;
    Rect worldClipRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    // What clips whatever sits on `node`: the world clip rects of the enabled
    // rect masks on it and above it, intersected; nullopt when none.
    static std::optional<Rect> ClipAbove(const Transform& node);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkGraphicsBelowDirty();

    Vector4 _padding = Vector4::zero;
    Vector2 _softness{0.0f, 0.0f};
};

} // namespace engine
