/*
 * Turns a string and its settings into a glyph mesh for a canvas, and reports its preferred size
 * to the layout system. Setters that find a new value drop the cached measure and mark the
 * vertices dirty, and the layout too if the preferred size moved. A mesh build then parses the
 * markup, lays the characters out in the pixel-adjusted rect and copies the result into the vertex
 * helper. Measuring runs apart from that path, with its own cache keyed on the wrap width.
 */
#include "engine/ui/Text.h"

#include "engine/base/Console.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TextAlignment ToTextAlignment(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft: return TextAlignment::UpperLeft;
    case TextAnchor::UpperCenter: return TextAlignment::UpperCenter;
    case TextAnchor::UpperRight: return TextAlignment::UpperRight;
    case TextAnchor::MiddleLeft: return TextAlignment::MiddleLeft;
    case TextAnchor::MiddleCenter: return TextAlignment::MiddleCenter;
    case TextAnchor::MiddleRight: return TextAlignment::MiddleRight;
    case TextAnchor::LowerLeft: return TextAlignment::LowerLeft;
    case TextAnchor::LowerCenter: return TextAlignment::LowerCenter;
    case TextAnchor::LowerRight: return TextAlignment::LowerRight;
    }
    // Reached only by a value outside the nine enumerators.
    return TextAlignment::UpperLeft;
}

// The measure cache, parse buffers and glyph slots are not copied, so the new text starts with no
// reported size and its first measure is computed afresh.
Text::Text(const Text& other)
    : MaskableGraphic(other),
      _text(other._text),
      _font(other._font),
      _fontSize(other._fontSize),
      _fontStyle(other._fontStyle),
      _alignment(other._alignment),
      _lineSpacing(other._lineSpacing),
      _supportRichText(other._supportRichText),
      _horizontalOverflow(other._horizontalOverflow),
      _verticalOverflow(other._verticalOverflow),
      _resizeTextForBestFit(other._resizeTextForBestFit),
      _resizeTextMinSize(other._resizeTextMinSize),
      _resizeTextMaxSize(other._resizeTextMaxSize),
      _textInfo(other._textInfo) {}

// The measure must be invalidated before PreferredSizeChanged runs, or the comparison would read
// the old cached sizes and find no difference.
void Text::Changed() {
    _measureValid = false;
    SetVerticesDirty();
    // The layout hears of a change only when it moves the sizes the text reports: laying the
    // screen out again for a counter of the same width would give the same rects.
    if (PreferredSizeChanged()) SetLayoutDirty();
}

// With no earlier measure there is nothing to compare, and an inactive text is not measured at
// all; both cases answer true, so the layout is marked dirty.
bool Text::PreferredSizeChanged() const {
    if (!_measureTaken || !IsActive()) return true;
    // Held by value because Measure overwrites _measure with the new sizes.
    const TextMeasure reported = _measure;
    const TextMeasure now = Measure(rectTransform()->rect().width);
    return now.preferredWidth != reported.preferredWidth || now.preferredHeight != reported.preferredHeight;
}

void Text::SetText(std::string_view value) {
    if (_text == value) return;
    _text.assign(value);  // in place: a new text of a size seen before allocates nothing
    Changed();
}

// The material is marked dirty as well as the mesh, since another font can bring another texture.
void Text::SetFont(std::shared_ptr<Font> font) {
    if (_font == font) return;
    _font = std::move(font);
    Changed();
    SetMaterialDirty();
}

void Text::SetFontSize(int size) {
    if (size <= 0) {
        Console::LogError("Text font size must be at least 1.", this);
        return;
    }
    if (_fontSize == size) return;
    _fontSize = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (_fontStyle == style) return;
    _fontStyle = style;
    Changed();
}

// Alignment moves the lines inside the rect and leaves the preferred sizes alone, so the cached
// measure stays valid and the layout is not told.
void Text::SetAlignment(TextAnchor alignment) {
    if (_alignment == alignment) return;
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (_lineSpacing == spacing) return;
    _lineSpacing = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    if (_supportRichText == value) return;
    _supportRichText = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (_horizontalOverflow == mode) return;
    _horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (_verticalOverflow == mode) return;
    _verticalOverflow = mode;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (_resizeTextForBestFit == value) return;
    _resizeTextForBestFit = value;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    if (_resizeTextMinSize == size) return;
    _resizeTextMinSize = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    if (_resizeTextMaxSize == size) return;
    _resizeTextMaxSize = size;
    Changed();
}

// The font style is not part of these settings; Parsed puts it on the characters instead. Without
// a rect transform the pivot keeps the default of TextLayoutSettings.
TextLayoutSettings Text::GenerationSettings(Vector2 extents) const {
    TextLayoutSettings s;
    s.width = extents.x;
    s.height = extents.y;
    if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    s.fontSize = static_cast<float>(_fontSize);
    s.alignment = ToTextAlignment(_alignment);
    s.lineSpacing = _lineSpacing;
    s.wordWrapping = _horizontalOverflow == HorizontalWrapMode::Wrap;
    s.overflow = _verticalOverflow == VerticalWrapMode::Truncate ? TextOverflow::Truncate : TextOverflow::Overflow;
    s.richText = _supportRichText;
    s.color = Color32(_color);
    s.bestFit = _resizeTextForBestFit;
    s.bestFitMinSize = static_cast<float>(_resizeTextMinSize);
    s.bestFitMaxSize = static_cast<float>(_resizeTextMaxSize);
    s.font = _font;
    return s;
}

RichTextParseResult Text::Parsed() const {
    RichTextParseBuffers buffers;
    RichTextParseResult parsed;
    Parsed(buffers, parsed);
    return parsed;
}

// The component's style is merged into the parsed characters, so layout sees one style per
// character whichever source set it.
void Text::Parsed(RichTextParseBuffers& buffers, RichTextParseResult& out) const {
    RichTextOptions options;
    options.richText = _supportRichText;
    options.fontSize = static_cast<float>(_fontSize);
    RichTextMarkup::Parse(_text, options, buffers, out);
    // The font style applies to every character, markup or not.
    const bool bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
    const bool italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
    if (bold || italic)
        for (RichTextCharacter& c : out.characters) {
            // Or-ing only adds style: a character made bold by markup stays bold when the
            // component's style is Italic, and becomes both.
            c.style.bold = c.style.bold || bold;
            c.style.italic = c.style.italic || italic;
        }
}

void Text::ForceMeshUpdate() { ForceRebuild(); }

std::shared_ptr<Texture2D> Text::mainTexture() const { return Graphic::mainTexture(); }

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    Parsed(_parseBuffers, _parsed);
    TextLayout::Layout(_parsed, GenerationSettings(r.size()), _layoutScratch, _textInfo);
    // Each quad records its glyph in the second uv set (code point, then the
    // layout size plus the face as material index times kGlyphFaceStride), so
    // the renderer finds the glyph whatever the mesh effects did to the quads.
    std::vector<std::vector<Vector2>>& glyphs = _glyphSlots;
    // Every slot list is sized to its mesh's vertex count and zeroed, so the lookup by vertex
    // further down stays in range, values of the previous build are gone, and vertices without a
    // glyph carry zero.
    glyphs.resize(_textInfo.meshInfo.size());
    for (size_t m = 0; m < glyphs.size(); ++m) glyphs[m].assign(_textInfo.meshInfo[m].vertices.size(), Vector2::zero);
    for (const CharacterInfo& info : _textInfo.characterInfo) {
        // Such characters own no quad in these meshes, so they have no slots to fill.
        if (!info.hasGlyph || info.materialReferenceIndex < 0 ||
            static_cast<size_t>(info.materialReferenceIndex) >= glyphs.size())
            continue;
        std::vector<Vector2>& slots = glyphs[static_cast<size_t>(info.materialReferenceIndex)];
        // Size and face share one float: size 14 with material index 2 gives 14 + 4096 * 2 = 8206.
        // They can be separated again only while the size stays below the stride.
        const Vector2 glyph(static_cast<float>(info.character),
                            info.pointSize + kGlyphFaceStride * static_cast<float>(info.materialReferenceIndex));
        // A glyph's four corners are consecutive vertices from vertexIndex, and all get the same
        // value; corners past the end of the list are skipped.
        for (int corner = 0; corner < 4; ++corner)
            if (static_cast<size_t>(info.vertexIndex + corner) < slots.size())
                slots[static_cast<size_t>(info.vertexIndex + corner)] = glyph;
    }
    // Triangles in a MeshInfo count from its own first vertex, so they are shifted by the vertices
    // already in the helper: after a mesh of 8 vertices, triangle 0, 1, 2 becomes 8, 9, 10.
    for (size_t m = 0; m < _textInfo.meshInfo.size(); ++m) {
        const MeshInfo& mesh = _textInfo.meshInfo[m];
        const int start = vh.currentVertCount();
        const size_t count = mesh.vertices.size();
        for (size_t i = 0; i < count; ++i) {
            // The uv and colour arrays may be shorter than the vertex array; the missing entries
            // fall back to a zero uv and the graphic's colour.
            const Vector2 uv = i < mesh.uvs0.size() ? mesh.uvs0[i] : Vector2::zero;
            const Color32 c = i < mesh.colors32.size() ? mesh.colors32[i] : Color32(_color);
            vh.AddVert(mesh.vertices[i], c, Vector4(uv), Vector4(glyphs[m][i]), Vector3(0.0f, 0.0f, -1.0f),
                       Vector4(1.0f, 0.0f, 0.0f, -1.0f));
        }
        // Writing the test as t + 2 ignores an incomplete last triple and holds for an empty list,
        // where subtracting from the unsigned size would wrap round.
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            vh.AddTriangle(start + mesh.triangles[t], start + mesh.triangles[t + 1], start + mesh.triangles[t + 2]);
    }
}

// Answers from the cache when it can. For wrapping text measured at width 200, a query at 200
// reuses the answer and one at 180 measures again; with horizontal overflow both reuse it.
TextMeasure Text::Measure(float width) const {
    // The width shapes the measure only through wrapping: a layout that sizes an unwrapped text
    // keeps the measure it asked for.
    const bool wraps = _horizontalOverflow == HorizontalWrapMode::Wrap;
    if (_measureValid && (!wraps || _measureWidth == width)) return _measure;
    const Rect r = rectTransform()->rect();
    TextLayoutSettings s = GenerationSettings(Vector2(width, r.height));
    // Best fit would choose a size from the current rect; without it the sizes reported are those
    // at the set font size.
    s.bestFit = false;
    _measure = TextLayout::Measure(_text, s, _layoutScratch);
    _measureWidth = width;
    _measureValid = true;
    // Changed clears only _measureValid, so this flag stays set and the old sizes remain available
    // for PreferredSizeChanged.
    _measureTaken = true;
    return _measure;
}

// Passes the same width as preferredHeight, so asking for both costs one measure.
float Text::preferredWidth() const { return Measure(rectTransform()->rect().width).preferredWidth; }

float Text::preferredHeight() const { return Measure(rectTransform()->rect().width).preferredHeight; }

} // namespace engine
