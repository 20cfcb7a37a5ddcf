/*
 * Tracks the enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, which holds Ref handles, and its readers skip a handle
 * whose camera is gone. World and screen conversions meet in viewport space: HalfExtents supplies
 * the size of the view, pixelRect the camera's area of the screen. Nothing computed is cached, so
 * a change to the transform, the resolution or a setting shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"

ENGINE_ENUM(engine::CameraClearFlags, "CameraClearFlags", "engine",
            {{"Skybox", engine::CameraClearFlags::Skybox},
             {"SolidColor", engine::CameraClearFlags::SolidColor},
             {"Depth", engine::CameraClearFlags::Depth},
             {"Nothing", engine::CameraClearFlags::Nothing}});

namespace engine {

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

const RuntimeResetRegistrar kReset{[] { EnabledCameras().clear(); }};

// A depth of exactly zero would divide by zero in a perspective projection;
// a point in the camera's plane is treated as just in front of it.
float SafeDepth(float depth) {
    constexpr float kMinDepth = 1e-7f;
    // The sign is kept, so a point just behind the camera stays behind it: -5e-8 becomes -1e-7,
    // while 0 becomes 1e-7.
    if (std::fabs(depth) >= kMinDepth) return depth;
    return depth < 0.0f ? -kMinDepth : kMinDepth;
}

} // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.Get();
        if (camera && camera->gameObject() && camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    AllCameras(cameras);
    return cameras;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Ref<Camera>& ref : EnabledCameras())
        if (Camera* camera = ref.Get()) out.push_back(camera);
}

// Counts through the filtered list, because the stored one may still hold handles of cameras that
// are gone.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    const Ref<Camera> self(this);
    // The search keeps one entry per camera even if this runs twice. A camera disabled and enabled
    // again goes to the end, which can change what main() returns.
    if (std::find(cameras.begin(), cameras.end(), self) == cameras.end()) cameras.push_back(self);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    const Ref<Camera> self(this);
    // Handles whose camera is gone are dropped in the same pass, so they do not pile up.
    std::erase_if(cameras, [&](const Ref<Camera>& ref) { return ref == self || !ref; });
}

float Camera::aspect() const {
    if (_aspectSet) return _aspect;
    const Rect pixels = pixelRect();
    // An empty rectangle has no ratio, and 1 avoids dividing by zero. The full default screen
    // gives 1080 / 1920 = 0.5625.
    if (pixels.height <= 0.0f) return 1.0f;
    return pixels.width / pixels.height;
}

void Camera::SetAspect(float value) {
    _aspect = value;
    _aspectSet = true;
}

Rect Camera::pixelRect() const {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    // The normalised rectangle is clipped to the screen.
    const float xMin = Mathf::Clamp01(_rect.xMin());
    const float yMin = Mathf::Clamp01(_rect.yMin());
    const float xMax = Mathf::Clamp01(_rect.xMax());
    const float yMax = Mathf::Clamp01(_rect.yMax());
    // With xMin -0.5 and xMax 0.5 on a screen 1080 wide, the edges clamp to 0 and 0.5, giving a
    // width of 540. The Max turns a reversed rectangle into an empty one instead of a negative
    // size.
    return Rect(xMin * screenWidth, yMin * screenHeight, Mathf::Max(0.0f, xMax - xMin) * screenWidth,
                Mathf::Max(0.0f, yMax - yMin) * screenHeight);
}

// The rectangle is stored normalised, so its pixel size follows later resolution changes: 540
// pixels of 1080 are kept as 0.5 and become 360 on a width of 720. Screen refuses sides of zero,
// so neither division meets one. Parts outside the screen are stored too and clipped only by
// pixelRect.
void Camera::SetPixelRect(Rect pixels) {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    _rect = Rect(pixels.x / screenWidth, pixels.y / screenHeight, pixels.width / screenWidth,
                 pixels.height / screenHeight);
}

// Rounds to the nearest pixel; a plain cast would turn 539.99 into 539.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Matrix4x4 Camera::projectionMatrix() const {
    if (_orthographic) {
        const float halfHeight = _orthographicSize;
        // A size of 5 at aspect 0.5625 gives a half width of 2.8125.
        const float halfWidth = halfHeight * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _nearClipPlane, _farClipPlane);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect(), _nearClipPlane, _farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The camera's frame without its scale, then z flipped: view space looks
    // down -z the way the clip-space projections expect.
    const Transform* t = transform();
    const Matrix4x4 placement = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) : Matrix4x4::identity;
    // A point 10 units ahead has z = 10 after the inverse placement and -10 after the flip.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * placement.inverse();
}

// Being a plain inverse, it also undoes the z flip: it expects view-space points with -z ahead,
// whereas LocalToWorld takes +z ahead.
Matrix4x4 Camera::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Vector3 Camera::WorldToLocal(Vector3 world) const {
    const Transform* t = transform();
    if (!t) return world;
    // The translation comes off before the rotation, the reverse of LocalToWorld. Scale is left
    // out here as in worldToCameraMatrix, so both agree on distances.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::LocalToWorld(Vector3 local) const {
    const Transform* t = transform();
    if (!t) return local;
    return t->position() + t->rotation() * local;
}

Vector2 Camera::HalfExtents() const {
    if (_orthographic) return Vector2(_orthographicSize * aspect(), _orthographicSize);
    // A 60 degree field of view gives tan(30 degrees), about 0.577; at aspect 0.5625 the half
    // width is about 0.325.
    const float halfHeight = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    return Vector2(halfHeight * aspect(), halfHeight);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = WorldToLocal(world);
    Vector2 half = HalfExtents();
    if (!_orthographic) {
        const float depth = SafeDepth(local.z);
        // The perspective view widens with distance: at 60 degrees and depth 10 the half height is
        // about 5.77, so a local y of 5.77 lands on the top edge, viewport 1. Behind the camera
        // the depth is negative and x and y come out mirrored about the centre, so a caller must
        // check the sign of z.
        half = half * depth;
    }
    const float ndcX = half.x != 0.0f ? local.x / half.x : 0.0f;
    const float ndcY = half.y != 0.0f ? local.y / half.y : 0.0f;
    // z is the true depth, not the one adjusted by SafeDepth.
    return Vector3((ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtents();
    // With a z of 0 the perspective extents shrink to nothing, so every viewport x and y gives the
    // camera's own position.
    if (!_orthographic) half = half * viewport.z;
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    return LocalToWorld(Vector3(ndcX * half.x, ndcY * half.y, viewport.z));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    // For a camera on the right half of a 1080 wide screen, x = 810 gives (810 - 540) / 540 = 0.5.
    // An empty rectangle gives 0 instead of dividing by zero.
    const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return Vector3(x, y, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = pixelRect();
    return Vector3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The z passed in is ignored; the near plane distance takes its place.
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, _nearClipPlane));
    const Transform* t = transform();
    // Orthographic rays are parallel, so only the origin depends on the point. A camera without a
    // transform also leaves here, which is why t can be used unchecked below.
    if (_orthographic || !t) return Ray(origin, t ? t->forward() : Vector3::forward);
    Vector3 direction = origin - t->position();
    // A zero near plane puts the origin on the camera: aim through a point
    // one unit further instead.
    if (direction.sqrMagnitude() < 1e-12f)
        direction = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1.0f)) - t->position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace engine
