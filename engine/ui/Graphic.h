#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;

// Something drawn on a canvas: a colour, a material and a mesh built from the
// rect. While active and enabled it is registered with its canvas (the
// raycaster walks that list) and rebuilds its mesh in the UI update whenever
// it was marked dirty: OnPopulateMesh fills a VertexHelper, the mesh effects
// on the object (BaseMeshEffect, in component order) rewrite it, and the
// result becomes mesh(). Colours multiply the vertex colours; canvas groups
// and cross fades are applied by whoever draws (rendererColor, inheritedAlpha).
class Graphic : public UIBehaviour, public ICanvasElement {
    ENGINE_OBJECT(Graphic, UIBehaviour, "engine", 0)

public:
    Graphic() = default;
    Graphic(const Graphic& other);
    ~Graphic() override;

    Color color() const { return _color; }
    virtual void SetColor(Color value);
    bool raycastTarget() const { return _raycastTarget; }
    virtual void SetRaycastTarget(bool value);
    // Insets of the raycast area from the rect (left, bottom, right, top); negative grows it.
    Vector4 raycastPadding() const { return _raycastPadding; }
    void SetRaycastPadding(Vector4 padding) { _raycastPadding = padding; }

    // The material set on the graphic, or the default one when none is.
    std::shared_ptr<Material> material() const;
    virtual void SetMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<Material> defaultMaterial() const;
    // The material drawn with, after the modifiers of the object (masks).
    virtual std::shared_ptr<Material> materialForRendering() const;
    // The texture drawn with: the material's main texture, else white.
    virtual std::shared_ptr<Texture2D> mainTexture() const;

    // The nearest enabled canvas above the graphic (null when none).
    Canvas* canvas() const;
    // Order among its canvas's graphics in hierarchy order (-1 when not registered).
    int depth() const;

    // The last built mesh, in local space (origin at the pivot).
    const UIMesh& mesh() const { return _mesh; }
    // Counts mesh rebuilds (drawers compare it).
    int meshVersion() const { return _meshVersion; }
    bool verticesDirty() const { return _verticesDirty; }
    bool materialDirty() const { return _materialDirty; }

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    // Called when the vertices or the layout are marked dirty (layout reacts to them).
    Event<>& onDirtyVertices() { return _onDirtyVertices; }
    Event<>& onDirtyLayout() { return _onDirtyLayout; }

    // ICanvasElement: builds what is dirty (PreRender); the other stages do nothing.
    void Rebuild(CanvasUpdate update = CanvasUpdate::PreRender) override;
    Transform* canvasElementTransform() const override;
    bool IsDestroyedElement() const override;
    void GraphicUpdateComplete() override {}
    void LayoutComplete() override {}

    // Size the rect to the content's own size (images: the sprite).
    virtual void SetNativeSize() {}

    // True when the screen point hits this graphic: the rect (with padding)
    // contains it and no raycast filter on the object or above it refuses
    // (masks, canvas groups; a canvas with overrideSorting ends the walk).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

    // The rect, snapped to pixels on a pixel-perfect screen-space canvas.
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 point) const;

    // What a drawer multiplies on top of the mesh colours: the cross-fade
    // colour and the alpha of the canvas groups above.
    Color rendererColor() const { return _rendererColor; }
    void SetRendererColor(Color value) { _rendererColor = value; }
    float inheritedAlpha() const;

    // Fades rendererColor towards a colour (or only its alpha) over a duration.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Builds the mesh and material now, dirty or not.
    void ForceRebuild();

    // Internal: advances the running cross fades (part of the UI update).
    static void TickCrossFades();
    static void ResetCrossFades();

    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnDidApplyAnimationProperties() override;

protected:
    // Fills the helper with this graphic's geometry; the default is one quad
    // over the pixel-adjusted rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Populates, runs the mesh effects, stores the mesh.
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color _color = Color::white;
    bool _raycastTarget = true;
    Vector4 _raycastPadding = Vector4::zero;
    std::shared_ptr<Material> _material;

private:
    void RegisterWithCanvas();
    void UnregisterFromCanvas();
    void QueueRebuild();
    // Brings _modifiers up to date with the object's components.
    void FindModifiers(const GameObject& go);

    // Run-time state.
    Transient<Ref<Canvas>> _registeredCanvas;
    Transient<bool> _verticesDirty;
    Transient<bool> _materialDirty;
    Transient<int> _meshVersion;
    Color _rendererColor = Color::white;
    UIMesh _mesh;
    // The mesh modifiers among the object's components, found again when the
    // component list changes (its signature is a hash of the components),
    // which is looked at only when some component somewhere came or went.
    Transient<std::vector<Ref<Component>>> _modifiers;
    Transient<uint64_t> _modifierSignature;
    Transient<uint64_t> _modifiersCheckedAt;  // Component::stateVersion() when looked at; 0: never
    // Subscriptions are run-time state: a copied event starts empty.
    Event<> _onDirtyVertices;
    Event<> _onDirtyLayout;
};

} // namespace engine
