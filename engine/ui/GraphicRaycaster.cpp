#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>

#include "engine/base/RuntimeReset.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycastPass.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"

ENGINE_ENUM(engine::GraphicRaycaster::BlockingObjects, "BlockingObjects", "engine",
            {{"None", engine::GraphicRaycaster::BlockingObjects::None},
             {"TwoD", engine::GraphicRaycaster::BlockingObjects::TwoD},
             {"ThreeD", engine::GraphicRaycaster::BlockingObjects::ThreeD},
             {"All", engine::GraphicRaycaster::BlockingObjects::All}});

namespace engine {

namespace {

struct KnownRotation {
    bool known = false;
    Quaternion rotation;
};

PerTransformMemo<KnownRotation>& RotationMemo() {
    static PerTransformMemo<KnownRotation> memo;
    return memo;
}

const RuntimeResetRegistrar kReset{[] { RotationMemo().Clear(); }};

// The world rotation of `t`, the parent's world rotation times the local one
// exactly as the transform works it out, each ancestor's worked out once per
// pass: the hits of a deep stack share their ancestors.
Quaternion WorldRotation(const Transform* t, std::uint64_t pass) {
    if (const KnownRotation& memo = RotationMemo().At(t, pass); memo.known) return memo.rotation;
    const Transform* parent = t->parent();
    const Quaternion rotation = parent ? WorldRotation(parent, pass) * t->localRotation() : t->localRotation();
    KnownRotation& memo = RotationMemo().At(t, pass);
    memo.known = true;
    memo.rotation = rotation;
    return rotation;
}

} // namespace

GraphicRaycaster::GraphicRaycaster(const GraphicRaycaster& other)
    : BaseRaycaster(other),
      _ignoreReversedGraphics(other._ignoreReversedGraphics),
      _blockingObjects(other._blockingObjects),
      _blockingMask(other._blockingMask) {}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* own = canvas();
    if (!own) return nullptr;
    const RenderMode mode = own->renderMode();
    if (mode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = own->worldCamera()) return camera;
    // A camera canvas without a camera is drawn as an overlay; a world canvas
    // without one is seen through the main camera.
    return mode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* own = canvas();
    if (own && own->renderMode() == RenderMode::ScreenSpaceOverlay) return own->effectiveSortingOrder();
    return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* own = canvas();
    if (own && own->renderMode() == RenderMode::ScreenSpaceOverlay) {
        const Canvas* root = own->rootCanvas();
        return root ? root->renderOrder() : own->renderOrder();
    }
    return INT_MIN;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own) return;
    const std::vector<Graphic*>& graphics = GraphicRegistry::GetGraphicsForCanvas(own);
    if (graphics.empty()) return;

    Camera* camera = eventCamera();
    const Vector2 position = eventData.position;

    // A camera only sees its own part of the screen.
    if (camera) {
        const Vector3 viewport = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0.0f));
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return;
    }

    // Walks up the hierarchy are shared by the graphics of this raycast.
    const GraphicRaycastPass pass(position, camera);

    std::vector<Hit>& hits = _hits.get();
    hits.clear();
    for (Graphic* graphic : graphics) {
        if (!graphic->raycastTarget() || !graphic->IsActive()) continue;
        // Beyond the far plane the camera does not draw it.
        if (camera && camera->WorldToScreenPoint(graphic->transform()->position()).z > camera->farClipPlane())
            continue;
        if (!graphic->Raycast(position, camera)) continue;
        // The draw position within the root canvas, so that hits of nested
        // canvases compare with this one's.
        hits.push_back(Hit{GraphicRegistry::DepthOf(graphic), static_cast<std::uint32_t>(hits.size()), graphic});
    }
    // Deepest first, hits of equal depth in the canvas's order: a stable
    // order from an in-place sort (std::stable_sort takes a heap buffer).
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.place < b.place;
    });

    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f)) : Ray();
    const Vector3 cameraForward = camera ? camera->transform()->forward() : Vector3::forward;
    const int sortingOrder = own->effectiveSortingOrder();
    const bool overlay = own->renderMode() == RenderMode::ScreenSpaceOverlay || !camera;

    for (const Hit& hit : hits) {
        const int depth = hit.depth;
        Graphic* graphic = hit.graphic;
        GameObject* go = graphic->gameObject();
        const Transform* t = go->transform();
        const Vector3 graphicForward = WorldRotation(t, pass.id()) * Vector3::forward;
        // A graphic turned away from the viewer is seen from its back.
        if (_ignoreReversedGraphics && Vector3::Dot(cameraForward, graphicForward) <= 0.0f) continue;

        float distance = 0.0f;
        Vector3 worldPosition(position.x, position.y, t->position().z);
        if (!overlay) {
            const float along = Vector3::Dot(graphicForward, ray.direction);
            if (Mathf::Approximately(along, 0.0f)) continue;
            distance = Vector3::Dot(graphicForward, t->position() - ray.origin) / along;
            if (distance < 0.0f) continue;  // behind the camera
            worldPosition = ray.GetPoint(distance);
        }

        RaycastResult result;
        result.gameObject = Ref<GameObject>(go);
        result.module = Ref<BaseRaycaster>(this);
        result.distance = distance;
        result.index = static_cast<float>(results.size());
        result.depth = depth;
        result.sortingLayer = 0;
        result.sortingOrder = sortingOrder;
        result.screenPosition = position;
        result.worldPosition = worldPosition;
        result.worldNormal = -graphicForward;
        results.push_back(result);
    }
    hits.clear();
}

} // namespace engine
