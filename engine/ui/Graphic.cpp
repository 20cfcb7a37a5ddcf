#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ComponentRolesCache.h"
#include "engine/ui/GraphicRaycastPass.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

struct CrossFade {
    Ref<Graphic> graphic;
    Color start;
    Color target;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = false;
};

std::vector<CrossFade>& Fades() {
    static std::vector<CrossFade> fades;
    return fades;
}

// One scratch helper reused by every rebuild (the UI runs on the main thread);
// a rebuild nested in another one gets its own.
VertexHelper& SharedHelper() {
    static VertexHelper helper;
    return helper;
}
int g_helperDepth = 0;

const RuntimeResetRegistrar kReset{[] {
    Graphic::ResetCrossFades();
    SharedHelper().Clear();
    g_helperDepth = 0;
}};

} // namespace

Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      ICanvasElement(other),
      _color(other._color),
      _raycastTarget(other._raycastTarget),
      _raycastPadding(other._raycastPadding),
      _material(other._material),
      _rendererColor(other._rendererColor),
      _mesh(other._mesh) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color value) {
    if (_color.r == value.r && _color.g == value.g && _color.b == value.b && _color.a == value.a)
        return;
    _color = value;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool value) { _raycastTarget = value; }

std::shared_ptr<Material> Graphic::material() const { return _material ? _material : defaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (_material == material) return;
    _material = std::move(material);
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::defaultMaterial() const { return Material::DefaultUI(); }

std::shared_ptr<Material> Graphic::materialForRendering() const { return material(); }

std::shared_ptr<Texture2D> Graphic::mainTexture() const {
    std::shared_ptr<Material> m = material();
    std::shared_ptr<Texture2D> texture = m ? m->mainTexture() : nullptr;
    return texture ? texture : Texture2D::WhiteTexture();
}

Canvas* Graphic::canvas() const {
    if (Canvas* registered = _registeredCanvas->Get()) return registered;
    return Canvas::FindCanvasFor(transform());
}

int Graphic::depth() const { return GraphicRegistry::DepthOf(this); }

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    _onDirtyLayout.Invoke();
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    *_verticesDirty = true;
    QueueRebuild();
    _onDirtyVertices.Invoke();
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    *_materialDirty = true;
    QueueRebuild();
}

void Graphic::QueueRebuild() { CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this); }

void Graphic::Rebuild(CanvasUpdate update) {
    if (update != CanvasUpdate::PreRender) return;
    if (*_verticesDirty) {
        *_verticesDirty = false;
        UpdateGeometry();
    }
    if (*_materialDirty) {
        *_materialDirty = false;
        UpdateMaterial();
    }
}

void Graphic::ForceRebuild() {
    *_verticesDirty = false;
    *_materialDirty = false;
    UpdateGeometry();
    UpdateMaterial();
}

Transform* Graphic::canvasElementTransform() const { return transform(); }

bool Graphic::IsDestroyedElement() const { return IsDestroyed() || !gameObject(); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = _color;
    vh.Clear();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(0.0f, 1.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(1.0f, 1.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(1.0f, 0.0f));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

namespace {

// Asks for every cache line of a vector about to be rewritten at once, so
// that the lines arrive together rather than one miss after another.
template <class T>
void PrefetchForWriting(const std::vector<T>& v) {
    constexpr std::size_t kCacheLine = 64;
    const char* bytes = reinterpret_cast<const char*>(v.data());
    const std::size_t size = v.size() * sizeof(T);
    for (std::size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset, 1);
}

} // namespace

void Graphic::UpdateGeometry() {
    // On a big screen the graphic's own fields and the last mesh's arrays
    // (wherever the heap put them) are each a miss, one after another as the
    // rebuild reaches them. Asked for now, they arrive together while the
    // new mesh is built.
    for (std::size_t offset = 0; offset < sizeof(Graphic); offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(this) + offset);
    PrefetchForWriting(_mesh.vertices);
    PrefetchForWriting(_mesh.colors);
    PrefetchForWriting(_mesh.uvs);
    PrefetchForWriting(_mesh.uvs1);
    PrefetchForWriting(_mesh.triangles);
    VertexHelper local;
    VertexHelper& vh = g_helperDepth == 0 ? SharedHelper() : local;
    ++g_helperDepth;
    vh.Clear();
    RectTransform* rt = rectTransform();
    if (rt && rt->rect().width >= 0.0f && rt->rect().height >= 0.0f) OnPopulateMesh(vh);
    if (GameObject* go = gameObject()) {
        FindModifiers(*go);
        for (const Ref<Component>& ref : *_modifiers) {
            Component* c = ref.Get();
            if (!c || c->IsDestroyed()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
            dynamic_cast<IMeshModifier*>(c)->ModifyMesh(vh);
        }
    }
    vh.FillMesh(_mesh);
    --g_helperDepth;
    ++*_meshVersion;
}

void Graphic::FindModifiers(const GameObject& go) {
    // Components join and leave objects rarely: while none anywhere has, the
    // list found last time stands and the component list is not read.
    if (*_modifiersCheckedAt == Component::stateVersion()) return;
    *_modifiersCheckedAt = Component::stateVersion();
    const auto& components = go.components();
    uint64_t signature = 1469598103934665603ull;
    for (const auto& c : components) {
        signature ^= reinterpret_cast<uintptr_t>(c.get());
        signature *= 1099511628211ull;
    }
    if (signature == *_modifierSignature) return;
    *_modifierSignature = signature;
    _modifiers->clear();
    for (const auto& c : components)
        if (dynamic_cast<IMeshModifier*>(c.get())) _modifiers->emplace_back(c.get());
}

void Graphic::UpdateMaterial() {}

namespace {

// The components of one object that take part in a raycast through it, in
// component order; whether each is enabled is asked at the raycast itself.
struct RaycastRoles {
    struct Filter {
        ICanvasRaycastFilter* filter = nullptr;
        const Behaviour* behaviour = nullptr;  // null for a filter that is no behaviour
        CanvasGroup* group = nullptr;          // the filter as a canvas group, if it is one
    };
    std::vector<const Canvas*> canvases;
    std::vector<Filter> filters;
};

void FillRaycastRoles(const Transform* transform, RaycastRoles& out) {
    out.canvases.clear();
    out.filters.clear();
    const GameObject* go = transform ? transform->gameObject() : nullptr;
    if (!go || go->IsDestroyed()) return;
    for (const auto& component : go->components()) {
        Component* c = component.get();
        if (!c || c->IsDestroyed()) continue;
        if (auto* cv = dynamic_cast<Canvas*>(c)) out.canvases.push_back(cv);
        if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c))
            out.filters.push_back({filter, dynamic_cast<Behaviour*>(c), dynamic_cast<CanvasGroup*>(c)});
    }
}

// Keyed by the object's transform: a raycast walks up transforms.
ComponentRolesCache<Transform, RaycastRoles>& RaycastRolesCache() {
    static ComponentRolesCache<Transform, RaycastRoles> cache;
    return cache;
}

// What the walk up from a transform answered within one raycast pass, for
// each way of entering it (canvas groups above still heeded, or ignored).
struct WalkVerdicts {
    enum : std::uint8_t { kUnknown = 0, kThrough, kRefused };
    std::uint8_t byIgnoreParentGroups[2] = {kUnknown, kUnknown};
};

PerTransformMemo<WalkVerdicts>& WalkMemo() {
    static PerTransformMemo<WalkVerdicts> memo;
    return memo;
}

const RuntimeResetRegistrar kRaycastReset{[] {
    RaycastRolesCache().Clear();
    WalkMemo().Clear();
}};

enum class WalkStep { Refuse, Stop, GoUp };

// The raycast roles of one object, in component order: a filter that refuses
// ends the walk with a miss, a canvas that overrides sorting ends it after
// this object. A canvas group that ignores its parent groups makes the walk
// skip every group further up.
WalkStep FilterAt(const Transform* t, bool& ignoreParentGroups, Vector2 screenPoint, Camera* eventCamera) {
    bool goUp = true;
    const RaycastRoles& roles = RaycastRolesCache().Get(t, FillRaycastRoles);
    for (const Canvas* cv : roles.canvases)
        if (cv->enabled() && cv->overrideSorting()) goUp = false;
    for (const RaycastRoles::Filter& entry : roles.filters) {
        if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
        if (entry.group) {
            if (ignoreParentGroups) continue;
            if (entry.group->ignoreParentGroups()) ignoreParentGroups = true;
            if (!entry.group->IsRaycastLocationValid(screenPoint, eventCamera)) return WalkStep::Refuse;
        } else if (!entry.filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
            return WalkStep::Refuse;
        }
    }
    return goUp ? WalkStep::GoUp : WalkStep::Stop;
}

// True when no filter on `t` or above it refuses the point. Within a pass
// (pass != 0) each transform is walked once per way of entering it: the
// graphics of a stack share the answers of their common ancestors.
bool WalkUpLetsThrough(Transform* t, bool ignoreParentGroups, Vector2 screenPoint, Camera* eventCamera,
                       std::uint64_t pass) {
    if (pass != 0) {
        const std::uint8_t known = WalkMemo().At(t, pass).byIgnoreParentGroups[ignoreParentGroups];
        if (known != WalkVerdicts::kUnknown) return known == WalkVerdicts::kThrough;
    }
    bool ignoreAbove = ignoreParentGroups;
    const WalkStep step = FilterAt(t, ignoreAbove, screenPoint, eventCamera);
    Transform* parent = t->parent();
    const bool through = step == WalkStep::Stop ||
                         (step == WalkStep::GoUp &&
                          (!parent || WalkUpLetsThrough(parent, ignoreAbove, screenPoint, eventCamera, pass)));
    // Looked up again: the walk above may have grown the store.
    if (pass != 0)
        WalkMemo().At(t, pass).byIgnoreParentGroups[ignoreParentGroups] =
            through ? WalkVerdicts::kThrough : WalkVerdicts::kRefused;
    return through;
}

} // namespace

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera, _raycastPadding))
        return false;
    Transform* t = transform();
    if (!t) return true;
    const GraphicRaycastPass* pass = GraphicRaycastPass::For(screenPoint, eventCamera);
    return WalkUpLetsThrough(t, false, screenPoint, eventCamera, pass ? pass->id() : 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect::zero;
    Canvas* c = canvas();
    if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f || !c->pixelPerfect())
        return rt->rect();
    return RectTransformUtility::PixelAdjustRect(rt, c);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    Canvas* c = canvas();
    if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f || !c->pixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, transform(), c);
}

float Graphic::inheritedAlpha() const { return CanvasGroup::EffectiveAlpha(transform()); }

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    const Color current = _rendererColor;
    Color target = targetColor;
    if (!useRGB) {
        target.r = current.r;
        target.g = current.g;
        target.b = current.b;
    }
    if (!useAlpha) target.a = current.a;
    auto& fades = Fades();
    std::erase_if(fades, [&](const CrossFade& f) { return !f.graphic || f.graphic.Get() == this; });
    if (duration <= 0.0f || !std::isfinite(duration)) {
        _rendererColor = target;
        return;
    }
    CrossFade fade;
    fade.graphic = this;
    fade.start = current;
    fade.target = target;
    fade.duration = duration;
    fade.ignoreTimeScale = ignoreTimeScale;
    fades.push_back(fade);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::TickCrossFades() {
    auto& fades = Fades();
    for (CrossFade& f : fades) {
        Graphic* g = f.graphic.Get();
        if (!g) continue;
        f.elapsed += f.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float t = Mathf::Clamp01(f.elapsed / f.duration);
        g->_rendererColor = Color::Lerp(f.start, f.target, t);
        if (t >= 1.0f) f.graphic = nullptr;
    }
    std::erase_if(fades, [](const CrossFade& f) { return !f.graphic; });
}

void Graphic::ResetCrossFades() { Fades().clear(); }

void Graphic::RegisterWithCanvas() {
    Canvas* found = Canvas::FindCanvasFor(transform());
    Canvas* current = _registeredCanvas->Get();
    if (found == current && found) return;
    if (current) GraphicRegistry::UnregisterGraphicForCanvas(current, this);
    *_registeredCanvas = found;
    if (found) GraphicRegistry::RegisterGraphicForCanvas(found, this);
}

void Graphic::UnregisterFromCanvas() {
    if (Canvas* current = _registeredCanvas->Get()) GraphicRegistry::UnregisterGraphicForCanvas(current, this);
    *_registeredCanvas = nullptr;
}

void Graphic::OnEnable() {
    UIBehaviour::OnEnable();
    RegisterWithCanvas();
    SetAllDirty();
}

void Graphic::OnDisable() {
    UnregisterFromCanvas();
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (GameObject* go = gameObject(); go && !go->IsDestroyed())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void Graphic::OnDestroy() {
    UnregisterFromCanvas();
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    UIBehaviour::OnDestroy();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    if (CanvasUpdateRegistry::IsRebuildingLayout()) {
        SetVerticesDirty();
    } else {
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void Graphic::OnTransformParentChanged() {
    if (!IsActive()) return;
    RegisterWithCanvas();
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!IsActive()) return;
    RegisterWithCanvas();
}

void Graphic::OnDidApplyAnimationProperties() { SetAllDirty(); }

} // namespace engine
