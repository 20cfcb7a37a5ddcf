/*
 * Keeps the list of enabled renderers and turns it into a camera's draw batches. OnEnable and
 * OnDisable maintain the list; CollectBatches walks it, skips renderers that lie under a canvas or
 * that the camera does not see, and has the rest append batches stamped with a sort key. Refs in
 * the list can go null, so each walk checks them before use.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasLink.h"
#include "engine/render/GeometryUtility.h"

namespace engine {

namespace {

std::vector<Ref<Renderer>>& EnabledRenderers() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}

std::uint64_t& NextCreationOrder() {
    static std::uint64_t next = 0;
    return next;
}

const RuntimeResetRegistrar kReset{[] {
    EnabledRenderers().clear();
    NextCreationOrder() = 0;
}};

} // namespace

// Counting starts at 1 and a copy takes a new number too, so no two renderers made between resets
// share one.
Renderer::Renderer() : _creationOrder(++NextCreationOrder()) {}

// A copy shares the original's shared material; a private material is copied
// again, so the two never change each other.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      _sortingLayerID(other._sortingLayerID),
      _sortingOrder(other._sortingOrder),
      _sharedMaterial(other._ownsMaterial && other._sharedMaterial ? other._sharedMaterial->Clone()
                                                                     : other._sharedMaterial),
      _ownsMaterial(other._ownsMaterial),
      _creationOrder(++NextCreationOrder()) {}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(_sortingLayerID); }

void Renderer::SetSortingLayerName(std::string_view name) { _sortingLayerID = SortingLayer::NameToID(name); }

// Ownership is dropped even if the material was this renderer's private copy, so the next
// material() call clones again.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    _ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!_ownsMaterial) {
        // The clone replaces the shared pointer, so sharedMaterial() returns the private copy from
        // here on.
        _sharedMaterial = _sharedMaterial ? _sharedMaterial->Clone() : Material::Create("Sprites/Default");
        _ownsMaterial = true;
    }
    return _sharedMaterial;
}

BlendMode Renderer::blendMode() const {
    return _sharedMaterial ? BlendModeFromShaderName(_sharedMaterial->shaderName) : BlendMode::Alpha;
}

bool Renderer::IsVisibleTo(const Camera& camera) const {
    const GameObject* owner = gameObject();
    if (!enabled() || !owner || !owner->activeInHierarchy()) return false;
    const int layer = owner->layer();
    // The range check comes first because shifting a 32-bit value by a negative count, or by 32 or
    // more, is undefined. Layer 5 tests the mask against 1 << 5, which is 32.
    if (layer < 0 || layer >= 32 || (static_cast<unsigned>(camera.cullingMask()) & (1u << layer)) == 0) return false;
    return GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(camera), bounds());
}

DrawSortKey Renderer::SortKeyFor(const Camera& camera) const {
    DrawSortKey key;
    key.sortingLayerValue = SortingLayer::GetLayerValueFromID(_sortingLayerID);
    key.sortingOrder = _sortingOrder;
    const Transform* view = camera.transform();
    // Depth is measured along the view direction, not straight to the eye: from (0, 0, -10)
    // looking along +z, a centre at (3, 0, 0) has depth 10.
    key.viewDepth = Vector3::Dot(bounds().center - view->position(), view->forward());
    key.creationOrder = _creationOrder;
    return key;
}

void Renderer::OnEnable() {
    auto& renderers = EnabledRenderers();
    const Ref<Renderer> self(this);
    // A renderer listed twice would have its batches drawn twice.
    if (std::find(renderers.begin(), renderers.end(), self) == renderers.end()) renderers.push_back(self);
}

void Renderer::OnDisable() {
    const Ref<Renderer> self(this);
    // Refs whose object is gone are swept out on the same pass.
    std::erase_if(EnabledRenderers(), [&](const Ref<Renderer>& ref) { return ref == self || !ref; });
}

std::vector<Renderer*> Renderer::allRenderers() {
    std::vector<Renderer*> renderers;
    for (const Ref<Renderer>& ref : EnabledRenderers())
        if (Renderer* renderer = ref.Get()) renderers.push_back(renderer);
    return renderers;
}

void Renderer::AppendKeyedBatches(DrawBatchList& out, const DrawSortKey& key) const {
    const std::size_t first = out.size();
    AppendBatches(out);
    // Only batches from `first` on are this renderer's; earlier ones already carry their own key
    // and source.
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].key = key;
        out[i].source = this;
    }
}

std::vector<DrawBatch> Renderer::CollectBatches(const Camera& camera) {
    DrawBatchList batches;
    CollectBatches(camera, batches);
    // The batches of one renderer keep the order it gave them.
    batches.SortByKey();
    return batches.Take();
}

void Renderer::CollectBatches(const Camera& camera, DrawBatchList& out) {
    out.Clear();
    for (const Ref<Renderer>& ref : EnabledRenderers()) {
        const Renderer* renderer = ref.Get();
        if (!renderer) continue;
        // A canvas draws what lies under it, inside its own place in the order.
        if (CanvasLink::CanvasAbove(renderer->transform())) continue;
        if (!renderer->IsVisibleTo(camera)) continue;
        renderer->AppendKeyedBatches(out, renderer->SortKeyFor(camera));
    }
}

} // namespace engine
