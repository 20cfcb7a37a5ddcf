#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Object;

// How a batch's pixels combine with what is already drawn.
enum class BlendMode {
    Alpha,          // source over, straight alpha
    Premultiplied,  // source over, colours already multiplied by alpha
    Additive,       // source added, scaled by its alpha
    Multiply,       // destination multiplied by the source colour
};

// The blend mode a shader name asks for: "...Additive..." adds,
// "...Multiply..." multiplies, "...Premultiplied..." is premultiplied, every
// other shader blends by alpha.
BlendMode BlendModeFromShaderName(std::string_view shaderName);

// Whether a renderer draws only inside, only outside, or regardless of the
// sprite masks drawn before it.
enum class SpriteMaskInteraction {
    None = 0,
    VisibleInsideMask = 1,
    VisibleOutsideMask = 2,
};

// Where a batch stands in the draw order of one camera: sorting layer (its
// place in the project's list), then order in layer, then distance along the
// camera's view axis (farther first), then creation order.
struct DrawSortKey {
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    float viewDepth = 0.0f;
    std::uint64_t creationOrder = 0;
};

// Draws before `b` in one camera's list.
bool DrawsBefore(const DrawSortKey& a, const DrawSortKey& b);

struct DrawVertex {
    Vector3 position;  // world space
    Vector2 uv;
    Color32 color;
};

// What one renderer hands the GPU renderer for one draw: a triangle list in
// world space with its texture, blend and mask state. Renderers fill batches;
// nothing here touches pixels.
struct DrawBatch {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::shared_ptr<Texture2D> texture;  // null draws white
    BlendMode blend = BlendMode::Alpha;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // A sprite mask's batch writes the mask instead of colour, for the
    // renderers whose keys fall in [maskFrom, maskTo].
    bool writesMask = false;
    DrawSortKey maskFrom;
    DrawSortKey maskTo;
    DrawSortKey key;
    const Object* source = nullptr;  // the renderer that filled it, for tests and tools

    void Clear();
    // A mask batch: whether it holds for the renderer drawn at `other`.
    bool MasksKey(const DrawSortKey& other) const;
    // Appends a quad from four corners given counter-clockwise from the bottom-left.
    void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color32 color);
};

// A list of batches that keeps its storage from frame to frame: Clear
// forgets the batches but keeps them, with their vectors' memory, and Add
// hands the next one out cleared, so a steady frame allocates nothing.
class DrawBatchList {
public:
    // A fresh batch at the end of the list.
    DrawBatch& Add();
    void Clear() { _count = 0; }

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    DrawBatch& operator[](std::size_t i) { return _batches[i]; }
    const DrawBatch& operator[](std::size_t i) const { return _batches[i]; }
    const DrawBatch& at(std::size_t i) const;
    DrawBatch* begin() { return _batches.data(); }
    DrawBatch* end() { return _batches.data() + _count; }
    const DrawBatch* begin() const { return _batches.data(); }
    const DrawBatch* end() const { return _batches.data() + _count; }

    // Puts the batches in draw order by their keys; batches with equal keys
    // keep the order they were added in.
    void SortByKey();
    // The batches, moved out; the list is empty afterwards.
    std::vector<DrawBatch> Take();

private:
    std::vector<DrawBatch> _batches;  // the first _count are in use, the rest wait for reuse
    std::size_t _count = 0;
    std::vector<std::uint32_t> _order;  // scratch of SortByKey
};

} // namespace engine
