#pragma once

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Conversions between screen points and rect transforms. A null camera
// stands for an overlay canvas: screen space is then the canvas's world
// space (pixels, z towards the viewer ignored).
class RectTransformUtility {
public:
    // The ray from the camera through the screen point; without a camera a ray
    // along +z through (x, y).
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where the screen point's ray meets the rect's plane, in world space;
    // nullopt when it runs parallel to the plane or the plane is behind it.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    // The same point in the rect's local space (origin at the pivot).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    // A world point's screen position (x, y); without a camera its (x, y).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The rect's bounding box on screen (pixels from the lower left), its
    // corners seen through the camera of its canvas: none for an overlay
    // canvas, else the canvas's world camera or the main one.
    static Rect ScreenRect(const RectTransform* rect);
    // True when the screen point falls inside the rect (padding: insets
    // left, bottom, right, top; negative values grow the area).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                             Vector4 padding);

    // Pixel snapping for pixel-perfect screen-space canvases.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform* elementTransform, const Canvas* canvas);
    static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);

    // The bounds of `child`'s subtree rects, in `root`'s local space.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
    static Bounds CalculateRelativeRectTransformBounds(const Transform* transform);
};

} // namespace engine
