#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A graphic that the masks above it cut: RectMask2D rects clip it (clipRect,
// in world space, the intersection of every enabled rect mask above), and
// stencil masks (Mask) limit it to their graphic's shape when drawn.
class MaskableGraphic : public Graphic {
    ENGINE_OBJECT(MaskableGraphic, Graphic, "engine", 0)

public:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic& other) = default;

    // False: masks above do not apply.
    bool maskable() const { return _maskable; }
    void SetMaskable(bool value);

    // The world-space rect that clips this graphic; nullopt when nothing clips it.
    std::optional<Rect> clipRect() const;
    // True when a clip rect exists and the graphic's world rect lies wholly outside it.
    bool isCulled() const;
    // The same for a clip rect the caller already knows (a drawer walking down
    // the hierarchy carries it along).
    bool IsCulledBy(const std::optional<Rect>& clip) const;
    // How many enabled stencil masks lie above (and on) this graphic.
    int stencilDepth() const;

protected:
    bool _maskable = true;
};

} // namespace engine
