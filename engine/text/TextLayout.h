#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/text/TextInfo.h"

#include <climits>
#include <memory>
#include <string_view>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow {
    Overflow,  // lines past the bottom of the rectangle are laid out and drawn
    Truncate,  // lines whose descender falls below the rectangle are laid out but not drawn
};

struct TextLayoutSettings {
    float width = 200.0f;   // rectangle size
    float height = 50.0f;
    Vector2 pivot{0.5f, 0.5f};  // where the local origin sits in the rectangle (0..1, y up)
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;        // factor on the distance between baselines
    float lineSpacingOffset = 0.0f;  // pixels added to the distance between baselines
    bool wordWrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    Color32 color{255, 255, 255, 255};  // label colour; alpha also scales tag colours
    int maxVisibleCharacters = INT_MAX;
    // Best fit: the largest font size in [bestFitMinSize, bestFitMaxSize] whose layout fits the rectangle.
    bool bestFit = false;
    float bestFitMinSize = 10.0f;
    float bestFitMaxSize = 72.0f;
    // Null: the default faces. Without a bold face bold text uses the regular one.
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;
};

struct TextMeasure {
    float preferredWidth = 0.0f;   // widest line with no wrapping
    float preferredHeight = 0.0f;  // height of every line, wrapped at the settings' width when wrapping is on
};

// The buffers a layout works in (parse, shape, lines), kept by whoever lays
// text out again and again, as a label does, so that once they have grown a
// new text costs no allocation. Holds no result: any scratch serves any text.
class TextLayoutScratch {
public:
    TextLayoutScratch();
    ~TextLayoutScratch();
    TextLayoutScratch(const TextLayoutScratch&) = delete;
    TextLayoutScratch& operator=(const TextLayoutScratch&) = delete;

private:
    friend class TextLayout;
    struct Buffers;
    Buffers& buffers();

    std::unique_ptr<Buffers> _buffers;  // made at first use
};

// Lays text out into a rectangle and builds the per-character records and the
// per-material quads a label draws from. Deterministic for given fonts.
class TextLayout {
public:
    static TextInfo Layout(std::string_view utf8, const TextLayoutSettings& settings);
    static TextInfo Layout(const RichTextParseResult& text, const TextLayoutSettings& settings);

    // Layout() into `out`, replacing what it held; `out` and `scratch` keep their capacity.
    static void Layout(std::string_view utf8, const TextLayoutSettings& settings, TextLayoutScratch& scratch,
                       TextInfo& out);
    static void Layout(const RichTextParseResult& text, const TextLayoutSettings& settings,
                       TextLayoutScratch& scratch, TextInfo& out);

    static TextMeasure Measure(std::string_view utf8, const TextLayoutSettings& settings);
    static TextMeasure Measure(std::string_view utf8, const TextLayoutSettings& settings,
                               TextLayoutScratch& scratch);
    static float PreferredWidth(std::string_view utf8, const TextLayoutSettings& settings);
    static float PreferredHeight(std::string_view utf8, const TextLayoutSettings& settings);
};

} // namespace engine
