#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

class Camera;
class FrameDrawer;

// Something drawn beside the renderers' batches that lives on a higher floor
// (the UI's canvases): it places items in a camera's sorted list and draws
// them when their turn comes, and draws the overlay on top of every camera.
// Sources register once at start-up and live for the whole run.
class SceneDrawSource {
public:
    struct Item {
        DrawSortKey key;
        int index = 0;  // the source's own handle for the item
    };

    virtual ~SceneDrawSource() = default;
    virtual void CollectFor(const Camera& camera, std::vector<Item>& out) = 0;
    virtual void DrawItem(int index, FrameDrawer& frame) = 0;
    virtual void DrawOverlay(FrameDrawer& frame) = 0;
};

// What a source draws with: the device, the view being drawn, and the
// conversions from world space to clip space and to target pixels.
class FrameDrawer {
public:
    FrameDrawer(GraphicsDevice& device, int targetWidth, int targetHeight);

    GraphicsDevice& device() { return _device; }
    // The view: world to clip space, and the target pixels it covers.
    void SetView(const Matrix4x4& worldToClip, PixelRect viewport);
    const Matrix4x4& worldToClip() const { return _worldToClip; }
    PixelRect viewport() const { return _viewport; }
    int targetWidth() const { return _targetWidth; }
    int targetHeight() const { return _targetHeight; }

    GpuVertex ToClip(const Matrix4x4& localToClip, Vector3 position) const;
    // Where a world point lands on the target, in pixels from the lower left.
    Vector3 ToPixels(Vector3 world) const;

    // Someone wrote the stencil: whatever shapes it held are gone.
    void StencilChanged() { _stencilOwner = nullptr; }
    // Clears the stencil of the view.
    void ClearStencil();
    // Who wrote what the stencil holds now (null: nobody can rely on it).
    const void* stencilOwner() const { return _stencilOwner; }
    void SetStencilOwner(const void* owner) { _stencilOwner = owner; }

private:
    GraphicsDevice& _device;
    int _targetWidth;
    int _targetHeight;
    Matrix4x4 _worldToClip;
    PixelRect _viewport;
    const void* _stencilOwner = nullptr;
};

// Draws a renderer's world-space batch through the frame's current view.
void DrawWorldBatch(const DrawBatch& batch, const DrawState& state, FrameDrawer& frame);

// The render step of the frame. While a surface is attached it draws every
// camera in depth order (clearing its rect by its clear flags, then its
// renderers' batches and the sources' items in draw order), then the
// sources' overlays, and hands the finished frame to screen capture.
class SceneRenderer {
public:
    static void AddSource(SceneDrawSource& source);
    // Draws one frame into the attached surface now (the render hook calls it).
    static void RenderFrame();
    // Draw calls of the last frame.
    static int lastDrawCalls();
};

} // namespace engine
