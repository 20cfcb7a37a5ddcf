// Draws the canvases for the scene renderer: camera-mode and world canvases
// at their sorting place in each camera's list, overlay canvases on top. A
// canvas walks its hierarchy in graphic depth order; a nested canvas that
// overrides sorting is drawn as a unit of its own at its own place.
//
// Per graphic: the mesh through the graphic's world matrix, colours times
// rendererColor and inheritedAlpha, the texture of mainTexture (text: the
// glyph atlas, each quad's glyph read from the mesh's second uv set), the
// RectMask2D clip rect as the scissor, and Mask levels in the stencil (the
// mask graphic increments, its subtree tests equal, the level is popped by
// drawing the mask graphic again with decrement once the subtree is done).
// Scene renderers placed under a canvas (particles, sprites) draw their
// batches right after their object's graphic, so they sit between the
// graphics before and after them, inside the stencil level of their masks
// and the clip of their rect masks. A renderer's mask interaction answers to
// the sprite masks under the same canvas.
//
// The stencil is shared: Mask levels own its low seven bits, the sprite
// masks its top bit, so a masked sprite inside a Mask tests both at once.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr int kMaskLevelBits = 0x7F;
constexpr int kSpriteMaskBit = 0x80;

// A test (and write) of the Mask levels, leaving the sprite-mask bit alone.
StencilState LevelStencil(StencilTest test, int level, StencilWrite write) {
    StencilState stencil{test, level, write};
    stencil.readMask = kMaskLevelBits;
    stencil.writeMask = kMaskLevelBits;
    return stencil;
}

// The component as a T when it is one: the engine's own type chain, a few
// pointer steps, where a dynamic_cast compares type names.
template <class T>
T* As(Component* component) {
    return component && component->GetType().IsSubclassOf(T::StaticType()) ? static_cast<T*>(component) : nullptr;
}

// What a node's ancestors and the node itself hand down to what is drawn
// there: the intersection of the enabled RectMask2D rects, the number of
// enabled Masks, and the canvas groups' alpha. The walk folds each node in
// on its way down, instead of every graphic walking up to find them.
struct Inherited {
    std::optional<Rect> clip;
    int maskDepth = 0;
    float alpha = 1.0f;
};

// The node's share of Inherited added to what lies above it.
Inherited Fold(const Inherited& above, const GameObject& object) {
    if (object.IsDestroyed()) return above;
    Inherited here = above;
    float groupAlpha = 1.0f;
    bool ignoreParentGroups = false;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (const auto* rectMask = As<RectMask2D>(c)) {
            if (!rectMask->isActiveAndEnabled()) continue;
            const Rect r = rectMask->worldClipRect();
            here.clip = here.clip ? Rect::MinMaxRect(Mathf::Max(here.clip->xMin(), r.xMin()),
                                                     Mathf::Max(here.clip->yMin(), r.yMin()),
                                                     Mathf::Min(here.clip->xMax(), r.xMax()),
                                                     Mathf::Min(here.clip->yMax(), r.yMax()))
                                  : r;
        } else if (const auto* mask = As<Mask>(c)) {
            if (mask->MaskEnabled()) ++here.maskDepth;
        } else if (const auto* group = As<CanvasGroup>(c)) {
            if (!group->enabled() || group->IsDestroyed()) continue;
            groupAlpha *= group->alpha();
            if (group->ignoreParentGroups()) ignoreParentGroups = true;
        }
    }
    // A group that ignores its parents' groups starts the product afresh.
    here.alpha = groupAlpha * (ignoreParentGroups ? 1.0f : above.alpha);
    return here;
}

// What lies above a unit's root, folded from the top of the hierarchy down.
Inherited InheritedAbove(const Transform& root, std::vector<const Transform*>& chain) {
    chain.clear();
    for (const Transform* t = root.parent(); t; t = t->parent()) chain.push_back(t);
    Inherited above;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const GameObject* object = (*it)->gameObject()) above = Fold(above, *object);
    return above;
}

class CanvasDrawer final : public SceneDrawSource {
public:
    CanvasDrawer() { SceneRenderer::AddSource(*this); }

    void CollectFor(const Camera& camera, std::vector<Item>& out) override {
        _units.clear();
        Canvas::ActiveCanvases(_active);
        for (Canvas* canvas : _active) {
            if (!IsUnit(*canvas)) continue;
            const Canvas* root = canvas->rootCanvas();
            const RenderMode mode = root->renderMode();
            const bool seen = (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() == &camera) ||
                              (mode == RenderMode::WorldSpace &&
                               (camera.cullingMask() & (1 << canvas->gameObject()->layer())) != 0);
            if (!seen) continue;
            const Canvas* sorting = canvas->overrideSorting() ? canvas : root;
            const Vector3 offset = canvas->transform()->position() - camera.transform()->position();
            DrawSortKey key;
            key.sortingLayerValue = SortingLayer::GetLayerValueFromName(sorting->sortingLayerName());
            key.sortingOrder = canvas->effectiveSortingOrder();
            key.viewDepth = Vector3::Dot(offset, camera.transform()->forward());
            out.push_back(Item{key, static_cast<int>(_units.size())});
            _units.push_back(canvas);
        }
    }

    void DrawItem(int index, FrameDrawer& frame) override {
        DrawUnit(*_units[static_cast<std::size_t>(index)], frame);
    }

    void DrawOverlay(FrameDrawer& frame) override {
        const float width = static_cast<float>(Screen::width());
        const float height = static_cast<float>(Screen::height());
        frame.SetView(Matrix4x4::Ortho(0.0f, width, 0.0f, height, -100000.0f, 100000.0f),
                      PixelRect{0, 0, frame.targetWidth(), frame.targetHeight()});
        Canvas::ActiveCanvases(_active);
        for (Canvas* canvas : _active) {
            if (!IsUnit(*canvas)) continue;
            const Canvas* root = canvas->rootCanvas();
            const bool overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                                 (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera());
            if (overlay) DrawUnit(*canvas, frame);
        }
    }

private:
    static bool IsUnit(const Canvas& canvas) { return canvas.isRootCanvas() || canvas.overrideSorting(); }

    void DrawUnit(Canvas& canvas, FrameDrawer& frame) {
        _unit = &canvas;
        _stencilCleared = false;
        _spriteMasksCollected = false;
        _heldSpriteMasks.clear();
        _scale = canvas.scaleFactor();
        Walk(*canvas.transform(), InheritedAbove(*canvas.transform(), _chain), 0, frame);
    }

    // Whether the unit's walk goes into `node`: it must be active and not a
    // nested canvas that is drawn as a unit of its own.
    bool Enters(const Transform& node) const {
        const GameObject* object = node.gameObject();
        if (!object || !object->activeInHierarchy()) return false;
        if (&node == _unit->transform()) return true;
        for (const auto& component : object->components())
            if (const auto* nested = As<Canvas>(component.get()))
                return !(nested->isActiveAndEnabled() && nested->overrideSorting());
        return true;
    }

    void Walk(Transform& node, const Inherited& above, int maskLevel, FrameDrawer& frame) {
        if (!Enters(node)) return;
        GameObject* object = node.gameObject();
        const Inherited inherited = Fold(above, *object);
        Graphic* graphic = nullptr;
        const Mask* mask = nullptr;
        for (const auto& component : object->components()) {
            if (!graphic) graphic = As<Graphic>(component.get());
            if (!mask) mask = As<Mask>(component.get());
        }
        const bool drawn = graphic && graphic->isActiveAndEnabled() && graphic->depth() >= 0;
        const bool masking = drawn && mask && mask->MaskEnabled() && mask->graphic() == graphic;
        const auto* maskable = graphic ? As<MaskableGraphic>(graphic) : nullptr;
        const bool masked = maskable && maskable->maskable();
        const bool culled = masked && maskable->IsCulledBy(inherited.clip);
        int level = 0;
        if (masking) {
            if (!_stencilCleared) {
                frame.ClearStencil();
                _stencilCleared = true;
            }
            level = maskable ? (masked ? inherited.maskDepth : 0) : 1;
            DrawState state = BaseState(*graphic, masked, inherited, frame);
            state.shader = GpuShader::MaskWrite;
            state.colorWrite = false;
            state.stencil = LevelStencil(StencilTest::Equal, level - 1, StencilWrite::Increment);
            DrawGraphic(*graphic, state, inherited.alpha, frame, true);
            if (mask->showMaskGraphic()) {
                DrawState shown = BaseState(*graphic, masked, inherited, frame);
                shown.stencil = LevelStencil(StencilTest::Equal, level, StencilWrite::Keep);
                DrawGraphic(*graphic, shown, inherited.alpha, frame, false);
            }
        } else if (drawn && !culled) {
            DrawGraphic(*graphic, BaseState(*graphic, masked, inherited, frame), inherited.alpha, frame, false);
        }
        const int innerLevel = masking ? level : maskLevel;
        DrawRenderers(*object, inherited.clip, innerLevel, frame);
        for (int i = 0; i < node.childCount(); ++i)
            if (Transform* child = node.GetChild(i)) Walk(*child, inherited, innerLevel, frame);
        if (masking) {
            DrawState pop = BaseState(*graphic, masked, inherited, frame);
            pop.shader = GpuShader::MaskWrite;
            pop.colorWrite = false;
            pop.stencil = LevelStencil(StencilTest::Equal, level, StencilWrite::Decrement);
            DrawGraphic(*graphic, pop, inherited.alpha, frame, true);
        }
    }

    // The batches of the object's scene renderers, in world space like the
    // canvas's own vertices, clipped like a graphic in their place would be.
    void DrawRenderers(const GameObject& object, const std::optional<Rect>& clip, int maskLevel, FrameDrawer& frame) {
        for (const auto& component : object.components()) {
            const auto* renderer = As<Renderer>(component.get());
            if (!renderer || !renderer->enabled()) continue;
            _batches.Clear();
            renderer->AppendBatches(_batches);
            for (const DrawBatch& batch : _batches) {
                if (batch.writesMask) continue;
                DrawState state;
                state.texture = frame.device().TextureFor(batch.texture);
                state.blend = batch.blend;
                state.stencil = RendererStencil(batch, maskLevel, frame);
                if (clip) {
                    state.scissor = true;
                    state.scissorRect = ScissorOf(*clip, frame);
                }
                DrawWorldBatch(batch, state, frame);
            }
        }
    }

    // The Mask level, and for a renderer with a mask interaction the
    // sprite-mask bit: set inside, clear outside. A renderer that no mask's
    // range covers is drawn as if no sprite mask were there.
    StencilState RendererStencil(const DrawBatch& batch, int maskLevel, FrameDrawer& frame) {
        if (batch.maskInteraction != SpriteMaskInteraction::None && HoldSpriteMasksFor(batch.key, frame)) {
            const int inside = batch.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? kSpriteMaskBit : 0;
            return StencilState{StencilTest::Equal, maskLevel | inside, StencilWrite::Keep};
        }
        if (maskLevel > 0) return LevelStencil(StencilTest::Equal, maskLevel, StencilWrite::Keep);
        return StencilState{};
    }

    // Puts exactly the unit's sprite masks that cover `key` into the
    // stencil's sprite-mask bit, unless it holds them already; false when
    // none covers it.
    bool HoldSpriteMasksFor(const DrawSortKey& key, FrameDrawer& frame) {
        if (!_spriteMasksCollected) {
            _spriteMasks.Clear();
            CollectSpriteMasks(*_unit->transform());
            _spriteMasksCollected = true;
        }
        _covering.clear();
        for (const DrawBatch& mask : _spriteMasks)
            if (mask.MasksKey(key)) _covering.push_back(&mask);
        if (_covering.empty()) return false;
        if (_covering == _heldSpriteMasks) return true;
        if (!_stencilCleared) {
            frame.ClearStencil();
            _stencilCleared = true;
        } else {
            WriteSpriteMasks(_heldSpriteMasks, 0, frame);
        }
        WriteSpriteMasks(_covering, kSpriteMaskBit, frame);
        _heldSpriteMasks = _covering;
        frame.StencilChanged();
        return true;
    }

    static void WriteSpriteMasks(const std::vector<const DrawBatch*>& masks, int bit, FrameDrawer& frame) {
        for (const DrawBatch* mask : masks) {
            DrawState write;
            write.texture = frame.device().TextureFor(mask->texture);
            write.shader = GpuShader::MaskWrite;
            write.colorWrite = false;
            write.stencil = StencilState{StencilTest::Always, bit, StencilWrite::Replace};
            write.stencil.writeMask = kSpriteMaskBit;
            DrawWorldBatch(*mask, write, frame);
        }
    }

    // The mask batches of the sprite masks the unit's walk reaches.
    void CollectSpriteMasks(const Transform& node) {
        if (!Enters(node)) return;
        for (const auto& component : node.gameObject()->components()) {
            const auto* mask = As<SpriteMask>(component.get());
            if (mask && mask->enabled()) mask->AppendBatches(_spriteMasks);
        }
        for (int i = 0; i < node.childCount(); ++i)
            if (const Transform* child = node.GetChild(i)) CollectSpriteMasks(*child);
    }

    // A maskable graphic answers to the Masks (by depth) and RectMask2Ds above it.
    DrawState BaseState(const Graphic& graphic, bool masked, const Inherited& inherited, FrameDrawer& frame) {
        DrawState state;
        const std::shared_ptr<Material> material = graphic.materialForRendering();
        if (material) state.blend = BlendModeFromShaderName(material->shaderName);
        if (masked) {
            if (inherited.maskDepth > 0)
                state.stencil = LevelStencil(StencilTest::Equal, inherited.maskDepth, StencilWrite::Keep);
            if (inherited.clip) {
                state.scissor = true;
                state.scissorRect = ScissorOf(*inherited.clip, frame);
            }
        }
        return state;
    }

    static PixelRect ScissorOf(const Rect& world, FrameDrawer& frame) {
        const Vector3 a = frame.ToPixels(Vector3(world.xMin(), world.yMin(), 0.0f));
        const Vector3 b = frame.ToPixels(Vector3(world.xMax(), world.yMax(), 0.0f));
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // Draws the mesh; a stencil pass (`shapeOnly`) keeps the vertex alpha at
    // the smallest cutoff so every covered texel counts.
    void DrawGraphic(Graphic& graphic, DrawState state, float inheritedAlpha, FrameDrawer& frame, bool shapeOnly) {
        const UIMesh& mesh = graphic.mesh();
        if (mesh.vertices.empty() || mesh.triangles.empty()) return;
        const Matrix4x4 toClip = frame.worldToClip() * graphic.transform()->localToWorldMatrix();
        Color tint = graphic.rendererColor();
        tint.a *= inheritedAlpha;
        // An untinted graphic keeps its mesh colours as they are (the float
        // round trip would give the same bytes).
        const bool untinted = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
        _vertices.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            GpuVertex& v = _vertices[i];
            v = frame.ToClip(toClip, mesh.vertices[i]);
            if (i < mesh.uvs.size()) {
                v.u = mesh.uvs[i].x;
                v.v = mesh.uvs[i].y;
            }
            if (shapeOnly) {
                v.color = Color32(255, 255, 255, 1);
            } else if (i >= mesh.colors.size()) {
                v.color = untinted ? Color32(255, 255, 255, 255) : Color32(tint);
            } else {
                v.color = untinted ? mesh.colors[i] : Color32(Color(mesh.colors[i]) * tint);
            }
        }
        if (const auto* text = As<Text>(&graphic)) {
            DrawText(*text, mesh, state, frame);
            return;
        }
        state.texture = frame.device().TextureFor(graphic.mainTexture());
        _indices.clear();
        for (int index : mesh.triangles)
            if (index >= 0 && static_cast<std::size_t>(index) < _vertices.size())
                _indices.push_back(static_cast<std::uint32_t>(index));
        _indices.resize(_indices.size() - _indices.size() % 3);
        frame.device().Draw(state, _vertices, _indices);
    }

    // Each triangle takes its glyph's atlas page; its corners' glyph-box uvs
    // become places on that page. The two triangles of a glyph's quad look
    // it up once, and the triangles on one page go to the device together.
    void DrawText(const Text& text, const UIMesh& mesh, DrawState state, FrameDrawer& frame) {
        if (state.shader == GpuShader::Sprite) state.shader = GpuShader::Text;
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        const TextInfo& info = text.textInfo();
        _textVertices.clear();
        _textIndices.clear();
        const auto drawRun = [&] {
            if (_textIndices.empty()) return;
            frame.device().Draw(state, _textVertices, _textIndices);
            _textVertices.clear();
            _textIndices.clear();
        };
        bool looked = false;
        Vector2 lookedUp;
        AtlasGlyph entry;
        unsigned pageTexture = 0;
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const int first = mesh.triangles[t];
            if (first < 0 || static_cast<std::size_t>(first) >= mesh.uvs1.size()) continue;
            const Vector2 glyph = mesh.uvs1[static_cast<std::size_t>(first)];
            if (!looked || glyph.x != lookedUp.x || glyph.y != lookedUp.y) {
                entry = FindGlyph(text, info, glyph, atlas);
                looked = true;
                lookedUp = glyph;
                if (!entry.empty()) {
                    const GlyphAtlas::Page& page = atlas.page(entry.page);
                    pageTexture = frame.device().AlphaTexture(static_cast<std::uint64_t>(entry.page),
                                                              GlyphAtlas::kPageSize, GlyphAtlas::kPageSize,
                                                              page.alpha, page.version);
                }
            }
            if (entry.empty()) continue;
            GpuVertex corners[3];
            bool valid = true;
            for (int c = 0; c < 3; ++c) {
                const int index = mesh.triangles[t + static_cast<std::size_t>(c)];
                if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
                    valid = false;
                    break;
                }
                corners[c] = _vertices[static_cast<std::size_t>(index)];
                corners[c].u = entry.u0 + (entry.u1 - entry.u0) * corners[c].u;
                corners[c].v = entry.v0 + (entry.v1 - entry.v0) * corners[c].v;
            }
            if (!valid) continue;
            if (pageTexture != state.texture) {
                drawRun();
                state.texture = pageTexture;
            }
            const auto base = static_cast<std::uint32_t>(_textVertices.size());
            _textVertices.insert(_textVertices.end(), corners, corners + 3);
            _textIndices.insert(_textIndices.end(), {base, base + 1, base + 2});
        }
        drawRun();
    }

    // The atlas entry of a text quad's glyph: its code point and, in the
    // second uv set, its face and layout size, drawn at the canvas's scale.
    AtlasGlyph FindGlyph(const Text& text, const TextInfo& info, Vector2 glyph, GlyphAtlas& atlas) const {
        const int face = static_cast<int>(glyph.y / Text::kGlyphFaceStride);
        const float layoutSize = glyph.y - static_cast<float>(face) * Text::kGlyphFaceStride;
        std::shared_ptr<Font> font = face >= 0 && static_cast<std::size_t>(face) < info.meshInfo.size()
                                         ? info.meshInfo[static_cast<std::size_t>(face)].font
                                         : nullptr;
        if (!font) font = face == 1 ? Font::DefaultBold() : (text.font() ? text.font() : Font::Default());
        const int pixelSize = static_cast<int>(std::lround(layoutSize * _scale));
        return atlas.Find(font, static_cast<char32_t>(glyph.x), pixelSize);
    }

    // Kept between frames so a steady frame reuses their memory.
    std::vector<Canvas*> _active;
    std::vector<const Transform*> _chain;
    std::vector<Canvas*> _units;
    DrawBatchList _batches;
    DrawBatchList _spriteMasks;
    std::vector<const DrawBatch*> _covering;
    std::vector<const DrawBatch*> _heldSpriteMasks;
    const Canvas* _unit = nullptr;
    bool _spriteMasksCollected = false;
    std::vector<GpuVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<GpuVertex> _textVertices;
    std::vector<std::uint32_t> _textIndices;
    bool _stencilCleared = false;
    float _scale = 1.0f;
};

CanvasDrawer& Drawer() {
    static CanvasDrawer drawer;
    return drawer;
}

// Registers the canvases with the scene renderer at start-up.
[[maybe_unused]] const CanvasDrawer& kCanvasDrawer = Drawer();

} // namespace

} // namespace engine
