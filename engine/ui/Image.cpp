/*
 * Turns a sprite into UI mesh geometry as a single quad, a nine-part frame, repeated tiles or a
 * partial fill, and also derives preferred sizes and alpha-based raycast hits from it.
 * OnPopulateMesh clears the helper and picks a generator by type; the generators append quads or
 * triangle fans, and without a sprite the base graphic draws instead. Sizes in sprite pixels are
 * divided by pixelsPerUnit to become rect units. Setters ignore unchanged values; sprite and type
 * changes mark everything dirty, the other setters only the vertices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Console.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
             Color32 color) {
    // Indices are relative to the vertices already present, so quads can be appended one after
    // another. The corners go bottom-left, top-left, top-right, bottom-right, which is clockwise
    // with y up.
    const int start = vh.currentVertCount();
    vh.AddVert(Vector3(x0, y0, 0.0f), color, Vector4(u0, v0));
    vh.AddVert(Vector3(x0, y1, 0.0f), color, Vector4(u0, v1));
    vh.AddVert(Vector3(x1, y1, 0.0f), color, Vector4(u1, v1));
    vh.AddVert(Vector3(x1, y0, 0.0f), color, Vector4(u1, v0));
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Covers [x0, x1] x [y0, y1] with tiles of the given size (along the axes
// asked), each showing the uv box [u0, u1] x [v0, v1]; the last tile of a
// row or column shows only the part of the box that fits.
void TileRegion(VertexHelper& vh, float x0, float x1, float y0, float y1, float tileW, float tileH, bool tileX,
                bool tileY, float u0, float v0, float u1, float v1, Color32 color) {
    // A border of zero width makes an empty region, which adds no geometry.
    if (x1 <= x0 || y1 <= y0) return;
    // An axis that does not repeat, or has no usable tile size, takes the whole extent as one
    // step. This also keeps the step above zero, without which the loops would not end.
    const float stepX = tileX && tileW > 0.0f ? tileW : x1 - x0;
    const float stepY = tileY && tileH > 0.0f ? tileH : y1 - y0;
    // The tolerance stops rounding error from adding a sliver tile at the far edge.
    for (float y = y0; y < y1 - 1e-4f; y += stepY) {
        const float yEnd = Mathf::Min(y + stepY, y1);
        // A cut tile shows the matching share of the uv box: tiles of 40 over a length of 100
        // start at 0, 40 and 80, and the last, 20 long, shows half.
        const float vEnd = v0 + (v1 - v0) * ((yEnd - y) / stepY);
        for (float x = x0; x < x1 - 1e-4f; x += stepX) {
            const float xEnd = Mathf::Min(x + stepX, x1);
            const float uEnd = u0 + (u1 - u0) * ((xEnd - x) / stepX);
            AddQuad(vh, x, y, xEnd, yEnd, u0, v0, uEnd, vEnd, color);
        }
    }
}

// Degrees counter-clockwise from the positive x axis, between -180 and 180.
float AngleOf(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg; }

// Where a ray from a point inside (or on the edge of) the rect leaves it.
Vector2 ExitPoint(const Rect& r, Vector2 from, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(rad), std::sin(rad));
    // The nearest side ahead of the ray decides, so the smallest distance wins. Sides almost
    // parallel to the ray are left out, as dividing by a near-zero component would blow up. From
    // (0, 0) at 45 degrees both far sides give about 1.414, hence (1, 1).
    float t = Mathf::Infinity;
    if (d.x > 1e-6f) t = Mathf::Min(t, (r.xMax() - from.x) / d.x);
    if (d.x < -1e-6f) t = Mathf::Min(t, (r.xMin() - from.x) / d.x);
    if (d.y > 1e-6f) t = Mathf::Min(t, (r.yMax() - from.y) / d.y);
    if (d.y < -1e-6f) t = Mathf::Min(t, (r.yMin() - from.y) / d.y);
    // With no usable distance the ray ends at its own starting point.
    if (!std::isfinite(t) || t < 0.0f) t = 0.0f;
    // Clamping removes the rounding error that could put the point just outside the rect.
    return Vector2(Mathf::Clamp(from.x + d.x * t, r.xMin(), r.xMax()), Mathf::Clamp(from.y + d.y * t, r.yMin(), r.yMax()));
}

// The part of the rect swept by a ray turning from startAngle by sweep
// degrees (positive: counter-clockwise) around a centre, as a triangle fan.
// Angles are taken in the rect's normalised space (the unit square), so a
// half turn of a 90-degree fill ends on the rect's diagonal whatever its
// aspect, as the fill reads on the stretched sprite.
void AddSector(VertexHelper& vh, const Rect& r, Vector2 centre01, float startAngle, float sweep, Vector4 uv,
               Color32 color) {
    const Rect unit(0.0f, 0.0f, 1.0f, 1.0f);
    // Maps a point of the unit square to position and uv together, so the sprite stays fixed in
    // the rect while the sector only uncovers it.
    auto emit = [&](Vector2 p) {
        const Vector3 position(Mathf::LerpUnclamped(r.xMin(), r.xMax(), p.x),
                               Mathf::LerpUnclamped(r.yMin(), r.yMax(), p.y), 0.0f);
        vh.AddVert(position, color,
                   Vector4(Mathf::LerpUnclamped(uv.x, uv.z, p.x), Mathf::LerpUnclamped(uv.y, uv.w, p.y)));
    };
    const float direction = sweep >= 0.0f ? 1.0f : -1.0f;
    const float extent = std::fabs(sweep);
    // Outline points of the sector, each with the degrees swept from the start angle until the ray
    // reaches it.
    std::vector<std::pair<float, Vector2>> boundary;
    boundary.emplace_back(0.0f, ExitPoint(unit, centre01, startAngle));
    const Vector2 corners[4] = {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 0.0f)};
    for (const Vector2& corner : corners) {
        // In a 90-degree fill the centre is itself a corner and has no direction from the centre.
        if ((corner - centre01).sqrMagnitude() < 1e-10f) continue;
        // Measures the corner in the turning direction and wraps it to 0 up to 360. From a centre
        // of (0.5, 0.5), starting at -90 and turning clockwise, the corner (0, 0) lies at -135, so
        // it is reached after 45 degrees.
        float relative = (AngleOf(centre01, corner) - startAngle) * direction;
        relative = std::fmod(relative, 360.0f);
        if (relative < 0.0f) relative += 360.0f;
        // Corners at either end of the sweep are left out, since the exit points already stand
        // there and a second point would make an empty triangle.
        if (relative > 1e-4f && relative < extent - 1e-4f) boundary.emplace_back(relative, corner);
    }
    boundary.emplace_back(extent, ExitPoint(unit, centre01, startAngle + sweep));
    // The corners were tested in a fixed order; the fan needs them in the order the ray meets
    // them.
    std::stable_sort(boundary.begin(), boundary.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const int start = vh.currentVertCount();
    emit(centre01);
    for (const auto& entry : boundary) emit(entry.second);
    const int count = static_cast<int>(boundary.size());
    // Vertex start is the centre and start + i is outline point i - 1, so n outline points make n
    // - 1 triangles.
    for (int i = 1; i < count; ++i) {
        // Keep the winding of the quads (clockwise seen from the front).
        if (direction < 0.0f)
            vh.AddTriangle(start, start + i, start + i + 1);
        else
            vh.AddTriangle(start, start + i + 1, start + i);
    }
}

} // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so setting the same Sprite object again after editing it marks nothing
    // dirty.
    if (_sprite == sprite) return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (_overrideSprite == sprite) return;
    _overrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (_type == type) return;
    _type = type;
    // The type also decides the preferred size, so redoing the vertices alone would not be enough.
    SetAllDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (_preserveAspect == value) return;
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (_fillCenter == value) return;
    _fillCenter = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (_fillMethod == method) return;
    _fillMethod = method;
    // An origin number means a different side or corner under each method, and the linear methods
    // accept only 0 and 1, so the old one is not carried over.
    _fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN becomes 0: it never equals itself, so a stored NaN would defeat the unchanged test
    // below.
    const float clamped = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (_fillAmount == clamped) return;
    _fillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (_fillClockwise == value) return;
    _fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // The range depends on the current method, so set the method first. Origin 3 under Horizontal
    // is stored as 1, and a later SetFillMethod to another method resets it to 0.
    const int limit = (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) ? 1 : 3;
    const int clamped = std::clamp(origin, 0, limit);
    if (_fillOrigin == clamped) return;
    _fillOrigin = clamped;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The value ends up in a divisor for border and tile sizes, so it is kept above zero.
    const float clamped = Mathf::Max(0.01f, value);
    if (_pixelsPerUnitMultiplier == clamped) return;
    _pixelsPerUnitMultiplier = clamped;
    SetVerticesDirty();
}

bool Image::hasBorder() const {
    const std::shared_ptr<Sprite>& s = overrideSprite();
    // Border components are left, bottom, right and top; one positive side is enough.
    return s && (s->border.x > 0.0f || s->border.y > 0.0f || s->border.z > 0.0f || s->border.w > 0.0f);
}

// Sprite pixels per rect unit, relative to the canvas reference. A sprite at 200 on a canvas at
// 100 gives 2, so 64 pixels cover 32 units. A missing sprite or canvas counts as 100, and so does
// a zero reference, which could not be divided by.
float Image::pixelsPerUnit() const {
    const std::shared_ptr<Sprite>& s = overrideSprite();
    const float spritePixelsPerUnit = s ? s->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference != 0.0f ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100.0f;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    const std::shared_ptr<Sprite> s = overrideSprite();
    if (s && s->texture) return s->texture;
    return Graphic::mainTexture();
}

void Image::SetNativeSize() {
    const std::shared_ptr<Sprite> s = overrideSprite();
    if (!s) return;
    RectTransform* rt = rectTransform();
    const float ppu = pixelsPerUnit();
    // Brings the anchors together first, so that the size delta set next stands for the whole size
    // instead of adding to a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect.width / ppu, s->rect.height / ppu));
    SetAllDirty();
}

float Image::preferredWidth() const {
    const std::shared_ptr<Sprite>& s = overrideSprite();
    if (!s) return 0.0f;
    // Only the borders need room, as the middle can stretch or repeat: borders of 10 and 10 at one
    // pixel per unit ask for 20.
    if (_type == Type::Sliced || _type == Type::Tiled) return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const std::shared_ptr<Sprite>& s = overrideSprite();
    if (!s) return 0.0f;
    if (_type == Type::Sliced || _type == Type::Tiled) return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

Rect Image::DrawingRect(bool shouldPreserveAspect) const {
    Rect r = GetPixelAdjustedRect();
    const std::shared_ptr<Sprite> s = overrideSprite();
    // Zero or negative sizes return early, which also keeps the ratios below from dividing by
    // zero.
    if (!shouldPreserveAspect || !s || s->rect.height <= 0.0f || r.height <= 0.0f || r.width <= 0.0f) return r;
    // Fit the sprite inside the rect; the pivot stays where it was.
    const Vector2 pivot = rectTransform()->pivot();
    const float spriteRatio = s->rect.width / s->rect.height;
    const float rectRatio = r.width / r.height;
    // The wider shape keeps the full width and loses height. A 200 x 100 sprite in a 100 x 100
    // rect gets height 50, and a pivot of 0.5 moves it up by 25. Otherwise the height stays and
    // the width shrinks the same way.
    if (spriteRatio > rectRatio) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

Vector4 Image::AdjustedBorders(Vector4 border, Rect rect) const {
    // Borders wider than the rect would overlap: shrink both sides alike.
    const float sizes[2] = {std::fabs(rect.width), std::fabs(rect.height)};
    for (int axis = 0; axis < 2; ++axis) {
        float& low = axis == 0 ? border.x : border.y;
        float& high = axis == 0 ? border.z : border.w;
        const float combined = low + high;
        // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, so they meet
        // without crossing. Borders that fit keep their size.
        if (combined > sizes[axis] && combined > 0.0f) {
            const float scale = sizes[axis] / combined;
            low *= scale;
            high *= scale;
        }
    }
    return border;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    // The generators use the sprite without testing it, so the null case has to leave here.
    if (!overrideSprite()) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    // Generators only append, and a nearly empty fill adds nothing, so old geometry must go first.
    vh.Clear();
    switch (_type) {
    case Type::Simple: GenerateSimple(vh, _preserveAspect); break;
    case Type::Sliced: GenerateSliced(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh, _preserveAspect); break;
    }
}

void Image::GenerateSimple(VertexHelper& vh, bool shouldPreserveAspect) const {
    const Rect r = DrawingRect(shouldPreserveAspect);
    const Vector4 uv = overrideSprite()->outerUV();
    AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.x, uv.y, uv.z, uv.w, _color);
}

void Image::GenerateSliced(VertexHelper& vh) const {
    // With no border there is nothing to slice, and the sprite is stretched as one quad without
    // preserving its aspect.
    if (!hasBorder()) {
        GenerateSimple(vh, false);
        return;
    }
    const std::shared_ptr<Sprite> s = overrideSprite();
    const Vector4 outer = s->outerUV();
    const Vector4 inner = s->innerUV();
    const Rect r = GetPixelAdjustedRect();
    // A larger multiplier makes the borders thinner on screen.
    const float ppu = pixelsPerUnit() * _pixelsPerUnitMultiplier;
    const Vector4 b = AdjustedBorders(s->border / ppu, r);
    // Four cuts per axis with matching uv cuts below; cell (i, j) lies between cuts i and i + 1
    // across and j and j + 1 up. Corners keep their border size while the middle cells stretch.
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Leaving out the middle cell draws just the frame.
            if (!_fillCenter && i == 1 && j == 1) continue;
            AddQuad(vh, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], _color);
        }
}

void Image::GenerateTiled(VertexHelper& vh) const {
    const std::shared_ptr<Sprite> s = overrideSprite();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit() * _pixelsPerUnitMultiplier;
    const Vector4 outer = s->outerUV();
    const Vector4 inner = s->innerUV();
    // Without borders these are zero, so the inner area becomes the whole rect.
    const Vector4 b = hasBorder() ? AdjustedBorders(s->border / ppu, r) : Vector4::zero;
    // One tile is the sprite's part between the borders: 64 pixels with borders of 8 and 8 at one
    // pixel per unit give 48.
    float tileW = (s->rect.width - s->border.x - s->border.z) / ppu;
    float tileH = (s->rect.height - s->border.y - s->border.w) / ppu;
    const float innerW = r.width - b.x - b.z;
    const float innerH = r.height - b.y - b.w;
    // A sprite whose borders use up its whole width or height has no middle to repeat, so a single
    // tile spans the inner area.
    if (tileW <= 0.0f) tileW = innerW;
    if (tileH <= 0.0f) tileH = innerH;
    // A huge rect of tiny tiles would make an unbounded mesh: keep it under
    // about 16k tiles by growing the tiles.
    constexpr float kMaxTiles = 16384.0f;
    if (tileW > 0.0f && tileH > 0.0f) {
        const float tiles = std::ceil(innerW / tileW) * std::ceil(innerH / tileH);
        if (tiles > kMaxTiles) {
            // Both axes grow by the same factor, so the square root is enough: 65536 tiles give a
            // factor of 2 and about a quarter as many tiles.
            const float grow = std::sqrt(tiles / kMaxTiles);
            tileW *= grow;
            tileH *= grow;
        }
    }
    if (!hasBorder()) {
        TileRegion(vh, r.xMin(), r.xMax(), r.yMin(), r.yMax(), tileW, tileH, true, true, outer.x, outer.y, outer.z,
                   outer.w, _color);
        return;
    }
    const float x0 = r.xMin(), x1 = r.xMin() + b.x, x2 = r.xMax() - b.z, x3 = r.xMax();
    const float y0 = r.yMin(), y1 = r.yMin() + b.y, y2 = r.yMax() - b.w, y3 = r.yMax();
    if (_fillCenter) TileRegion(vh, x1, x2, y1, y2, tileW, tileH, true, true, inner.x, inner.y, inner.z, inner.w, _color);
    // Edges repeat along their length.
    TileRegion(vh, x0, x1, y1, y2, tileW, tileH, false, true, outer.x, inner.y, inner.x, inner.w, _color);
    TileRegion(vh, x2, x3, y1, y2, tileW, tileH, false, true, inner.z, inner.y, outer.z, inner.w, _color);
    // The bottom and top strips repeat across only; their height is one border, which shows the
    // border's uv range whole.
    TileRegion(vh, x1, x2, y0, y1, tileW, tileH, true, false, inner.x, outer.y, inner.z, inner.y, _color);
    TileRegion(vh, x1, x2, y2, y3, tileW, tileH, true, false, inner.x, inner.w, inner.z, outer.w, _color);
    // Corners once.
    TileRegion(vh, x0, x1, y0, y1, 0.0f, 0.0f, false, false, outer.x, outer.y, inner.x, inner.y, _color);
    TileRegion(vh, x2, x3, y0, y1, 0.0f, 0.0f, false, false, inner.z, outer.y, outer.z, inner.y, _color);
    TileRegion(vh, x0, x1, y2, y3, 0.0f, 0.0f, false, false, outer.x, inner.w, inner.x, outer.w, _color);
    TileRegion(vh, x2, x3, y2, y3, 0.0f, 0.0f, false, false, inner.z, inner.w, outer.z, outer.w, _color);
}

void Image::GenerateFilled(VertexHelper& vh, bool shouldPreserveAspect) const {
    // Too little to see; the mesh stays empty.
    if (_fillAmount < 0.001f) return;
    Rect r = DrawingRect(shouldPreserveAspect);
    Vector4 uv = overrideSprite()->outerUV();
    const float f = _fillAmount;
    // A nearly complete radial fill is drawn as the plain quad, so the fan code handles only
    // sweeps short of a full turn.
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical || f >= 0.999f) {
        float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
        if (_fillMethod == FillMethod::Horizontal) {
            // The right end stays put and position and uv are cut by the same share, so the sprite
            // is uncovered rather than squeezed. Width 200 at 0.25 keeps the last 50 units and the
            // last quarter of the uv range.
            if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                x0 = x1 - (x1 - x0) * f;
                uv.x = uv.z - (uv.z - uv.x) * f;
            } else {
                x1 = x0 + (x1 - x0) * f;
                uv.z = uv.x + (uv.z - uv.x) * f;
            }
        } else if (_fillMethod == FillMethod::Vertical) {
            // Filling from the top keeps the upper edge and moves the lower one; otherwise the
            // lower edge stays.
            if (_fillOrigin == static_cast<int>(OriginVertical::Top)) {
                y0 = y1 - (y1 - y0) * f;
                uv.y = uv.w - (uv.w - uv.y) * f;
            } else {
                y1 = y0 + (y1 - y0) * f;
                uv.w = uv.y + (uv.w - uv.y) * f;
            }
        }
        AddQuad(vh, x0, y0, x1, y1, uv.x, uv.y, uv.z, uv.w, _color);
        return;
    }

    // Radial fills: the rect swept by a turning ray. The ray starts along
    // an edge next to the origin and turns into the rect, clockwise
    // (decreasing angle, y up) or counter-clockwise.
    const float turn = _fillClockwise ? -1.0f : 1.0f;
    Vector2 centre(0.5f, 0.5f);  // normalised in the rect
    float inward = 0.0f;  // angle pointing from the origin into the rect
    float span = 360.0f;
    switch (_fillMethod) {
    case FillMethod::Radial90: {
        // Directions from each corner to the middle of the unit square, in the order of the
        // corners below: bottom-left, top-left, top-right, bottom-right. The two tables must keep
        // the same order.
        static const float kInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        const Vector2 corners[4] = {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f),
                                    Vector2(1.0f, 0.0f)};
        // The mask keeps the index within the four entries.
        centre = corners[_fillOrigin & 3];
        inward = kInward[_fillOrigin & 3];
        span = 90.0f;
        break;
    }
    case FillMethod::Radial180: {
        // Directions straight in from the middle of the bottom, left, top and right edges, in the
        // same order as the points below.
        static const float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        const Vector2 edges[4] = {Vector2(0.5f, 0.0f), Vector2(0.0f, 0.5f), Vector2(0.5f, 1.0f),
                                  Vector2(1.0f, 0.5f)};
        centre = edges[_fillOrigin & 3];
        inward = kInward[_fillOrigin & 3];
        span = 180.0f;
        break;
    }
    default: {
        // Radial360: the origin names where the ray starts (Bottom, Right, Top, Left).
        static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        // The centre stays in the middle of the rect. Origin 0, clockwise, at 0.25 starts at -90
        // and ends at -180, which covers the bottom-left quarter.
        AddSector(vh, r, centre, kStart[_fillOrigin & 3], turn * 360.0f * f, uv, _color);
        return;
    }
    }
    // The inward direction halves the span, so the ray starts half a span before it. For the
    // bottom-left corner turning clockwise that is 45 + 45 = 90, straight up the left edge; at a
    // fill of 0.5 it has turned 45 degrees and lies on the diagonal.
    const float startAngle = inward - turn * span * 0.5f;
    AddSector(vh, r, centre, startAngle, turn * span * f, uv, _color);
}

Vector2 Image::LocalToSpriteUv(Vector2 local) const {
    const std::shared_ptr<Sprite> s = overrideSprite();
    const Rect r = GetPixelAdjustedRect();
    const Vector4 outer = s->outerUV();
    auto lerpAxis = [](float p, float lo, float hi, float u0, float u1) {
        // An interval of no length, such as a missing border, gives its first uv instead of
        // dividing by zero.
        return hi != lo ? u0 + (u1 - u0) * ((p - lo) / (hi - lo)) : u0;
    };
    if (_type == Type::Sliced && hasBorder()) {
        const Vector4 inner = s->innerUV();
        // Uses the same scaled and shrunk borders as GenerateSliced, so a point maps to the texel
        // drawn there.
        const Vector4 b = AdjustedBorders(s->border / (pixelsPerUnit() * _pixelsPerUnitMultiplier), r);
        // Picks the low border, the high border or the middle and interpolates inside it. With a
        // range of 0 to 100, borders of 10 and inner uv 0.25 to 0.75 within 0 to 1, point 5 gives
        // 0.125 and point 50 gives 0.5.
        auto mapAxis = [&](float p, float lo, float hi, float bLo, float bHi, float o0, float i0, float i1, float o1) {
            if (p < lo + bLo) return lerpAxis(p, lo, lo + bLo, o0, i0);
            if (p > hi - bHi) return lerpAxis(p, hi - bHi, hi, i1, o1);
            return lerpAxis(p, lo + bLo, hi - bHi, i0, i1);
        };
        return Vector2(mapAxis(local.x, r.xMin(), r.xMax(), b.x, b.z, outer.x, inner.x, inner.z, outer.z),
                       mapAxis(local.y, r.yMin(), r.yMax(), b.y, b.w, outer.y, inner.y, inner.w, outer.w));
    }
    return Vector2(lerpAxis(local.x, r.xMin(), r.xMax(), outer.x, outer.z),
                   lerpAxis(local.y, r.yMin(), r.yMax(), outer.y, outer.w));
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    // A threshold of zero or less turns the alpha test off; one above 1 cannot be reached by an
    // alpha between 0 and 1, so nothing is hit.
    if (_alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (_alphaHitTestMinimumThreshold > 1.0f) return false;
    const std::shared_ptr<Sprite> s = overrideSprite();
    if (!s) return true;
    // Pixels that cannot be read make the whole rect count as hit, and the error is logged on each
    // such test.
    if (!s->texture || !s->texture->isReadable()) {
        Console::LogError("Image alpha hit test needs a readable sprite texture; every point counts as a hit.", this);
        return true;
    }
    const std::optional<Vector2> local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera);
    // A screen point that has no place on the rect's plane is a miss.
    if (!local) return false;
    const Vector2 uv = LocalToSpriteUv(*local);
    // An alpha exactly at the threshold still counts as a hit.
    return s->texture->GetPixelBilinear(uv.x, uv.y).a >= _alphaHitTestMinimumThreshold;
}

} // namespace engine
