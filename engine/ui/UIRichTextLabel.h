#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

// A rich-text label drawn on a canvas: a graphic whose mesh is the label's
// per-material vertex arrays (one after another), laid out in its rect.
// Reports the text's size to the layout.
class UIRichTextLabel : public MaskableGraphic, public RichTextLabel, public ILayoutElement {
    ENGINE_OBJECT(UIRichTextLabel, MaskableGraphic, "engine", 0)

public:
    UIRichTextLabel() = default;
    UIRichTextLabel(const UIRichTextLabel& other) = default;

    Color color() const override { return _color; }
    void SetColor(Color value) override;

    void UpdateVertexData() override;
    void UpdateGeometry() override;
    const UIMesh& labelMesh() const override { return mesh(); }

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return RichTextLabel::preferredWidth(); }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return RichTextLabel::preferredHeight(); }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override;

protected:
    Vector2 labelSize() const override;
    Vector2 labelPivot() const override;
    void OnLabelChanged(Change change) override;
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
