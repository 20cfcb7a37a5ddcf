/*
 * Holds a label's text and settings and turns them into geometry on demand. Setters store a value,
 * raise the dirty flag and report the kind of change through OnLabelChanged; LayoutIfNeeded later
 * rebuilds _textInfo from a snapshot of the settings, and AppendGeometry copies that into a vertex
 * helper. AppendGeometry takes _textInfo as it stands, so the layout has to run before it.
 * Measuring is a separate path with its own cache, which changes of area or visibility do not
 * discard.
 */
#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/text/Utf8.h"

namespace engine {

// Only settings are copied. The laid-out text, the cached measure and the _onTextChanged listeners
// are left out, so the copy starts with its own.
RichTextLabel::RichTextLabel(const RichTextLabel& other)
    : _text(other._text),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _richText(other._richText),
      _wordWrapping(other._wordWrapping),
      _overflowMode(other._overflowMode),
      _lineSpacing(other._lineSpacing),
      _font(other._font),
      _boldFont(other._boldFont),
      _maxVisibleCharacters(other._maxVisibleCharacters),
      _enableAutoSizing(other._enableAutoSizing),
      _fontSizeMin(other._fontSizeMin),
      _fontSizeMax(other._fontSizeMax) {}

// The flags are set before OnLabelChanged, so a size asked for from inside that call is measured
// anew.
void RichTextLabel::MarkChanged() {
    _havePropertiesChanged = true;
    _measureValid = false;
    OnLabelChanged(Change::Content);
}

// Leaves _measureValid alone: Measure compares the wrap width itself and measures again only if it
// has to.
void RichTextLabel::MarkAreaChanged() {
    _havePropertiesChanged = true;
    OnLabelChanged(Change::Area);
}

// Before the first measure there is nothing to compare with, which counts as changed.
bool RichTextLabel::PreferredSizeChanged() const {
    if (!_measureTaken) return true;
    // The copy has to be taken first because Measure() overwrites _measure. It also means that a
    // second call with nothing changed in between compares with the new values and returns false.
    const TextMeasure reported = _measure;
    const TextMeasure now = Measure();
    return now.preferredWidth != reported.preferredWidth || now.preferredHeight != reported.preferredHeight;
}

void RichTextLabel::SetText(std::string_view value) {
    if (_text == value) return;
    _text.assign(value);  // in place: a new text of a size seen before allocates nothing
    MarkChanged();
}

void RichTextLabel::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is refused as well. On refusal the old size
    // stays and nothing is marked.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Console::LogError("A label's font size must be a positive number.");
        return;
    }
    if (_fontSize == size) return;
    _fontSize = size;
    MarkChanged();
}

void RichTextLabel::SetAlignment(TextAlignment alignment) {
    if (_alignment == alignment) return;
    _alignment = alignment;
    MarkChanged();
}

void RichTextLabel::SetRichText(bool value) {
    if (_richText == value) return;
    _richText = value;
    MarkChanged();
}

void RichTextLabel::SetWordWrapping(bool value) {
    if (_wordWrapping == value) return;
    _wordWrapping = value;
    MarkChanged();
}

void RichTextLabel::SetOverflowMode(TextOverflow mode) {
    if (_overflowMode == mode) return;
    _overflowMode = mode;
    MarkChanged();
}

void RichTextLabel::SetLineSpacing(float spacing) {
    if (_lineSpacing == spacing) return;
    _lineSpacing = spacing;
    MarkChanged();
}

void RichTextLabel::SetFont(std::shared_ptr<Font> font) {
    if (_font == font) return;
    _font = std::move(font);
    MarkChanged();
}

void RichTextLabel::SetBoldFont(std::shared_ptr<Font> font) {
    if (_boldFont == font) return;
    _boldFont = std::move(font);
    MarkChanged();
}

void RichTextLabel::SetMaxVisibleCharacters(int count) {
    // A negative count becomes 0, which makes -5 and 0 the same setting.
    const int clamped = std::max(0, count);
    if (_maxVisibleCharacters == clamped) return;
    _maxVisibleCharacters = clamped;
    // Visibility changes no size: the layout does not need to hear of it.
    _havePropertiesChanged = true;
    OnLabelChanged(Change::Visibility);
}

void RichTextLabel::SetEnableAutoSizing(bool value) {
    if (_enableAutoSizing == value) return;
    _enableAutoSizing = value;
    MarkChanged();
}

void RichTextLabel::SetFontSizeMin(float size) {
    if (_fontSizeMin == size) return;
    _fontSizeMin = size;
    MarkChanged();
}

void RichTextLabel::SetFontSizeMax(float size) {
    if (_fontSizeMax == size) return;
    _fontSizeMax = size;
    MarkChanged();
}

// Takes size, pivot and color from the label at the moment of the call and the rest from the
// fields. Layout and measure both start from it, so a new setting that affects the text belongs
// here.
TextLayoutSettings RichTextLabel::GenerationSettings() const {
    TextLayoutSettings s;
    const Vector2 size = labelSize();
    s.width = size.x;
    s.height = size.y;
    s.pivot = labelPivot();
    s.fontSize = _fontSize;
    s.alignment = _alignment;
    s.lineSpacing = _lineSpacing;
    s.wordWrapping = _wordWrapping;
    s.overflow = _overflowMode;
    s.richText = _richText;
    s.color = Color32(color());
    s.maxVisibleCharacters = _maxVisibleCharacters;
    s.bestFit = _enableAutoSizing;
    s.bestFitMinSize = _fontSizeMin;
    s.bestFitMaxSize = _fontSizeMax;
    s.font = _font;
    s.boldFont = _boldFont;
    return s;
}

void RichTextLabel::LayoutIfNeeded(bool force) {
    if (!force && !_havePropertiesChanged) return;
    TextLayout::Layout(_text, GenerationSettings(), _layoutScratch, _textInfo);
    // Cleared before the listeners run: if one of them changes a property, the flag is raised
    // again and the next call lays the text out once more. The listeners already see the new
    // _textInfo and can edit it before it is appended.
    _havePropertiesChanged = false;
    _onTextChanged.Invoke(*this);
}

// Lays out even when nothing is marked as changed, then refreshes the geometry from the result.
void RichTextLabel::ForceMeshUpdate() {
    LayoutIfNeeded(true);
    UpdateGeometry();
}

void RichTextLabel::AppendGeometry(VertexHelper& vh) const {
    for (const MeshInfo& mesh : _textInfo.meshInfo) {
        // Triangle indices count from the start of their own mesh, so they are shifted by the
        // vertices already in the helper: with 8 present, triangle 0, 1, 2 becomes 8, 9, 10.
        const int start = vh.currentVertCount();
        const size_t count = mesh.vertices.size();
        for (size_t i = 0; i < count; ++i) {
            // The uv and color arrays may be shorter than the vertex array; vertices without an
            // entry get a zero uv and opaque white.
            const Vector2 uv = i < mesh.uvs0.size() ? mesh.uvs0[i] : Vector2::zero;
            const Color32 c = i < mesh.colors32.size() ? mesh.colors32[i] : Color32(255, 255, 255, 255);
            vh.AddVert(mesh.vertices[i], c, Vector4(uv));
        }
        const int vertexCount = static_cast<int>(count);
        // An incomplete triple at the end is dropped. Adding 2 to t, rather than taking 2 from the
        // unsigned size, keeps an empty list from wrapping around.
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
            // Edited arrays may have been shortened: keep only whole, valid triangles.
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            vh.AddTriangle(start + a, start + b, start + c);
        }
    }
}

TextMeasure RichTextLabel::Measure() const {
    // The measure depends on the area only through the wrap width, and on that
    // only when wrapping: a layout that sizes the label (and so moves its
    // height, or its width when not wrapping) keeps the measure it asked for.
    const float width = labelSize().x;
    if (_measureValid && (!_wordWrapping || _measureWidth == width)) return _measure;
    TextLayoutSettings s = GenerationSettings();
    // Auto sizing picks a font size to suit the area, which would tie the preferred size to the
    // very area it is meant to decide. The measure therefore uses _fontSize.
    s.bestFit = false;
    // Uses the same scratch buffer as LayoutIfNeeded, so a measure overwrites what a layout left
    // there; results have to be kept in _measure or _textInfo.
    _measure = TextLayout::Measure(_text, s, _layoutScratch);
    _measureWidth = width;
    _measureValid = true;
    // _measureValid says that the cache may be reused, while this flag says only that some measure
    // has been taken. It stays set when the cache is dropped, so PreferredSizeChanged can still
    // compare with the old values.
    _measureTaken = true;
    return _measure;
}

float RichTextLabel::preferredWidth() const { return Measure().preferredWidth; }

float RichTextLabel::preferredHeight() const { return Measure().preferredHeight; }

// Parses the text afresh instead of reading _textInfo, so the result is current even when a layout
// is still due.
std::string RichTextLabel::GetParsedText() const {
    RichTextOptions options;
    options.richText = _richText;
    options.fontSize = _fontSize;
    const RichTextParseResult parsed = RichTextMarkup::Parse(_text, options);
    std::string out;
    // Reserves the source's byte length as an estimate, since removed tags usually make the result
    // shorter.
    out.reserve(_text.size());
    for (const RichTextCharacter& c : parsed.characters) Utf8::AppendCodePoint(out, c.character);
    return out;
}

} // namespace engine
