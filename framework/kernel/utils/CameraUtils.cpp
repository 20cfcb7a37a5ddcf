/*
 * Answers size and visibility questions for 2D views in two separate ways. One group works on the
 * camera passed in; the other works on a position from the caller and an area size held in one
 * file-level variable. That size must be set with SetSize before the limit, bounds and on-camera
 * functions give a useful area, and every caller shares it.
 */
#include "framework/kernel/utils/CameraUtils.h"

#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Renderer.h"

namespace Kivo {

namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

engine::Vector2 sizeCamera;

// Registers ResetSize with the engine's runtime reset, so an area set earlier does not carry over
// past a reset.
const engine::RuntimeResetRegistrar kReset{[] { CameraUtils::ResetSize(); }};

} // namespace

float CameraUtils::WorldWidth(const engine::Camera& camera) {
    // The orthographic size is half the visible height: size 5 with aspect 0.5 gives a height of
    // 10 and a width of 5.
    return 2.0f * camera.orthographicSize() * camera.aspect();
}

float CameraUtils::WorldHeight(const engine::Camera& camera) { return 2.0f * camera.orthographicSize(); }

// A screen 540 pixels wide gives 0.5.
float CameraUtils::XScale() { return static_cast<float>(engine::Screen::width()) / kReferenceWidth; }

float CameraUtils::YScale() { return static_cast<float>(engine::Screen::height()) / kReferenceHeight; }

void CameraUtils::SetSize(engine::Vector2 size) { sizeCamera = size; }

engine::Vector2 CameraUtils::GetSize() { return sizeCamera; }

void CameraUtils::ResetSize() { sizeCamera = engine::Vector2(); }

float CameraUtils::GetLimitCamera(engine::Vector2 posCamera, LimitType limitType) {
    // The area is centred on the position, so each edge lies half a size away: x = 10 with width 4
    // gives limits 12 and 8.
    switch (limitType) {
    case LimitType::MaxLimitX: return posCamera.x + sizeCamera.x * 0.5f;
    case LimitType::MinLimitX: return posCamera.x - sizeCamera.x * 0.5f;
    case LimitType::MaxLimitY: return posCamera.y + sizeCamera.y * 0.5f;
    case LimitType::MinLimitY: return posCamera.y - sizeCamera.y * 0.5f;
    }
    // Reached only by a value outside the four enumerators.
    return 0.0f;
}

engine::Bounds CameraUtils::GetBounds(engine::Vector2 posCamera) {
    return engine::Bounds(engine::Vector3(posCamera.x, posCamera.y, 0.0f),
                          engine::Vector3(sizeCamera.x, sizeCamera.y, 0.0f));
}

bool CameraUtils::IsObjectVisibleOnCamera(engine::Vector2 posCamera, engine::Vector3 pos) {
    return GetBounds(posCamera).Contains(pos);
}

bool CameraUtils::IsObjectVisibleOnCamera(engine::Vector2 posCamera, engine::Bounds other) {
    other.center.z = 0.0f;
    const engine::Bounds area = GetBounds(posCamera);
    const engine::Vector3 lo = area.min();
    const engine::Vector3 hi = area.max();
    const engine::Vector3 otherLo = other.min();
    const engine::Vector3 otherHi = other.max();
    // Two boxes overlap when neither ends before the other starts on either axis. An area from -2
    // to 2 and a box from 2 to 4 touch at 2 and pass on x.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y;
}

engine::Vector3 CameraUtils::GUIPositionToWorldPosition(const engine::Camera& camera, engine::Vector2 guiPosition) {
    return camera.ScreenPointToRay(engine::Vector3(guiPosition.x, guiPosition.y, 0.0f)).origin;
}

engine::Vector3 CameraUtils::GUIDeltaToWorldDelta(const engine::Camera& camera, engine::Vector2 guiDelta) {
    // There is no immediate-mode GUI here, so a GUI point is already a screen point.
    const engine::Vector3 moved = camera.ScreenPointToRay(engine::Vector3(guiDelta.x, guiDelta.y, 0.0f)).origin;
    const engine::Vector3 origin = camera.ScreenPointToRay(engine::Vector3(0.0f, 0.0f, 0.0f)).origin;
    // Subtracting the point for screen (0, 0) removes the camera's own placement and leaves just
    // the displacement.
    return moved - origin;
}

bool CameraUtils::IsObjectVisible(const engine::Camera& camera, const engine::Renderer& renderer) {
    // Tests the whole bounding box, so an object whose centre is off screen can still count as
    // visible.
    return engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(camera),
                                                  renderer.bounds());
}

bool CameraUtils::IsPointVisible(const engine::Camera& camera, engine::Vector3 point) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(point);
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

bool CameraUtils::IsTargetVisible(const engine::Transform& go, const engine::Camera& camera) {
    const engine::Vector3 position = go.position();
    for (const engine::Plane& plane : engine::GeometryUtility::CalculateFrustumPlanes(camera)) {
        // The frustum planes face inwards, so a negative distance means outside. A point exactly
        // on a plane passes, and one failed plane is enough to reject.
        if (plane.GetDistanceToPoint(position) < 0.0f) return false;
    }
    return true;
}

engine::Rect CameraUtils::OrthographicVisibleRect(const engine::Camera& camera) {
    const float size = camera.orthographicSize();
    const float aspect = camera.aspect();
    const engine::Vector3 centre = camera.transform()->position();
    // The rectangle starts at its minimum corner: centre (0, 0), size 5 and aspect 2 give x -10, y
    // -5, width 20, height 10. The camera's rotation is not considered.
    return engine::Rect(centre.x - aspect * size, centre.y - size, 2.0f * aspect * size, 2.0f * size);
}

void CameraUtils::FocusOn2D(engine::Camera& camera, const engine::GameObject& target) {
    const engine::Vector3 focus = target.transform()->localPosition();
    engine::Transform* cameraTransform = camera.transform();
    // Keeping z preserves the camera's depth: a target at (3, 4) and a camera at z = -10 give (3,
    // 4, -10).
    cameraTransform->SetPosition(engine::Vector3(focus.x, focus.y, cameraTransform->position().z));
}

} // namespace Kivo
