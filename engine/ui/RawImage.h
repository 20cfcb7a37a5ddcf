#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// Shows a texture (any part of it, uvRect, which may repeat beyond 0..1)
// stretched over the rect.
class RawImage : public MaskableGraphic {
    ENGINE_OBJECT(RawImage, MaskableGraphic, "engine", 0)

public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    std::shared_ptr<Texture2D> texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    // The part of the texture shown, in normalised coordinates.
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect rect);

    std::shared_ptr<Texture2D> mainTexture() const override;
    // Sizes the rect to the texture's pixels covered by uvRect.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
