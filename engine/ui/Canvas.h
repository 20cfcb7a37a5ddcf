#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawBatch.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

// The root of a drawn UI tree. A root canvas in overlay mode (or in camera
// mode without a camera) covers the screen: its rect is the screen size
// divided by the scale factor, it sits at the screen centre and is scaled by
// the factor, so its world space is screen pixels. In camera mode with a
// camera it stands planeDistance in front of the camera, filling its view. A
// world-space canvas keeps the rect it is given. A canvas under another one
// is nested: it shares the root's mode and, unless overrideSorting, its
// sorting.
class Canvas : public UIBehaviour {
    ENGINE_OBJECT(Canvas, UIBehaviour, "engine", 0)

public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode renderMode() const;  // a nested canvas reports its root's
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    bool pixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    // Scale of a root canvas in screen space; a nested canvas reports its root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    int targetDisplay() const { return _targetDisplay; }
    void SetTargetDisplay(int display) { _targetDisplay = display; }

    // True when no enabled canvas sits above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The sorting that applies: own when root or overriding, else the parent canvas's.
    int effectiveSortingOrder() const;
    // The camera events and drawing use: null in overlay mode.
    Camera* eventCamera() const;
    // The screen area the canvas covers, in pixels (overlay and camera modes).
    Rect pixelRect() const;
    // Position among the drawn root canvases, lowest drawn first (-1 when not drawn).
    int renderOrder() const;

    // The batches of the scene renderers this canvas draws (particles, sprites
    // placed under it; not those under a nested canvas), in hierarchy order,
    // each keyed by this canvas's sorting and its place in that order.
    void AppendRendererBatches(DrawBatchList& out) const;

    // Re-fits a screen-space root canvas to the screen now.
    void UpdateCanvasRect();
    // Runs the UI update at once (layout and mesh rebuild of everything dirty).
    static void ForceUpdateCanvases();
    // The enabled canvases, roots in draw order (sorting order, then creation).
    static std::vector<Canvas*> ActiveCanvases();
    // The same into a list the caller keeps (cleared first).
    static void ActiveCanvases(std::vector<Canvas*>& out);
    // Raised at the end of each UI update, before drawing.
    static Event<>& willRenderCanvases();
    // Fits every enabled screen-space root canvas to the screen (part of the UI update).
    static void UpdateAllCanvasRects();

    // The nearest enabled canvas on the transform or above it.
    static Canvas* FindCanvasFor(const Transform* transform);

    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void NotifyHierarchy();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    std::string _sortingLayerName = "Default";
    bool _overrideSorting = false;
    bool _pixelPerfect = false;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    float _referencePixelsPerUnit = 100.0f;
    float _scaleFactor = 1.0f;
    int _targetDisplay = 0;
    bool _disabling = false;  // inside OnDisable: no longer found as a canvas
};

} // namespace engine
