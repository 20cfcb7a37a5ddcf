/*
 * Builds a world-space mesh for a string, lazily. Setters only store values and raise _dirty; the
 * first call to textInfo or mesh after that runs Build, which measures the text, lays it out in a
 * box of exactly that size and scales the vertices. The caches are mutable so that these const
 * getters can fill them.
 */
#include "engine/ui/TextMesh.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/PropertyAssign.h"

namespace engine {

namespace {

// The anchor gives the row and the line alignment the column: LowerCenter (7) with Right (2) gives
// 2 * 3 + 2 = 8. This relies on TextAlignment being numbered by rows of three, like TextAnchor.
// The anchor's own column takes effect through the pivot in Build.
TextAlignment AlignmentFor(TextAnchor anchor, TextLineAlignment lines) {
    const int row = static_cast<int>(anchor) / 3;
    return static_cast<TextAlignment>(row * 3 + static_cast<int>(lines));
}

} // namespace

// The built mesh and layout are left out; _dirty starts true, so the copy builds its own.
TextMesh::TextMesh(const TextMesh& other)
    : Behaviour(other),
      _text(other._text),
      _fontSize(other._fontSize),
      _characterSize(other._characterSize),
      _color(other._color),
      _anchor(other._anchor),
      _alignment(other._alignment),
      _lineSpacing(other._lineSpacing),
      _richText(other._richText),
      _font(other._font) {}

void TextMesh::SetText(std::string_view value) {
    if (_text == value) return;
    _text = std::string(value);
    _dirty = true;
}
// The |= keeps a change still waiting to be built when this value turns out to be the same.
void TextMesh::SetFontSize(int size) { _dirty |= AssignIfChanged(_fontSize, size < 0 ? 0 : size); }
void TextMesh::SetCharacterSize(float size) { _dirty |= AssignIfChanged(_characterSize, size); }
void TextMesh::SetColor(Color value) {
    _color = value;
    _dirty = true;
}
void TextMesh::SetAnchor(TextAnchor anchor) { _dirty |= AssignIfChanged(_anchor, anchor); }
void TextMesh::SetAlignment(TextLineAlignment alignment) { _dirty |= AssignIfChanged(_alignment, alignment); }
void TextMesh::SetLineSpacing(float spacing) { _dirty |= AssignIfChanged(_lineSpacing, spacing); }
void TextMesh::SetRichText(bool value) { _dirty |= AssignIfChanged(_richText, value); }
void TextMesh::SetFont(std::shared_ptr<Font> font) {
    if (_font == font) return;
    _font = std::move(font);
    _dirty = true;
}

void TextMesh::Build() const {
    if (!_dirty) return;
    _dirty = false;
    TextLayoutSettings s;
    s.fontSize = static_cast<float>(_fontSize > 0 ? _fontSize : 13);
    s.wordWrapping = false;
    s.richText = _richText;
    s.lineSpacing = _lineSpacing;
    s.color = Color32(_color);
    s.font = _font;
    s.alignment = AlignmentFor(_anchor, _alignment);
    // The text's own extent is the box the anchor picks a point of.
    const TextMeasure measure = TextLayout::Measure(_text, s);
    s.width = measure.preferredWidth;
    s.height = measure.preferredHeight;
    const int a = static_cast<int>(_anchor);
    // The anchor's column gives x and its row y, with y counted up from the bottom: MiddleRight
    // (5) gives (1, 0.5) and UpperLeft (0) gives (0, 1).
    s.pivot = Vector2(static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f);
    _textInfo = TextLayout::Layout(_text, s);

    VertexHelper vh;
    for (const MeshInfo& m : _textInfo.meshInfo) {
        const int start = vh.currentVertCount();
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            const Vector2 uv = i < m.uvs0.size() ? m.uvs0[i] : Vector2::zero;
            const Color32 c = i < m.colors32.size() ? m.colors32[i] : Color32(_color);
            vh.AddVert(m.vertices[i], c, Vector4(uv));
        }
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
            vh.AddTriangle(start + m.triangles[t], start + m.triangles[t + 1], start + m.triangles[t + 2]);
    }
    vh.FillMesh(_mesh);
    // Only the mesh is scaled; _textInfo stays in text units. With characterSize 2, a vertex at x
    // 50 lands at 10.
    const float scale = _characterSize * 0.1f;
    for (Vector3& v : _mesh.vertices) v = v * scale;
}

// The reference is to the cached member, which a later build overwrites.
const TextInfo& TextMesh::textInfo() const {
    Build();
    return _textInfo;
}

const UIMesh& TextMesh::mesh() const {
    Build();
    return _mesh;
}

} // namespace engine
