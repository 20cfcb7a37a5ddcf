/*
 * Keeps one list of the enabled canvases and works out, by walking up the transform parents, which
 * canvas an object belongs to and whose mode, scale and sorting apply. FindCanvasFor carries the
 * root, order and batch queries, and their results are not stored, so they follow the hierarchy as
 * it stands. Enabling, disabling and changes of mode or override reach the UI components below
 * through NotifyHierarchy. UpdateCanvasRect fits a screen-space root to its area, called by the
 * setters for one canvas and by UpdateAllCanvasRects for the whole list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasLink.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An enabled canvas with the number it got on being enabled. Switching a canvas off and on gives
// it a new one, which puts it behind others of equal sorting order.
struct CanvasRecord {
    Ref<Canvas> canvas;
    uint64_t serial = 0;
};

struct CanvasState {
    std::vector<CanvasRecord> enabled;
    // Starts at 1 because SerialOf returns 0 for a canvas that is not listed.
    uint64_t nextSerial = 1;
    Event<> willRender;
};

// Built on first use, so static initialisers may reach it in whatever order they run.
CanvasState& State() {
    static CanvasState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { Canvas::Reset(); }};

void NotifySubtree(Transform* t, const Canvas* except) {
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroyed()) return;
    const auto& components = go->components();
    // A handler may add or remove components: those added are not visited, and the check against
    // the live size keeps the index inside a list that shrank.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(components[i].get());
        if (ui && ui != except && !ui->IsDestroyed()) ui->OnCanvasHierarchyChanged();
    }
    for (int i = 0; i < t->childCount(); ++i) NotifySubtree(t->GetChild(i), except);
}

uint64_t SerialOf(const Canvas* canvas) {
    for (const CanvasRecord& r : State().enabled)
        if (r.canvas.Get() == canvas) return r.serial;
    return 0;
}

// Scene renderers ask this floor whether a canvas draws them.
const bool kCanvasLink = [] {
    CanvasLink::SetFinder([](const Transform* transform) -> const Transform* {
        const Canvas* canvas = Canvas::FindCanvasFor(transform);
        return canvas ? canvas->transform() : nullptr;
    });
    return true;
}();

// Compares without tolerance, so even the smallest difference is written to the transform.
bool SamePosition(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

} // namespace

Canvas* Canvas::FindCanvasFor(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An object that is gone is stepped over, and the search goes on with the parent.
        if (!go || go->IsDestroyed()) continue;
        for (const auto& c : go->components()) {
            auto* canvas = dynamic_cast<Canvas*>(c.get());
            if (canvas && canvas->enabled() && !canvas->_disabling && !canvas->IsDestroyed()) return canvas;
        }
    }
    return nullptr;
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root && root != this ? root->_renderMode : _renderMode;
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (_renderMode == mode) return;
    _renderMode = mode;
    // Nested canvases report this mode as their own, so the whole subtree is told.
    NotifyHierarchy();
    UpdateCanvasRect();
}

void Canvas::SetSortingOrder(int order) {
    if (_sortingOrder == order) return;
    _sortingOrder = order;
    // The objects below keep their canvas, so only the drawing order has to be worked out again.
    GraphicRegistry::MarkOrderDirty();
}

void Canvas::SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

void Canvas::SetOverrideSorting(bool value) {
    if (_overrideSorting == value) return;
    _overrideSorting = value;
    NotifyHierarchy();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    UpdateCanvasRect();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UpdateCanvasRect();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root && root != this ? root->_scaleFactor : _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too. UpdateCanvasRect divides by the factor, so
    // zero must not get in.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Console::LogError("Canvas scale factor must be a positive number.", this);
        return;
    }
    if (_scaleFactor == factor) return;
    _scaleFactor = factor;
    UpdateCanvasRect();
}

bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    return !t || FindCanvasFor(t->parent()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    // Climbs from canvas to canvas up to the topmost enabled one. With none above, the result is
    // this canvas, so it is never null.
    const Canvas* root = this;
    const Transform* t = transform();
    for (Canvas* above = t ? FindCanvasFor(t->parent()) : nullptr; above;
         above = FindCanvasFor(above->transform()->parent()))
        root = above;
    return const_cast<Canvas*>(root);
}

// Climbs until a canvas overrides or is a root: a plain canvas of order 5 under an overriding one
// of order 2 sorts as 2.
int Canvas::effectiveSortingOrder() const {
    if (_overrideSorting || isRootCanvas()) return _sortingOrder;
    const Canvas* parentCanvas = FindCanvasFor(transform()->parent());
    return parentCanvas ? parentCanvas->effectiveSortingOrder() : _sortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->_worldCamera.Get();
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    // Camera mode without a camera falls through to the whole screen, as UpdateCanvasRect does.
    if (root->_renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* camera = root->_worldCamera.Get()) return camera->pixelRect();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

int Canvas::renderOrder() const {
    if (!isActiveAndEnabled()) return -1;
    const Canvas* root = rootCanvas();
    int order = 0;
    // Asked on every raycast of a held or hovering pointer: the list is kept.
    static thread_local std::vector<Canvas*> active;
    ActiveCanvases(active);
    // Counts the roots drawn before this canvas's root, so a nested canvas shares its root's
    // place: with roots at orders 0, 5 and 10, one under the middle root gets 1.
    for (Canvas* c : active) {
        if (!c->isRootCanvas()) continue;
        if (c == root) return order;
        ++order;
    }
    return -1;
}

void Canvas::UpdateCanvasRect() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Camera* camera = _worldCamera.Get();
    if (_renderMode == RenderMode::WorldSpace) return;

    const float factor = _scaleFactor;
    Vector3 centre;
    Quaternion rotation;
    float worldScale = factor;
    Vector2 pixels(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (_renderMode == RenderMode::ScreenSpaceCamera && camera) {
        const Rect view = camera->pixelRect();
        pixels = Vector2(view.width, view.height);
        const float distance = _planeDistance;
        // The height of the view at the plane: a perspective camera of 60 degrees at distance 100
        // sees about 115.5 units.
        const float worldHeight = camera->orthographic()
                                      ? 2.0f * camera->orthographicSize()
                                      : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        // World units per canvas unit. A view 10 units high over 1000 pixels with factor 2 gives
        // 0.02; the rect is then 500 high, and 500 times 0.02 fills the 10.
        worldScale = pixels.y > 0.0f ? worldHeight * factor / pixels.y : factor;
        const Transform* ct = camera->transform();
        centre = ct->position() + ct->forward() * distance;
        rotation = ct->rotation();
    } else {
        centre = Vector3(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
    }

    // Centred first, so that the position set below puts the middle of the rect at the centre.
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // The factor shrinks the rect and the scale brings it back: 1920 pixels with factor 2 make a
    // rect 960 wide, drawn at scale 2.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pixels.x / factor);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pixels.y / factor);
    const Transform* parent = rt->parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f, 1.0f, 1.0f);
    // The scale wanted is in world terms, so the parent's is divided out: 2 under a parent scaled
    // by 4 becomes 0.5. A parent axis of zero leaves the value undivided.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 localScale(divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                             divide(worldScale, parentScale.z));
    // Scale, rotation and position are written only when they differ, so a canvas that already
    // fits is not moved on each update.
    if (!SamePosition(rt->localScale(), localScale)) rt->SetLocalScale(localScale);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    if (!SamePosition(rt->position(), centre)) rt->SetPosition(centre);
}

void Canvas::UpdateAllCanvasRects() {
    // Walked by index over a fixed length: canvases enabled meanwhile wait for the next update.
    auto& enabled = State().enabled;
    const size_t count = enabled.size();
    for (size_t i = 0; i < count && i < enabled.size(); ++i)
        if (Canvas* c = enabled[i].canvas.Get()) c->UpdateCanvasRect();
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    // The records are in serial order (each enable appends a new serial), so
    // a stable sort by sorting order alone leaves ties in creation order.
    for (const CanvasRecord& r : State().enabled)
        if (Canvas* c = r.canvas.Get())
            if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable and in place, over a short list.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        const int order = moving->effectiveSortingOrder();
        std::size_t j = i;
        // Only a greater order is shifted, so equal ones keep their places: orders 1, 0, 1 become
        // 0, 1, 1 with the first 1 still ahead.
        for (; j > 0 && out[j - 1]->effectiveSortingOrder() > order; --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

Event<>& Canvas::willRenderCanvases() { return State().willRender; }

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    CanvasState& state = State();
    // A canvas already listed keeps its serial and is not added twice.
    if (SerialOf(this) == 0) state.enabled.push_back(CanvasRecord{Ref<Canvas>(this), state.nextSerial++});
    NotifyHierarchy();
    UpdateCanvasRect();
}

void Canvas::OnDisable() {
    // Entries whose canvas no longer exists go in the same pass.
    std::erase_if(State().enabled, [&](const CanvasRecord& r) { return !r.canvas || r.canvas.Get() == this; });
    // While this is set FindCanvasFor passes over this canvas, so the components told below
    // already find the one above it, or none.
    _disabling = true;
    NotifyHierarchy();
    _disabling = false;
    UIBehaviour::OnDisable();
}

void Canvas::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    // Under a new parent a nested canvas may have become a root that must fit the screen, and the
    // parent scale to divide out may differ.
    UpdateCanvasRect();
}

void Canvas::NotifyHierarchy() {
    GraphicRegistry::MarkOrderDirty();
    // Only this canvas is left out; other UI components on its own object are told.
    if (Transform* t = transform()) NotifySubtree(t, this);
}

void Canvas::AppendRendererBatches(DrawBatchList& out) const {
    // Climbs to the canvas whose sorting applies, a root or an overriding one, and takes both
    // layer and order from it.
    const Canvas* sorting = this;
    while (!sorting->isRootCanvas() && !sorting->overrideSorting()) sorting = FindCanvasFor(sorting->transform()->parent());
    DrawSortKey key;
    key.sortingLayerValue = SortingLayer::GetLayerValueFromName(sorting->sortingLayerName());
    key.sortingOrder = sorting->sortingOrder();
    std::vector<const Transform*> pending{transform()};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        GameObject* go = t->gameObject();
        // A nested enabled canvas ends this branch, children included, as they are its own to
        // draw. Under a disabled one the search still finds this canvas, so the walk goes on. If
        // this canvas is disabled itself, the first test fails and nothing is added.
        if (!go || !go->activeInHierarchy() || FindCanvasFor(t) != this) continue;
        for (const auto& component : go->components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(component.get());
            if (!renderer || !renderer->enabled()) continue;
            renderer->AppendKeyedBatches(out, key);
            // Renderers with equal sorting keep the order of the walk; those skipped use up no
            // number.
            ++key.creationOrder;
        }
        // Depth first, children in sibling order.
        for (int i = t->childCount() - 1; i >= 0; --i) pending.push_back(t->GetChild(i));
    }
}

void Canvas::Reset() {
    CanvasState& state = State();
    state.enabled.clear();
    // Numbering may start over only because the list was emptied with it; otherwise old and new
    // serials could clash.
    state.nextSerial = 1;
    state.willRender.Clear();
}

} // namespace engine
