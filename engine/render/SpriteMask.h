#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Cuts a sprite-shaped hole that sprite renderers with a mask interaction
// draw inside (or outside) of. Texels below `alphaCutoff` leave the mask out.
// By default the mask holds for every renderer; with a custom range only for
// those whose sort keys fall between the back and the front ends.
class SpriteMask : public Renderer {
    ENGINE_OBJECT(SpriteMask, Renderer, "engine", 0)

public:
    SpriteMask() = default;
    SpriteMask(const SpriteMask& other) = default;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float alphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { _alphaCutoff = cutoff; }

    bool isCustomRangeActive() const { return _customRange; }
    void SetCustomRangeActive(bool active) { _customRange = active; }
    int frontSortingLayerID() const { return _frontLayerID; }
    void SetFrontSortingLayerID(int id) { _frontLayerID = id; }
    int frontSortingOrder() const { return _frontOrder; }
    void SetFrontSortingOrder(int order) { _frontOrder = order; }
    int backSortingLayerID() const { return _backLayerID; }
    void SetBackSortingLayerID(int id) { _backLayerID = id; }
    int backSortingOrder() const { return _backOrder; }
    void SetBackSortingOrder(int order) { _backOrder = order; }

    Bounds bounds() const override;
    void AppendBatches(DrawBatchList& out) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _customRange = false;
    int _frontLayerID = 0;
    int _frontOrder = 0;
    int _backLayerID = 0;
    int _backOrder = 0;
};

} // namespace engine
