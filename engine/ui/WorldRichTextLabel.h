#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

// A rich-text label in the world, outside any canvas: it lays its text out
// in its own rect (size in world units, around the pivot) and keeps its own
// mesh, in the object's local space. Text is laid out in text units (font
// sizes as on a canvas) and scaled by unitsPerText into world units, so
// textInfo positions stay in text units. The mesh is rebuilt in the UI
// update after a change, or at once by ForceMeshUpdate.
class WorldRichTextLabel : public Behaviour, public RichTextLabel, public ICanvasElement {
    ENGINE_OBJECT(WorldRichTextLabel, Behaviour, "engine", 0)

public:
    WorldRichTextLabel() = default;
    WorldRichTextLabel(const WorldRichTextLabel& other);

    Color color() const override { return _color; }
    void SetColor(Color value) override;
    // The rect in world units.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    // World units per text unit (0.1 by default: a 36 point line is 3.6 units).
    float unitsPerText() const { return _unitsPerText; }
    void SetUnitsPerText(float value);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    void UpdateVertexData() override;
    void UpdateGeometry() override;
    const UIMesh& labelMesh() const override { return _mesh; }
    const UIMesh& mesh() const { return _mesh; }

    // ICanvasElement
    void Rebuild(CanvasUpdate executing) override;
    Transform* canvasElementTransform() const override;
    bool IsDestroyedElement() const override { return IsDestroyed(); }

protected:
    Vector2 labelSize() const override;
    Vector2 labelPivot() const override { return _pivot; }
    void OnLabelChanged(Change change) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::white;
    Vector2 _size{20.0f, 5.0f};
    Vector2 _pivot{0.5f, 0.5f};
    float _unitsPerText = 0.1f;
    int _sortingOrder = 0;
    UIMesh _mesh;
};

} // namespace engine
