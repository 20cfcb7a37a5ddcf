#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Renderer;
class Transform;
} // namespace engine

namespace Kivo {

// Camera helpers for 2D scenes: world extents, the scale against the
// 1080 x 1920 reference screen, visibility tests, and a camera area the
// caller registers (SetSize) on which the limit, bounds and on-camera tests
// work, never a real camera.
class CameraUtils : public engine::Behaviour {
    ENGINE_OBJECT(CameraUtils, engine::Behaviour, "Kivo", 0)

public:
    enum class LimitType : int { MaxLimitX = 0, MinLimitX = 1, MaxLimitY = 2, MinLimitY = 3 };

    CameraUtils() = default;
    CameraUtils(const CameraUtils& other) = default;

    static float WorldWidth(const engine::Camera& camera);
    static float WorldHeight(const engine::Camera& camera);
    // Screen pixels over the reference resolution, each axis on its own.
    static float XScale();
    static float YScale();

    // The registered camera area, (0, 0) until set.
    static void SetSize(engine::Vector2 size);
    static engine::Vector2 GetSize();
    static float GetLimitCamera(engine::Vector2 posCamera, LimitType limitType);
    // The area as a flat box centred at (posCamera, 0).
    static engine::Bounds GetBounds(engine::Vector2 posCamera);
    // Inside the area, edges included; the box is flat, so only z = 0 passes.
    static bool IsObjectVisibleOnCamera(engine::Vector2 posCamera, engine::Vector3 pos);
    // Overlaps the area in x and y (touching counts), after moving the box to z = 0.
    static bool IsObjectVisibleOnCamera(engine::Vector2 posCamera, engine::Bounds other);

    // The point under a GUI position on the near clipping plane.
    static engine::Vector3 GUIPositionToWorldPosition(const engine::Camera& camera, engine::Vector2 guiPosition);
    static engine::Vector3 GUIDeltaToWorldDelta(const engine::Camera& camera, engine::Vector2 guiDelta);

    // The renderer's world box inside or across the camera's frustum.
    static bool IsObjectVisible(const engine::Camera& camera, const engine::Renderer& renderer);
    // The point's viewport x and y within 0..1; depth is not tested.
    static bool IsPointVisible(const engine::Camera& camera, engine::Vector3 point);
    // The transform's position on the inner side of all six frustum planes.
    static bool IsTargetVisible(const engine::Transform& go, const engine::Camera& camera);
    static engine::Rect OrthographicVisibleRect(const engine::Camera& camera);
    // Moves the camera over the target's local x and y, keeping its own z.
    static void FocusOn2D(engine::Camera& camera, const engine::GameObject& target);

    static void ResetSize();
};

} // namespace Kivo
