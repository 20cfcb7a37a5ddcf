#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// The plain UI text: a string laid out in the rect with one font, size and
// style, optional rich-text markup, and wrapping/overflow rules. Its mesh is
// a quad per visible glyph (each material's quads one after another).
// Reports the text's size to the layout.
class Text : public MaskableGraphic, public ILayoutElement {
    ENGINE_OBJECT(Text, MaskableGraphic, "engine", 0)

public:
    Text() = default;
    Text(const Text& other);

    const std::string& text() const { return _text; }
    virtual void SetText(std::string_view value);
    // Null: the default face.
    std::shared_ptr<Font> font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return _fontSize; }
    // At least 1 (0 or less is refused with an error line).
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _supportRichText; }
    void SetSupportRichText(bool value);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit shrinks (or grows) the size within [min, max] until the text fits.
    bool resizeTextForBestFit() const { return _resizeTextForBestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return _resizeTextMinSize; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return _resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size);

    // A text mesh's second uv set names each vertex's glyph: x the code point,
    // y the layout size plus the face (material index) times this stride.
    static constexpr float kGlyphFaceStride = 4096.0f;

    // The layout of the last mesh build.
    const TextInfo& textInfo() const { return _textInfo; }
    // Lays the text out now (also rebuilding the mesh).
    void ForceMeshUpdate();

    std::shared_ptr<Texture2D> mainTexture() const override;

    // ILayoutElement: preferred width is the widest line unwrapped; preferred
    // height the height wrapped at the current width.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // The settings a layout of this text uses for a rect size.
    TextLayoutSettings GenerationSettings(Vector2 extents) const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();
    // Whether the preferred sizes differ from the ones last reported (true when none were),
    // measuring now: a new text of the same size leaves the layout around it as it is.
    bool PreferredSizeChanged() const;
    RichTextParseResult Parsed() const;
    // Parsed() into `out`, replacing what it held; `out` and `buffers` keep their capacity.
    void Parsed(RichTextParseBuffers& buffers, RichTextParseResult& out) const;
    TextMeasure Measure(float width) const;

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    bool _supportRichText = true;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _resizeTextForBestFit = false;
    int _resizeTextMinSize = 10;
    int _resizeTextMaxSize = 40;

    TextInfo _textInfo;
    // Measuring lays the text out: the last answer is kept for the same wrap width.
    mutable bool _measureValid = false;
    mutable bool _measureTaken = false;  // _measure holds the sizes last reported, though maybe out of date
    mutable float _measureWidth = 0.0f;
    mutable TextMeasure _measure;
    // Reused by every mesh build and measure of this text: once grown, a
    // rebuild (a new text, a colour change) allocates nothing.
    mutable TextLayoutScratch _layoutScratch;
    RichTextParseBuffers _parseBuffers;
    RichTextParseResult _parsed;
    std::vector<std::vector<Vector2>> _glyphSlots;  // per material: each vertex's glyph (the second uv set)
};

// The text engine's alignment for a box anchor.
TextAlignment ToTextAlignment(TextAnchor anchor);

} // namespace engine
