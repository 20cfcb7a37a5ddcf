#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

// Base of everything drawn in the scene outside the UI: sprites, sprite
// masks, particles, skeletons. A renderer keeps its place in the draw order
// (sorting layer, order in layer) and its material, tells its world bounds, and
// fills draw batches; the GPU renderer consumes them, tests read them.
class Renderer : public Behaviour {
    ENGINE_OBJECT(Renderer, Behaviour, "engine", 0)

public:
    Renderer();
    Renderer(const Renderer& other);

    // Sorting layer by name or id; an unknown name selects the default layer.
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return _sortingLayerID; }
    void SetSortingLayerID(int id) { _sortingLayerID = id; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The material shared with other renderers; `material()` gives this
    // renderer a private copy on first access and leaves the shared one alone.
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;

    // Whether a camera draws it: enabled on an active object, its layer in the
    // camera's culling mask, and its bounds inside the camera's frustum.
    bool IsVisibleTo(const Camera& camera) const;

    // The key every batch of this renderer sorts by in a camera's list.
    DrawSortKey SortKeyFor(const Camera& camera) const;
    std::uint64_t creationOrder() const { return _creationOrder; }

    // Appends this renderer's batches (world space, keys not yet set).
    virtual void AppendBatches(DrawBatchList& out) const = 0;
    // Appends them with their key and source set, as a draw list holds them.
    void AppendKeyedBatches(DrawBatchList& out, const DrawSortKey& key) const;

    // Every enabled renderer, in the order they were enabled.
    static std::vector<Renderer*> allRenderers();
    // What the camera draws, in draw order; renderers under a canvas are
    // left to that canvas.
    static std::vector<DrawBatch> CollectBatches(const Camera& camera);
    // The same into a list the caller keeps between frames (cleared first),
    // so a steady frame reuses the batches' memory, but in the renderers'
    // order: the caller sorts by key (stably). Left unsorted, each renderer
    // fills the same batch every frame, whose vectors already have its size;
    // sorting the list itself would move the vectors between places and make
    // a renderer fill one sized for another.
    static void CollectBatches(const Camera& camera, DrawBatchList& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The blend the material asks for (alpha without one).
    BlendMode blendMode() const;

private:
    int _sortingLayerID = 0;
    int _sortingOrder = 0;
    std::shared_ptr<Material> _sharedMaterial;
    bool _ownsMaterial = false;
    std::uint64_t _creationOrder = 0;
};

} // namespace engine
