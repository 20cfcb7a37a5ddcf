/*
 * Builds quads into batches, decides the order in which batches draw, and keeps a list that reuses
 * its batches. Add hands out a blank slot, SortByKey arranges the slots in use and Take moves them
 * out to the caller. Only the first _count entries of _batches are in use; those after them are
 * spares that keep their vectors' capacity for later Adds.
 */
#include "engine/render/DrawBatch.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace engine {

// The first match wins and case matters. "Premultiplied" has a small m, so the "Multiply" test
// does not catch it.
BlendMode BlendModeFromShaderName(std::string_view shaderName) {
    if (shaderName.find("Additive") != std::string_view::npos) return BlendMode::Additive;
    if (shaderName.find("Multiply") != std::string_view::npos) return BlendMode::Multiply;
    if (shaderName.find("Premultiplied") != std::string_view::npos) return BlendMode::Premultiplied;
    return BlendMode::Alpha;
}

// Layer decides first, then order, depth and creation. Depths 10 and 5 compare as -10 < -5, so the
// one at 10 draws first.
bool DrawsBefore(const DrawSortKey& a, const DrawSortKey& b) {
    // Farther along the view axis draws first, so the nearer one ends on top.
    return std::tuple(a.sortingLayerValue, a.sortingOrder, -a.viewDepth, a.creationOrder) <
           std::tuple(b.sortingLayerValue, b.sortingOrder, -b.viewDepth, b.creationOrder);
}

bool DrawBatch::MasksKey(const DrawSortKey& other) const {
    // Both ends are included: a key equal to maskFrom or maskTo is masked.
    return writesMask && !DrawsBefore(other, maskFrom) && !DrawsBefore(maskTo, other);
}

void DrawBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void DrawBatch::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color32 color) {
    // Taken before the corners are added, since indices count from the start of the batch: a
    // second quad has first = 4 and adds 4, 5, 6, 6, 7, 4. The corners must run around the
    // outline, as the two triangles share the edge between corners 0 and 2.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(DrawVertex{corners[i], uvs[i], color});
    for (std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + index);
}

// --- DrawBatchList ---

DrawBatch& DrawBatchList::Add() {
    if (_count == _batches.size()) {
        _batches.emplace_back();
    } else {
        DrawBatch& reused = _batches[_count];
        // A reused slot still holds its former contents, so a field added to DrawBatch must be
        // reset here as well.
        reused.Clear();
        reused.texture.reset();
        reused.blend = BlendMode::Alpha;
        reused.maskInteraction = SpriteMaskInteraction::None;
        reused.writesMask = false;
        reused.maskFrom = DrawSortKey{};
        reused.maskTo = DrawSortKey{};
        reused.key = DrawSortKey{};
        reused.source = nullptr;
    }
    // The reference holds only until a later Add makes the vector grow.
    return _batches[_count++];
}

const DrawBatch& DrawBatchList::at(std::size_t i) const {
    if (i >= _count) throw std::out_of_range("DrawBatchList::at");
    return _batches[i];
}

void DrawBatchList::SortByKey() {
    // Sorting positions, then moving the batches along the permutation's
    // cycles, swaps vectors instead of copying them and needs no buffer
    // beyond the reused order list.
    _order.resize(_count);
    for (std::size_t i = 0; i < _count; ++i) _order[i] = static_cast<std::uint32_t>(i);
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        if (DrawsBefore(_batches[a].key, _batches[b].key)) return true;
        if (DrawsBefore(_batches[b].key, _batches[a].key)) return false;
        // Equal keys fall back to the order of adding, which std::sort alone does not preserve.
        return a < b;
    });
    // _order[i] is the batch that belongs at place i.
    for (std::size_t start = 0; start < _count; ++start) {
        if (_order[start] == start) continue;
        std::size_t place = start;
        // Taking this batch out frees its place for the rest of the cycle. With _order {2, 0, 1},
        // batch 0 is held, 2 moves to place 0, 1 moves to place 2, and the held one ends in place
        // 1.
        DrawBatch held = std::move(_batches[start]);
        while (_order[place] != start) {
            const std::size_t from = _order[place];
            _batches[place] = std::move(_batches[from]);
            // Marks the place as settled, so the outer loop does not walk the same cycle again.
            _order[place] = static_cast<std::uint32_t>(place);
            place = from;
        }
        _batches[place] = std::move(held);
        _order[place] = static_cast<std::uint32_t>(place);
    }
}

std::vector<DrawBatch> DrawBatchList::Take() {
    // Drops the spare batches so that the caller gets only those in use. The storage leaves with
    // them, and later Adds allocate anew.
    _batches.resize(_count);
    _count = 0;
    return std::move(_batches);
}

} // namespace engine
