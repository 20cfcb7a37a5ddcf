#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}

namespace Kivo {

// Position conversions between world space, screen space and the UI canvas,
// and pointer-over-UI tests. "Overlay" below means the root canvas (reached
// through the UI module) is in screen-space overlay mode; any other mode
// counts as camera mode. Without a UI module or canvas, overlay is assumed.
class CanvasUtils {
public:
    // Whether the current event system reports the pointer over a UI object,
    // or a raycast of every UI raycaster at the mouse position hits anything.
    static bool IsPointerOverUI();
    // The raycast alone.
    static bool IsPointerOverUIObject();

    // The target's position as a world point of the UI: camera mode through
    // camUI's projection (at camUI's distance); overlay as the world point in
    // the target's rectangle of its (x, y) seen by the canvas's camera
    // (zero when that fails).
    static engine::Vector3 FlexPosition(engine::Transform* pointTarget, engine::Camera* camUI);
    // A world object's position as a point of the UI camera's space: camera
    // mode through the main camera's screen point (zero, with a warning, for
    // a target behind it); overlay as the world point in the target's
    // rectangle of its (x, y) seen by uiCamera.
    static engine::Vector3 ConvertToUICameraSpace(engine::Transform* pointTarget, engine::Camera* mainCamera,
                                                  engine::Camera* uiCamera);
    // The anchored position, relative to the canvas's pivot, of a world
    // position seen by the camera.
    static engine::Vector2 WorldToCanvasPosition(engine::RectTransform* canvas, engine::Camera* camera,
                                                 engine::Vector3 position);
    // The transform's viewport point remapped onto the canvas, in the local
    // space of the transform's parent (or of the transform without one).
    static engine::Vector3 WorldToCanvasPosition(engine::RectTransform* canvas, engine::Camera* camera,
                                                 engine::Transform* transform);
    // The position of one rect transform in the local space of another, both
    // seen without a camera.
    static engine::Vector2 SwitchToRectTransform(engine::RectTransform* from, engine::RectTransform* to);
    // The world camera of the canvas above the transform; null for an overlay
    // canvas or when there is no canvas.
    static engine::Camera* GetCanvasCamera(engine::Transform* canvasChild);
    // The first canvas on the transform or one of its parents; null when none.
    static engine::Canvas* GetCanvas(engine::Transform* transform);
};

} // namespace Kivo
