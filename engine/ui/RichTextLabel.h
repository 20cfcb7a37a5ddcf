#pragma once

#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// The model shared by the rich-text labels (on a canvas: UIRichTextLabel; in
// the world: WorldRichTextLabel): a marked-up text, its settings, and the
// result of laying it out (textInfo: per-character records, links, lines and
// one vertex array per material). Setting a property marks the label
// changed; it is laid out again when its mesh is next built or at
// ForceMeshUpdate. Code that animates characters edits the vertices and
// colours in textInfo().meshInfo and calls UpdateVertexData to show them;
// ForceMeshUpdate throws such edits away. Each layout replaces textInfo's
// arrays: references into them do not survive it.
//
// A label is a component too: look it up with GetComponent<RichTextLabel>().
class RichTextLabel {
public:
    RichTextLabel() = default;
    RichTextLabel(const RichTextLabel& other);
    RichTextLabel& operator=(const RichTextLabel&) = delete;
    virtual ~RichTextLabel() = default;

    const std::string& text() const { return _text; }
    void SetText(std::string_view value);
    float fontSize() const { return _fontSize; }
    // Above 0 (otherwise an error line and no change).
    void SetFontSize(float size);
    virtual Color color() const = 0;
    virtual void SetColor(Color value) = 0;
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool richText() const { return _richText; }
    void SetRichText(bool value);
    bool wordWrapping() const { return _wordWrapping; }
    void SetWordWrapping(bool value);
    TextOverflow overflowMode() const { return _overflowMode; }
    void SetOverflowMode(TextOverflow mode);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // Null: the default faces.
    std::shared_ptr<Font> font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    std::shared_ptr<Font> boldFont() const { return _boldFont; }
    void SetBoldFont(std::shared_ptr<Font> font);
    // Characters past this count are laid out but not drawn (negative counts as 0).
    int maxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);
    bool enableAutoSizing() const { return _enableAutoSizing; }
    void SetEnableAutoSizing(bool value);
    float fontSizeMin() const { return _fontSizeMin; }
    void SetFontSizeMin(float size);
    float fontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeMax(float size);

    // A property changed since the last layout.
    bool havePropertiesChanged() const { return _havePropertiesChanged; }

    // The last layout (editable: vertices and colours of meshInfo).
    TextInfo& textInfo() { return _textInfo; }
    const TextInfo& textInfo() const { return _textInfo; }
    // Lays the text out again now and rebuilds the mesh.
    void ForceMeshUpdate();
    // Shows the vertices and colours of textInfo().meshInfo as they are now.
    virtual void UpdateVertexData() = 0;
    // Rebuilds the mesh from textInfo without laying out again.
    virtual void UpdateGeometry() = 0;
    // The mesh drawn last (every material's quads one after another).
    virtual const UIMesh& labelMesh() const = 0;

    // Raised after every layout, once textInfo holds the new result.
    Event<RichTextLabel&>& onTextChanged() { return _onTextChanged; }

    // Size of the text unwrapped (width) and wrapped at the label width (height).
    float preferredWidth() const;
    float preferredHeight() const;
    // The text without its markup, as shown.
    std::string GetParsedText() const;

    // The settings the next layout uses.
    TextLayoutSettings GenerationSettings() const;

protected:
    // Size and pivot of the area the text is laid out in.
    virtual Vector2 labelSize() const = 0;
    virtual Vector2 labelPivot() const = 0;
    // What a change touched: the text or a setting that shapes it, the area it is laid out
    // in, or only which characters are drawn.
    enum class Change { Content, Area, Visibility };
    // A property changed: the label schedules a new layout and mesh.
    virtual void OnLabelChanged(Change change) = 0;
    // Lays out when changed (or forced) and raises the event.
    void LayoutIfNeeded(bool force);
    // Appends textInfo's geometry to a helper (hidden glyphs included, collapsed).
    void AppendGeometry(VertexHelper& vh) const;
    void MarkChanged();
    // The area changed size: a new layout, while the measure (kept per wrap width) stays valid.
    void MarkAreaChanged();
    // Whether the preferred sizes differ from the ones last reported (true when none were):
    // measures now when the last measure is out of date. A new text of the same size (a
    // score, a counter) then leaves the layout around the label as it is.
    bool PreferredSizeChanged() const;

private:
    TextMeasure Measure() const;

    std::string _text;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _richText = true;
    bool _wordWrapping = true;
    TextOverflow _overflowMode = TextOverflow::Overflow;
    float _lineSpacing = 1.0f;
    std::shared_ptr<Font> _font;
    std::shared_ptr<Font> _boldFont;
    int _maxVisibleCharacters = INT_MAX;
    bool _enableAutoSizing = false;
    float _fontSizeMin = 18.0f;
    float _fontSizeMax = 72.0f;

    bool _havePropertiesChanged = true;
    TextInfo _textInfo;
    Event<RichTextLabel&> _onTextChanged;
    mutable bool _measureValid = false;
    mutable bool _measureTaken = false;  // _measure holds the sizes last reported, though maybe out of date
    mutable float _measureWidth = 0.0f;  // the wrap width the measure was taken at
    mutable TextMeasure _measure;
    // Reused by every layout and measure of this label: a new text allocates nothing once grown.
    mutable TextLayoutScratch _layoutScratch;
};

} // namespace engine
