/*
 * Draws a frame into the attached surface. RenderFrame readies the device, clears the target to
 * black and runs DrawCamera from the lowest camera depth to the highest; that collects renderer
 * batches and source items into one list, sorts it and draws it through a FrameDrawer. Overlays,
 * screen capture and presenting follow, in that order. Sprite masks enter the stencil only when a
 * masked batch needs them, and the stencil owner in FrameDrawer tells whether they are still
 * there. The working lists are shared state, so drawing is not reentrant.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// --- FrameDrawer ---

FrameDrawer::FrameDrawer(GraphicsDevice& device, int targetWidth, int targetHeight)
    : _device(device), _targetWidth(targetWidth), _targetHeight(targetHeight),
      _viewport{0, 0, targetWidth, targetHeight} {}

// The device is told only about a change. The constructor records the whole target without a
// device call, so a first view of that size relies on the viewport left by BeginTarget.
void FrameDrawer::SetView(const Matrix4x4& worldToClip, PixelRect viewport) {
    _worldToClip = worldToClip;
    if (!(viewport == _viewport)) _device.SetViewport(viewport);
    _viewport = viewport;
}

GpuVertex FrameDrawer::ToClip(const Matrix4x4& m, Vector3 p) const {
    GpuVertex v;
    v.x = m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03;
    v.y = m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13;
    v.z = m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23;
    v.w = m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33;
    return v;
}

Vector3 FrameDrawer::ToPixels(Vector3 world) const {
    const GpuVertex clip = ToClip(_worldToClip, world);
    // A w of 0 is replaced by 1 to avoid dividing by zero. In a 200 by 100 viewport at the origin,
    // clip (0.5, 0) with w 1 lands on pixel (150, 50).
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return Vector3(static_cast<float>(_viewport.x) + (clip.x / w * 0.5f + 0.5f) * static_cast<float>(_viewport.width),
                   static_cast<float>(_viewport.y) + (clip.y / w * 0.5f + 0.5f) * static_cast<float>(_viewport.height),
                   clip.z / w);
}

void FrameDrawer::ClearStencil() {
    _device.Clear(_viewport, nullptr, true);
    StencilChanged();
}

namespace {

// --- the renderer's state ---

struct Entry {
    DrawSortKey key;
    SceneDrawSource* source = nullptr;  // null: a renderer's batch
    int index = 0;
    std::size_t sequence = 0;  // place in the list before sorting: equal keys keep it
};

struct RendererState {
    std::shared_ptr<RenderSurface> surface;  // the surface the device was made for
    std::unique_ptr<GraphicsDevice> device;
    bool failed = false;  // no context: reported once, nothing drawn
    int drawCalls = 0;
    // Kept between frames so a steady frame reuses their memory.
    DrawBatchList batches;
    std::vector<Camera*> cameras;
    std::vector<Entry> entries;
    std::vector<SceneDrawSource::Item> items;
    std::vector<GpuVertex> vertices;
    std::vector<const DrawBatch*> masks;
    std::vector<const DrawBatch*> stencilMasks;
    std::vector<const DrawBatch*> covering;
};

RendererState& State() {
    static RendererState state;
    return state;
}

// Kept outside RendererState, so a runtime reset leaves the sources registered.
std::vector<SceneDrawSource*>& Sources() {
    static std::vector<SceneDrawSource*> sources;
    return sources;
}

const RuntimeResetRegistrar kReset{[] {
    RendererState& state = State();
    // Assigning the fresh state destroys the device, and GL objects can only be deleted while
    // their context is current.
    if (state.device && RenderSurface::Current()) RenderSurface::Current()->MakeCurrent();
    state = RendererState{};
}};

Color32 ToColor32(Color c) { return Color32(c); }

PixelRect ViewportOf(const Camera& camera, int width, int height) {
    const Rect r = camera.rect();
    const float x0 = std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(width);
    const float y0 = std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(height);
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f) * static_cast<float>(width);
    const float y1 = std::clamp(r.y + r.height, 0.0f, 1.0f) * static_cast<float>(height);
    // Edges are rounded, not sizes, so neighbouring views neither overlap nor leave a gap. On a
    // target 101 wide, two half-width cameras meet at 50.5, rounded to 51: the left covers 0 to
    // 51, the right starts at 51 and is 50 wide.
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return PixelRect{ix, iy, static_cast<int>(std::lround(x1)) - ix, static_cast<int>(std::lround(y1)) - iy};
}

// Puts exactly `wanted` masks into the stencil (value 1 inside any of them),
// unless it holds them already.
void PrepareSpriteMasks(const std::vector<const DrawBatch*>& wanted, FrameDrawer& frame) {
    RendererState& state = State();
    // Both checks are needed: the owner shows that nobody else has claimed or changed the stencil
    // since, the list that it holds these very masks. Consecutive batches under the same masks
    // thus share one stencil pass.
    if (frame.stencilOwner() == &state && wanted == state.stencilMasks) return;
    frame.ClearStencil();
    for (const DrawBatch* mask : wanted) {
        DrawState write;
        write.texture = frame.device().TextureFor(mask->texture);
        write.shader = GpuShader::MaskWrite;
        // A mask leaves no colour; it writes 1 wherever its shape lands, so overlapping masks
        // merge into one area.
        write.colorWrite = false;
        write.stencil = StencilState{StencilTest::Always, 1, StencilWrite::Replace};
        DrawWorldBatch(*mask, write, frame);
    }
    state.stencilMasks = wanted;
    // Must come after ClearStencil, which resets the owner to null.
    frame.SetStencilOwner(&state);
}

void DrawRendererBatch(const DrawBatch& batch, FrameDrawer& frame) {
    if (batch.writesMask) return;  // masks reach the stencil when a masked batch needs them
    DrawState draw;
    draw.texture = frame.device().TextureFor(batch.texture);
    draw.blend = batch.blend;
    if (batch.maskInteraction != SpriteMaskInteraction::None) {
        RendererState& state = State();
        std::vector<const DrawBatch*>& covering = state.covering;
        covering.clear();
        for (const DrawBatch* mask : state.masks)
            if (mask->MasksKey(batch.key)) covering.push_back(mask);
        // A renderer outside every mask's range is drawn as if no mask were there.
        if (!covering.empty()) {
            PrepareSpriteMasks(covering, frame);
            // The masks wrote 1, so inside means equal to 1 and outside means anything else.
            draw.stencil.test = batch.maskInteraction == SpriteMaskInteraction::VisibleInsideMask
                                    ? StencilTest::Equal
                                    : StencilTest::NotEqual;
            draw.stencil.reference = 1;
        }
    }
    DrawWorldBatch(batch, draw, frame);
}

void ClearView(const Camera& camera, FrameDrawer& frame) {
    switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        const Color32 color = ToColor32(camera.backgroundColor());
        frame.device().Clear(frame.viewport(), &color, true);
        break;
    }
    case CameraClearFlags::Depth: frame.device().Clear(frame.viewport(), nullptr, true); break;
    case CameraClearFlags::Nothing: break;
    }
    // Needed for Nothing too: the stencil may still have an earlier camera's masks, and without an
    // owner the next masked batch clears it first.
    frame.StencilChanged();
}

void DrawCamera(const Camera& camera, FrameDrawer& frame) {
    RendererState& state = State();
    const PixelRect viewport = ViewportOf(camera, frame.targetWidth(), frame.targetHeight());
    // A rect outside the target clamps to no area, and such a camera is neither cleared nor drawn.
    if (viewport.width <= 0 || viewport.height <= 0) return;
    frame.SetView(camera.projectionMatrix() * camera.worldToCameraMatrix(), viewport);
    ClearView(camera, frame);

    DrawBatchList& batches = state.batches;
    // The batches stay in renderer order and only the light entries are sorted. The mask list
    // points into this one, which must not change until the camera is done.
    Renderer::CollectBatches(camera, batches);
    state.entries.clear();
    state.masks.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        // The index finds the batch again after sorting. The sequence runs on over the sources'
        // items, so on equal keys batches draw before items, and items in the order their sources
        // registered.
        state.entries.push_back(Entry{batches[i].key, nullptr, static_cast<int>(i), state.entries.size()});
        if (batches[i].writesMask) state.masks.push_back(&batches[i]);
    }
    for (SceneDrawSource* source : Sources()) {
        state.items.clear();
        source->CollectFor(camera, state.items);
        for (const SceneDrawSource::Item& item : state.items)
            state.entries.push_back(Entry{item.key, source, item.index, state.entries.size()});
    }
    // A plain sort with the insertion place as the last key: stable, and
    // without the buffer a stable sort takes on every call.
    std::sort(state.entries.begin(), state.entries.end(), [](const Entry& a, const Entry& b) {
        if (DrawsBefore(a.key, b.key)) return true;
        if (DrawsBefore(b.key, a.key)) return false;
        return a.sequence < b.sequence;
    });
    for (const Entry& entry : state.entries) {
        if (entry.source) {
            entry.source->DrawItem(entry.index, frame);
        } else {
            DrawRendererBatch(batches[static_cast<std::size_t>(entry.index)], frame);
        }
    }
    // These point into the batch list, which the next camera refills; a stale address could
    // otherwise match a new batch in PrepareSpriteMasks.
    state.masks.clear();
    state.stencilMasks.clear();
}

bool ReadyDevice(const std::shared_ptr<RenderSurface>& surface) {
    RendererState& state = State();
    if (state.surface != surface) {
        state.device.reset();
        state.failed = false;
        state.surface = surface;
    }
    // A failure sticks until another surface is attached or the runtime is reset, so the error is
    // logged once instead of on each frame.
    if (state.failed) return false;
    // Asked for on each frame, even with a device at hand, because other code may have made
    // another context current.
    if (!surface->MakeCurrent()) {
        Console::LogError("GPU renderer: the surface's GL context could not be made current; nothing is drawn.");
        state.failed = true;
        return false;
    }
    if (state.device) return true;
    std::string error;
    state.device = GraphicsDevice::Create(&error);
    if (!state.device) {
        Console::LogError("GPU renderer: " + error + "; nothing is drawn.");
        state.failed = true;
    }
    return state.device != nullptr;
}

std::shared_ptr<RenderSurface> CurrentSurface() {
    // The attached surface, shared so a detach during the frame cannot pull it away.
    RenderSurface* current = RenderSurface::Current();
    if (!current) return nullptr;
    RendererState& state = State();
    if (state.surface.get() == current) return state.surface;
    return std::shared_ptr<RenderSurface>(std::shared_ptr<RenderSurface>{}, current);
}

const FrameHookRegistrar kFrameHook{FramePhase::Render, [] { SceneRenderer::RenderFrame(); }};

} // namespace

void DrawWorldBatch(const DrawBatch& batch, const DrawState& state, FrameDrawer& frame) {
    std::vector<GpuVertex>& vertices = State().vertices;
    vertices.clear();
    for (const DrawVertex& v : batch.vertices) {
        GpuVertex g = frame.ToClip(frame.worldToClip(), v.position);
        g.u = v.uv.x;
        g.v = v.uv.y;
        g.color = v.color;
        vertices.push_back(g);
    }
    frame.device().Draw(state, vertices, batch.indices);
}

// Stores the bare address and does not look for duplicates: the source must outlive its use here,
// and adding it twice draws it twice.
void SceneRenderer::AddSource(SceneDrawSource& source) { Sources().push_back(&source); }

int SceneRenderer::lastDrawCalls() { return State().drawCalls; }

void SceneRenderer::RenderFrame() {
    const std::shared_ptr<RenderSurface> surface = CurrentSurface();
    if (!surface || surface->width() <= 0 || surface->height() <= 0) return;
    if (!ReadyDevice(surface)) return;
    RendererState& state = State();
    GraphicsDevice& device = *state.device;
    GlyphAtlas::Shared().BeginFrame();
    device.BeginTarget(surface->framebuffer(), surface->width(), surface->height());
    FrameDrawer frame(device, surface->width(), surface->height());

    // What no camera covers stays black.
    const Color32 black(0, 0, 0, 255);
    device.Clear(frame.viewport(), &black, true);

    std::vector<Camera*>& cameras = state.cameras;
    Camera::AllCameras(cameras);
    // Insertion sort: stable, in place, and the list is a handful long.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth() < cameras[j - 1]->depth(); --j)
            std::swap(cameras[j], cameras[j - 1]);
    for (const Camera* camera : cameras) DrawCamera(*camera, frame);

    const PixelRect whole{0, 0, surface->width(), surface->height()};
    // With the identity view, world positions are clip positions: (-1, -1) is the lower left
    // corner of the target and (1, 1) the upper right.
    frame.SetView(Matrix4x4::identity, whole);
    frame.StencilChanged();
    for (SceneDrawSource* source : Sources()) source->DrawOverlay(frame);
    device.EndFrame();
    state.drawCalls = device.drawCalls();
    // Capture reads the framebuffer, so it must run before Present: after a window's swap the back
    // buffer may no longer hold this frame.
    ScreenCapture::FinishFrame(*surface);
    surface->Present();
}

} // namespace engine
