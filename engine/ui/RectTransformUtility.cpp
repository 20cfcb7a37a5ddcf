/*
 * Maps points between screen, world and rect-local space, and measures rects in each. Screen
 * points become a ray, the ray is cut with the rect's plane, and the hit is taken into local space
 * for the containment test or the caller. Pixel snapping makes the round trip: local to screen,
 * rounding, and back through the same ray. The subtree bounds use matrices alone and no camera.
 * Nothing is stored between calls, so results reflect the transforms as they are at the time.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    Ray ray;
    // The ray runs along z, so the x and y of any hit equal the screen point whatever depth the
    // plane has there.
    ray.origin = Vector3(screenPoint.x, screenPoint.y, -100.0f);
    ray.direction = Vector3::forward;
    return ray;
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    if (!rect) return std::nullopt;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect->rotation() * Vector3::back, rect->position());
    const float along = Vector3::Dot(ray.direction, plane.normal);
    // The rect is seen edge-on: the ray has no single meeting point with its plane, and the
    // division below would blow up.
    if (std::fabs(along) < 1e-7f) return std::nullopt;
    // Solves dot(normal, origin + t * direction) + distance = 0 for t. From z = -100 along +z to a
    // plane at z = 0 with normal -z: (-100 - 0) / -1 = 100. Flipping the normal would change both
    // signs and give the same t.
    const float enter = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / along;
    // Overlay rays start at a fixed depth; any plane along the ray counts there.
    if (camera && enter < 0.0f) return std::nullopt;
    return ray.GetPoint(enter);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const Vector3 local = rect->InverseTransformPoint(*world);
    // The hit lies in the rect's own plane, so the local z is zero but for rounding and can be
    // dropped.
    return Vector2(local.x, local.y);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect) {
    if (!rect) return Rect::zero;
    const Canvas* canvas = rect->GetComponentInParent<Canvas>(true);
    const Camera* camera = nullptr;
    // A rect without a canvas is treated like one on an overlay canvas. If neither a world camera
    // nor a main camera exists, the camera stays null and world x and y are used.
    if (canvas && canvas->renderMode() != RenderMode::ScreenSpaceOverlay)
        camera = canvas->worldCamera() ? canvas->worldCamera() : Camera::main();
    // The box starts inside out, so the first corner replaces both ends. For a turned rect the
    // result is the enclosing box, which is larger than the rect.
    Vector2 lo(INFINITY, INFINITY);
    Vector2 hi(-INFINITY, -INFINITY);
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const Vector2 p = WorldToScreenPoint(camera, corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    return RectangleContainsScreenPoint(rect, screenPoint, camera, Vector4::zero);
}

namespace {

// A cheap answer for the common case of a screen-space overlay rect that is
// not turned: true when the point certainly lies outside the padded rect.
// The overlay ray runs straight along z, so with a world-to-local matrix
// that keeps x and y apart (no rotation about z, no turn out of the screen
// plane, no projection) the local point is the screen point scaled and
// moved. A margin well above rounding keeps every doubtful point for the
// exact test; only a sure miss is answered here.
bool SurelyMissesOverlayRect(const Matrix4x4& worldToLocal, Vector2 screenPoint, float xMin, float yMin, float xMax,
                             float yMax) {
    const Matrix4x4& m = worldToLocal;
    // m02 and m12 must be zero so that the hit's depth cannot affect local x and y; the last row
    // rules out a perspective divide. The third row only feeds local z and is not tested.
    if (m.m01 != 0.0f || m.m02 != 0.0f || m.m10 != 0.0f || m.m12 != 0.0f || m.m30 != 0.0f || m.m31 != 0.0f ||
        m.m32 != 0.0f || m.m33 != 1.0f)
        return false;
    // For a rect at x = 100 with scale 2, m00 is 0.5 and m03 is -50, so a screen x of 300 becomes
    // local 100.
    const float x = m.m00 * screenPoint.x + m.m03;
    const float y = m.m11 * screenPoint.y + m.m13;
    const auto outside = [](float v, float lo, float hi) {
        // For a range of -50 to 50 and v = 51 the margin is about 0.015, so 51 is a sure miss,
        // while 50.01 goes on to the exact test. A NaN fails both comparisons and goes on as well.
        const float margin = 1e-4f * (std::fabs(lo) + std::fabs(hi) + std::fabs(v)) + 1e-4f;
        return v < lo - margin || v > hi + margin;
    };
    return outside(x, xMin, xMax) || outside(y, yMin, yMax);
}

} // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera, Vector4 padding) {
    if (!rect) return false;
    const Rect r = rect->rect();
    // Insets that cross leave nothing inside: on a rect from -50 to 50, 60 on the left and on the
    // right give xMin 10 and xMax -10, which no point satisfies.
    const float xMin = r.xMin() + padding.x;
    const float yMin = r.yMin() + padding.y;
    const float xMax = r.xMax() - padding.z;
    const float yMax = r.yMax() - padding.w;
    // Fetched once, for both the quick rejection and the exact test.
    const Matrix4x4 worldToLocal = rect->worldToLocalMatrix();
    // A raycast asks every graphic of a canvas: most are missed, and cheaply.
    if (!camera && SurelyMissesOverlayRect(worldToLocal, screenPoint, xMin, yMin, xMax, yMax)) return false;
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return false;
    const Vector3 local = worldToLocal.MultiplyPoint(*world);
    // Edges count as inside on both sides, so adjacent rects leave no gap.
    return local.x >= xMin && local.x <= xMax && local.y >= yMin && local.y <= yMax;
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform* elementTransform,
                                               const Canvas* canvas) {
    if (!elementTransform || !canvas) return point;
    const Camera* camera = canvas->eventCamera();
    const Vector3 world = elementTransform->TransformPoint(Vector3(point.x, point.y, 0.0f));
    const Vector2 screen = WorldToScreenPoint(camera, world);
    // On an overlay canvas, with an unscaled element at x = 10.3, the local point 5.4 lies at 15.7
    // on screen, snaps to 16 and comes back as 5.7. Halves round away from zero.
    const Vector2 snapped(std::round(screen.x), std::round(screen.y));
    const auto* rect = dynamic_cast<const RectTransform*>(elementTransform);
    // The way back needs a rect's plane, so the point of a plain transform is returned unchanged.
    if (!rect) return point;
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, snapped, camera);
    return local ? *local : point;
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas* canvas) {
    if (!rect) return Rect::zero;
    const Rect r = rect->rect();
    if (!canvas) return r;
    // The two corners snap independently, so the size can change: on an unscaled overlay element
    // at 0, a span of 0.4 to 10.6 becomes 0 to 11. The minimum and maximum below restore the order
    // when a turned or mirrored element swaps the corners.
    const Vector2 lo = PixelAdjustPoint(r.min(), rect, canvas);
    const Vector2 hi = PixelAdjustPoint(r.max(), rect, canvas);
    return Rect::MinMaxRect(std::fmin(lo.x, hi.x), std::fmin(lo.y, hi.y), std::fmax(lo.x, hi.x),
                            std::fmax(lo.y, hi.y));
}

namespace {

// Inactive children (and everything below them) do not count.
void Encapsulate(const Transform* t, const Matrix4x4& toRoot, Vector3& lo, Vector3& hi, bool& any, bool isStart) {
    // The start transform is exempt, so bounds asked for an inactive object still include its own
    // rect.
    if (!isStart && t->gameObject() && !t->gameObject()->activeSelf()) return;
    // A plain transform adds no corners itself, but its children are still visited.
    if (const auto* rect = dynamic_cast<const RectTransform*>(t)) {
        const Matrix4x4 m = toRoot * rect->localToWorldMatrix();
        for (const Vector3& corner : rect->GetLocalCorners()) {
            const Vector3 p = m.MultiplyPoint3x4(corner);
            // The first corner sets both ends, because the caller passes lo and hi without a
            // meaningful value.
            if (!any) {
                lo = hi = p;
                any = true;
            } else {
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
        }
    }
    for (int i = 0; i < t->childCount(); ++i) Encapsulate(t->GetChild(i), toRoot, lo, hi, any, false);
}

} // namespace

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return Bounds(Vector3::zero, Vector3::zero);
    const Matrix4x4 toRoot = root->worldToLocalMatrix();
    Vector3 lo, hi;
    bool any = false;
    Encapsulate(child, toRoot, lo, hi, any, true);
    // With no rect in the subtree lo and hi were never set, so they must not be read.
    if (!any) return Bounds(Vector3::zero, Vector3::zero);
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* transform) {
    return CalculateRelativeRectTransformBounds(transform, transform);
}

} // namespace engine
