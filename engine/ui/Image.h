#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// Shows a sprite in the rect: stretched (Simple), nine-sliced by the
// sprite's border (Sliced), repeated (Tiled) or cut to a fill amount along
// an axis or around a centre (Filled). Without a sprite it draws a plain
// quad in its colour. Reports the sprite's size to the layout.
class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
    ENGINE_OBJECT(Image, MaskableGraphic, "engine", 0)

public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;
    Image(const Image& other) = default;

    std::shared_ptr<Sprite> sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Drawn instead of sprite while set. A reference, so the many size
    // queries of a layout pass copy no shared pointer; it stands until the
    // next sprite change.
    const std::shared_ptr<Sprite>& overrideSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // Kept within 0..1.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    // One of the Origin enums of the fill method, as a number.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // Raycasts hit only where the sprite's alpha reaches this (0: everywhere).
    float alphaHitTestMinimumThreshold() const { return _alphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float value) { _alphaHitTestMinimumThreshold = value; }
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);

    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture2D> mainTexture() const override;
    // Sizes the rect to the sprite (point anchors at the current anchorMin).
    void SetNativeSize() override;

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    // The rect to draw in (local space), fitted to the sprite's aspect when asked.
    Rect DrawingRect(bool shouldPreserveAspect) const;
    void GenerateSimple(VertexHelper& vh, bool shouldPreserveAspect) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh, bool shouldPreserveAspect) const;
    // The sprite's border in canvas units, shrunk to fit the rect.
    Vector4 AdjustedBorders(Vector4 border, Rect rect) const;
    // The sprite's uv at a local point (for alpha tests).
    Vector2 LocalToSpriteUv(Vector2 local) const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    float _alphaHitTestMinimumThreshold = 0.0f;
    float _pixelsPerUnitMultiplier = 1.0f;
};

} // namespace engine
