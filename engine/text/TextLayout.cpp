/*
 * Places parsed label text on lines and builds one quad mesh per font face. Characters are first
 * shaped, which finds their kind, face, size and advance; the shaped run is broken into lines, the
 * lines are measured and stacked into a block, and the block is aligned in the label's rectangle
 * to yield positions, vertices and link ranges. Best fit repeats shaping and stacking at trial
 * sizes before the final pass, while measuring stops once the block is built. The working arrays
 * sit in a scratch object that each call overwrites, so a scratch can serve only one call at a
 * time.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Slack for comparing summed float advances with the rectangle, so rounding does not push out a
// line that fits exactly.
constexpr float FitEpsilon = 1e-3f;
// Slant of synthesised italics: tan(12 degrees).
constexpr float ItalicSlant = 0.21255656f;
// These numbers index the mesh array directly. The bold one must come last, because its mesh
// exists only when some character uses the bold face.
constexpr int RegularMaterial = 0;
constexpr int BoldMaterial = 1;
// A tab is a fixed four spaces wide; it does not align to tab stops.
constexpr float TabSpaces = 4.0f;

enum class CharKind {
    Glyph,       // drawn with a glyph
    Space,       // advances and allows a wrap after it
    HardSpace,   // advances, never a wrap point
    ZeroWidth,   // no advance, allows a wrap after it
    Control,     // no advance, never a wrap point
    LineBreak,
};

// The listed cases must come before the range checks: tab lies below 0x20 and would otherwise be a
// control, and 0x2007 lies within the 0x2000 to 0x200A range of breaking spaces.
CharKind KindOf(char32_t c) {
    switch (c) {
    case U'\n':
        return CharKind::LineBreak;
    case U' ':
    case U'\t':
    case 0x1680:
    case 0x205F:
    case 0x3000:
        return CharKind::Space;
    case 0x00A0:
    case 0x2007:
    case 0x202F:
        return CharKind::HardSpace;
    case 0x200B:
        return CharKind::ZeroWidth;
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
        return CharKind::Control;
    default:
        break;
    }
    if (c >= 0x2000 && c <= 0x200A) {
        return CharKind::Space;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        return CharKind::Control;
    }
    return CharKind::Glyph;
}

bool AllowsWrapAfter(CharKind kind) {
    return kind == CharKind::Space || kind == CharKind::ZeroWidth;
}

// Covers every kind that has no glyph, the zero-width ones included. Such characters do not
// trigger a wrap and do not count towards a line's width when they trail.
bool IsBlank(CharKind kind) {
    return kind != CharKind::Glyph;
}

// A character with the font data it needs, at one trial size.
struct Shaped {
    CharKind kind = CharKind::Glyph;
    // Borrowed from the Fonts of the running call. The array stays in the scratch afterwards, but
    // this pointer must not be followed then; the next Shape overwrites it.
    const Font* font = nullptr;
    int material = RegularMaterial;
    float size = 0.0f;
    float advance = 0.0f;
    float kernBefore = 0.0f;  // kerning against the previous character, applied when both share a line
    GlyphMetrics glyph;
    LineMetrics line;
};

struct LineRange {
    int first = 0;
    int last = -1;  // inclusive; last < first for an empty line
};

struct Fonts {
    std::shared_ptr<Font> regular;
    std::shared_ptr<Font> bold;  // may be null: bold text then uses the regular face
};

// The default bold face is used only together with the default regular face. A label with its own
// font and no bold font gets a null bold face, so its bold text keeps the label's font instead of
// mixing in another.
Fonts ResolveFonts(const TextLayoutSettings& settings) {
    Fonts fonts;
    if (settings.font) {
        fonts.regular = settings.font;
        fonts.bold = settings.boldFont;
    } else {
        fonts.regular = Font::Default();
        fonts.bold = settings.boldFont ? settings.boldFont : Font::DefaultBold();
    }
    return fonts;
}

// Gives 0 unless both characters are glyphs of the same face at the same size, so a pair split by
// a size tag or a space is not kerned.
float KerningBetween(const RichTextParseResult& text, const std::vector<Shaped>& shaped, int left, int right) {
    const Shaped& a = shaped[static_cast<std::size_t>(left)];
    const Shaped& b = shaped[static_cast<std::size_t>(right)];
    if (a.font == nullptr || a.font != b.font || a.size != b.size || a.kind != CharKind::Glyph ||
        b.kind != CharKind::Glyph) {
        return 0.0f;
    }
    return a.font->Kerning(text.characters[static_cast<std::size_t>(left)].character,
                           text.characters[static_cast<std::size_t>(right)].character, a.size);
}

// Fills one entry per character, index for index with the parse, so both arrays can be read with
// the same index. The factor scales every size, tagged sizes included, which keeps their
// proportions during best fit.
void Shape(const RichTextParseResult& text, const Fonts& fonts, float sizeFactor, std::vector<Shaped>& shaped) {
    shaped.assign(text.characters.size(), Shaped{});
    for (std::size_t i = 0; i < text.characters.size(); ++i) {
        const RichTextCharacter& source = text.characters[i];
        Shaped& out = shaped[i];
        out.kind = KindOf(source.character);
        // Without a bold face, bold characters take the regular face and the regular material;
        // only the style flag still marks them as bold.
        const bool useBold = source.style.bold && fonts.bold != nullptr;
        out.font = useBold ? fonts.bold.get() : fonts.regular.get();
        out.material = useBold ? BoldMaterial : RegularMaterial;
        out.size = std::max(0.0f, source.style.size * sizeFactor);
        // With no font the metrics and advances stay zero, yet the character keeps its kind and
        // its place, so counts and line breaks still come out right.
        if (out.font == nullptr) {
            continue;
        }
        // Line metrics are read for every kind, line breaks included, because an empty line takes
        // its height from the break before it.
        out.line = out.font->Line(out.size);
        switch (out.kind) {
        case CharKind::Glyph:
            out.glyph = out.font->Glyph(source.character, out.size);
            out.advance = out.glyph.advance;
            break;
        case CharKind::Space:
        case CharKind::HardSpace: {
            const char32_t measured = source.character == U'\t' ? U' ' : source.character;
            GlyphMetrics space = out.font->Glyph(measured, out.size);
            // A font may lack the rarer space characters; the width of an ordinary space then
            // stands in for them.
            if (space.missing) {
                space = out.font->Glyph(U' ', out.size);
            }
            out.advance = space.advance * (source.character == U'\t' ? TabSpaces : 1.0f);
            break;
        }
        case CharKind::ZeroWidth:
        case CharKind::Control:
        case CharKind::LineBreak:
            break;
        }
    }
    // Kerning needs the final face, size and kind of both neighbours, so it runs after the whole
    // array is filled. The first character has no left neighbour and keeps 0.
    for (std::size_t i = 1; i < shaped.size(); ++i) {
        shaped[i].kernBefore = KerningBetween(text, shaped, static_cast<int>(i) - 1, static_cast<int>(i));
    }
}

struct Breaking {
    std::vector<LineRange> lines;
    bool brokeInsideWord = false;  // a word was wider than the wrap width
};

// Greedy line breaking: spaces hang at the end of a line and never wrap; a
// glyph that would pass the width moves the line's last word down, or, when
// the line holds a single word, itself.
void BreakLines(const std::vector<Shaped>& shaped, bool wrap, float width, Breaking& result) {
    result.lines.clear();
    result.brokeInsideWord = false;
    const int count = static_cast<int>(shaped.size());
    int start = 0;
    // Each turn yields one line and starts the next right after it, so the lines cover all
    // characters without gaps. The end is at no point before the start, since a wrap requires at
    // least one character on the line, so the loop always moves on.
    while (start < count) {
        float pen = 0.0f;
        int lastWrap = -1;
        int end = count - 1;
        for (int i = start; i < count; ++i) {
            const Shaped& c = shaped[static_cast<std::size_t>(i)];
            if (c.kind == CharKind::LineBreak) {
                // The line break belongs to the line it ends.
                end = i;
                break;
            }
            // The first character of a line ignores its kerning, as its left neighbour sits on the
            // line above.
            const float kern = i > start ? c.kernBefore : 0.0f;
            // Blanks widen the pen without a width test, so they may run past the edge; the glyph
            // that follows is the one that wraps.
            if (IsBlank(c.kind)) {
                pen += kern + c.advance;
                if (AllowsWrapAfter(c.kind)) {
                    lastWrap = i;
                }
                continue;
            }
            // With a width of 50 and advances of 10, "abc def" reaches 50 at 'd' and would reach
            // 60 at 'e'. The last wrap point is the space at 3, so the line ends there and the
            // next one starts at 'd'.
            if (wrap && i > start && pen + kern + c.advance > width + FitEpsilon) {
                if (lastWrap >= start) {
                    end = lastWrap;
                } else {
                    end = i - 1;
                    // Best fit reads this flag to reject a size at which a word had to be split.
                    result.brokeInsideWord = true;
                }
                break;
            }
            pen += kern + c.advance;
        }
        result.lines.push_back({start, end});
        start = end + 1;
    }
    // A final line break opens one more, empty line.
    if (count > 0 && shaped.back().kind == CharKind::LineBreak) {
        // For "a" followed by a line break the count is 2, giving the ranges 0..1 and 2..1, the
        // second being empty. Text with no characters gets no line at all.
        result.lines.push_back({count, count - 1});
    }
}

struct LineMetricsOfLine {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
    float gap = 0.0f;
    float width = 0.0f;  // advance width without trailing blanks
};

LineMetricsOfLine MeasureLine(const std::vector<Shaped>& shaped, const LineRange& range) {
    LineMetricsOfLine metrics;
    // An empty line takes its height from the line break that made it.
    const int first = range.last >= range.first ? range.first : std::max(0, range.first - 1);
    const int last = range.last >= range.first ? range.last : first;
    bool any = false;
    float pen = 0.0f;
    for (int i = first; i <= last && i < static_cast<int>(shaped.size()); ++i) {
        const Shaped& c = shaped[static_cast<std::size_t>(i)];
        // The extremes start from the first character and not from zero, so a line whose ascender
        // is negative or whose descender is positive is still measured correctly.
        if (!any) {
            metrics.ascender = c.line.ascender;
            metrics.descender = c.line.descender;
            any = true;
        }
        metrics.ascender = std::max(metrics.ascender, c.line.ascender);
        metrics.descender = std::min(metrics.descender, c.line.descender);
        metrics.lineHeight = std::max(metrics.lineHeight, c.line.lineHeight);
        // The gap is the part of the line height outside the ascender-descender span: 24 - (15 -
        // -5) = 4. It starts at zero, so a face with a smaller line height does not make it
        // negative.
        metrics.gap = std::max(metrics.gap, c.line.lineHeight - (c.line.ascender - c.line.descender));
        // An empty line borrows only the heights of the break; its width stays 0.
        if (range.last < range.first) {
            continue;
        }
        pen += (i > first ? c.kernBefore : 0.0f) + c.advance;
        if (!IsBlank(c.kind)) {
            // The width is recorded only at glyphs. Spaces between words are included by the next
            // glyph, while trailing blanks drop out.
            metrics.width = pen;
        }
    }
    return metrics;
}

// Lines with their metrics and baselines measured from the top of the text (0, y up).
struct Block {
    Breaking breaking;
    std::vector<LineMetricsOfLine> metrics;
    std::vector<float> baselines;
    float maxWidth = 0.0f;

    // Distance from the top of the text down to the line's lowest descender, as a positive number:
    // a baseline of -15 and a descender of -5 give 20.
    float BottomOf(std::size_t line) const { return -(baselines[line] + metrics[line].descender); }
    float Height() const { return baselines.empty() ? 0.0f : BottomOf(baselines.size() - 1); }
};

// Rebuilds the block from scratch for the given wrapping, reusing the capacity of its arrays. The
// width matters to line breaking only when wrapping is on.
void BuildBlock(const std::vector<Shaped>& shaped, const TextLayoutSettings& settings, bool wrap, float width,
                Block& block) {
    BreakLines(shaped, wrap, width, block.breaking);
    const std::size_t lineCount = block.breaking.lines.size();
    block.metrics.clear();
    block.baselines.clear();
    block.maxWidth = 0.0f;
    for (std::size_t n = 0; n < lineCount; ++n) {
        const LineMetricsOfLine metrics = MeasureLine(shaped, block.breaking.lines[n]);
        if (n == 0) {
            // The first baseline lies one ascender below zero, so the tallest character of the
            // first line touches the top.
            block.baselines.push_back(-metrics.ascender);
        } else {
            // From the previous line's descender to this line's ascender, plus the face's gap.
            const float pitch = (metrics.ascender - block.metrics[n - 1].descender + metrics.gap) *
                                    settings.lineSpacing +
                                settings.lineSpacingOffset;
            // With ascender 15, a previous descender of -5, gap 4, spacing 1 and offset 0, the
            // pitch is 24 and the baselines run -15, -39. The metrics of a line are stored after
            // this step, so index n - 1 is the line above.
            block.baselines.push_back(block.baselines[n - 1] - pitch);
        }
        block.maxWidth = std::max(block.maxWidth, metrics.width);
        block.metrics.push_back(metrics);
    }
}

// A split word counts as a failure even when all lines lie inside the rectangle, so best fit goes
// on to a smaller size. With wrapping off, the width test does the work.
bool Fits(const Block& block, const TextLayoutSettings& settings) {
    if (block.breaking.brokeInsideWord) {
        return false;
    }
    if (block.maxWidth > settings.width + FitEpsilon) {
        return false;
    }
    return block.Height() <= settings.height + FitEpsilon;
}

Color32 CharacterColor(const RichTextStyle& style, Color32 labelColor) {
    Color32 color = style.color ? *style.color : labelColor;
    if (style.color || style.alpha) {
        // Tag colours and alphas stay under the label's alpha, so fading a label fades all of it.
        const int alpha = style.alpha ? *style.alpha : color.a;
        // Multiplies two alphas of 0 to 255 and rounds to the nearest: 128 under 128 gives (16384
        // + 127) / 255 = 64. Characters with neither tag skip this and take the label's colour
        // unchanged, which already holds its alpha.
        color.a = static_cast<std::uint8_t>((alpha * labelColor.a + 127) / 255);
    }
    return color;
}

// The shift grows with the height above the baseline: a point 10 above it moves about 2.13 to the
// right, and a point below it moves left.
Vector3 Slanted(float x, float y, float baseline, bool italic) {
    return Vector3(italic ? x + (y - baseline) * ItalicSlant : x, y, 0.0f);
}

// A hidden glyph still adds four vertices, all at its bottom-left corner, so its quad has no area.
// The vertex indices of later characters therefore stay the same when characters are revealed one
// by one.
void AppendQuad(MeshInfo& mesh, const CharacterInfo& character) {
    const bool drawn = character.isVisible;
    mesh.vertices.push_back(character.bottomLeft);
    mesh.vertices.push_back(drawn ? character.topLeft : character.bottomLeft);
    mesh.vertices.push_back(drawn ? character.topRight : character.bottomLeft);
    mesh.vertices.push_back(drawn ? character.bottomRight : character.bottomLeft);
    for (int corner = 0; corner < 4; ++corner) {
        mesh.colors32.push_back(character.color);
    }
    mesh.uvs0.push_back(Vector2(0.0f, 0.0f));
    mesh.uvs0.push_back(Vector2(0.0f, 1.0f));
    mesh.uvs0.push_back(Vector2(1.0f, 1.0f));
    mesh.uvs0.push_back(Vector2(1.0f, 0.0f));
    // Indices start at the vertex count from before this quad: the second quad uses 4, 5, 6, 6, 7,
    // 4. The corners, texture coordinates and indices share one order and must change together.
    const int base = mesh.vertexCount;
    for (const int offset : {0, 1, 2, 2, 3, 0}) {
        mesh.triangles.push_back(base + offset);
    }
    mesh.vertexCount += 4;
}

// What one layout works in; the parse is used only when laying out source text.
struct Work {
    RichTextParseBuffers parseBuffers;
    RichTextParseResult parsed;
    std::vector<Shaped> shaped;
    Block block;
    Block unwrapped;  // the measure's second block
};

float SizeFactorForBestFit(const RichTextParseResult& text, const Fonts& fonts, const TextLayoutSettings& settings,
                           Work& work) {
    // Without best fit the sizes stay as parsed. The font size test also guards the divisions
    // below.
    if (!settings.bestFit || settings.fontSize <= 0.0f || fonts.regular == nullptr) {
        return 1.0f;
    }
    // Negative and swapped bounds are tolerated: a minimum of 40 with a maximum of 20 searches
    // just size 20.
    const float minSize = std::max(0.0f, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
    const float maxSize = std::max(minSize, settings.bestFitMaxSize);
    // Each trial overwrites the shaped array and the block. After the search they hold the last
    // size tried, which need not be the chosen one, so the caller must shape again.
    auto fitsAt = [&](float size) {
        const float factor = size / settings.fontSize;
        Shape(text, fonts, factor, work.shaped);
        BuildBlock(work.shaped, settings, settings.wordWrapping, settings.width, work.block);
        return Fits(work.block, settings);
    };
    // The largest whole pixel size that fits, found by bisection; the minimum when none fits.
    int low = static_cast<int>(std::ceil(minSize));
    int high = static_cast<int>(std::floor(maxSize));
    // Bounds with no whole number between them, such as 12.2 to 12.8, round to 13 and 12 and yield
    // the minimum without a trial.
    if (high < low || !fitsAt(static_cast<float>(low))) {
        return minSize / settings.fontSize;
    }
    while (low < high) {
        // The middle is rounded up: between 10 and 11 it picks 11. Rounding down would pick 10,
        // which already fits, and the loop would not end. Throughout the search, low is a size
        // that has passed the test.
        const int middle = low + (high - low + 1) / 2;
        if (fitsAt(static_cast<float>(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(low) / settings.fontSize;
}

void ParseSource(std::string_view utf8, const TextLayoutSettings& settings, Work& work) {
    RichTextOptions options;
    options.richText = settings.richText;
    // The parse uses the unscaled font size, so percentage sizes are already resolved when best
    // fit applies its factor.
    options.fontSize = settings.fontSize;
    RichTextMarkup::Parse(utf8, options, work.parseBuffers, work.parsed);
}

// Empties a mesh for a new layout, keeping its arrays' capacity.
void ResetMesh(MeshInfo& mesh, std::shared_ptr<Font> font) {
    mesh.font = std::move(font);
    mesh.vertices.clear();
    mesh.colors32.clear();
    mesh.uvs0.clear();
    mesh.triangles.clear();
    mesh.vertexCount = 0;
}

// Fills the whole result from a parse. The local Fonts keeps both faces alive while the shaped
// entries point at them, and the meshes then share ownership for as long as the result needs them.
void LayoutInto(const RichTextParseResult& text, const TextLayoutSettings& settings, Work& work, TextInfo& info) {
    const Fonts fonts = ResolveFonts(settings);
    const float factor = SizeFactorForBestFit(text, fonts, settings, work);
    info.fontSize = settings.fontSize * factor;

    std::vector<Shaped>& shaped = work.shaped;
    // Needed even after best fit, whose last trial may have left a different size in the array.
    Shape(text, fonts, factor, shaped);
    Block& block = work.block;
    BuildBlock(shaped, settings, settings.wordWrapping, settings.width, block);
    const std::size_t lineCount = block.breaking.lines.size();

    // With truncation only the lines whose descender stays inside the rectangle are drawn,
    // and the drawn lines are what the vertical alignment places.
    std::size_t keptLines = lineCount;
    if (settings.overflow == TextOverflow::Truncate) {
        keptLines = 0;
        // Stops at the first line that reaches too low, so later lines are dropped too. With line
        // bottoms at 20 and 44 and a height of 40, one line is kept.
        while (keptLines < lineCount && block.BottomOf(keptLines) <= settings.height + FitEpsilon) {
            ++keptLines;
        }
    }
    // When no line is kept, nothing is drawn, and the full block height serves to place the hidden
    // text.
    const float blockHeight = keptLines > 0 ? block.BottomOf(keptLines - 1) : block.Height();

    // The pivot is the origin, so a centred pivot in a 200 by 100 rectangle gives left -100, top
    // 50 and bottom -50.
    const float rectLeft = -settings.pivot.x * settings.width;
    const float rectTop = (1.0f - settings.pivot.y) * settings.height;
    const float rectBottom = -settings.pivot.y * settings.height;
    // The alignment's numeric value is read as row * 3 + column, so the order of its enumerators
    // matters: 5 is the middle row, right column.
    const int alignment = static_cast<int>(settings.alignment);
    const int column = alignment % 3;  // 0 left, 1 centre, 2 right
    const int row = alignment / 3;     // 0 upper, 1 middle, 2 lower
    float top = rectTop;
    if (row == 1) {
        top = rectTop - (settings.height - blockHeight) * 0.5f;
    } else if (row == 2) {
        // Puts the lowest descender of the placed block on the bottom edge; a block taller than
        // the rectangle sticks out at the top.
        top = rectBottom + blockHeight;
    }

    const bool hasFont = fonts.regular != nullptr;
    bool usesBold = false;
    for (const Shaped& c : shaped) {
        usesBold = usesBold || c.material == BoldMaterial;
    }
    info.materialCount = hasFont ? (usesBold ? 2 : 1) : 0;
    // Resizing keeps the meshes that are already there, and with them their arrays' capacity, so
    // each must be emptied before quads are added.
    info.meshInfo.resize(static_cast<std::size_t>(info.materialCount));
    if (hasFont) {
        ResetMesh(info.meshInfo[RegularMaterial], fonts.regular);
        if (usesBold) {
            ResetMesh(info.meshInfo[BoldMaterial], fonts.bold);
        }
    }

    // A negative limit shows nothing. The limit is compared with the character index, so spaces
    // and line breaks use it up as well.
    const int maxVisible = std::max(0, settings.maxVisibleCharacters);
    info.characterCount = static_cast<int>(shaped.size());
    info.characterInfo.assign(shaped.size(), CharacterInfo{});
    info.lineCount = static_cast<int>(lineCount);
    info.lineInfo.assign(lineCount, LineInfo{});

    for (std::size_t n = 0; n < lineCount; ++n) {
        const LineRange& range = block.breaking.lines[n];
        const LineMetricsOfLine& metrics = block.metrics[n];
        const float baseline = top + block.baselines[n];
        float left = rectLeft;
        if (column == 1) {
            // Alignment uses the width without trailing blanks, so spaces left hanging at a wrap
            // do not shift a centred or right-aligned line.
            left = rectLeft + (settings.width - metrics.width) * 0.5f;
        } else if (column == 2) {
            left = rectLeft + settings.width - metrics.width;
        }
        const bool lineDrawn = n < keptLines;

        LineInfo& line = info.lineInfo[n];
        line.firstCharacterIndex = range.first;
        line.lastCharacterIndex = range.last >= range.first ? range.last : -1;
        line.characterCount = std::max(0, range.last - range.first + 1);
        line.baseline = baseline;
        line.ascender = baseline + metrics.ascender;
        line.descender = baseline + metrics.descender;
        line.lineHeight = metrics.lineHeight;
        line.width = metrics.width;
        line.left = left;

        float pen = left;
        for (int i = range.first; i <= range.last; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const Shaped& c = shaped[index];
            const RichTextCharacter& source = text.characters[index];
            CharacterInfo& character = info.characterInfo[index];
            // Kerning moves the pen before the origin is recorded, and is skipped at the start of
            // a line just as in BreakLines. The two must agree, or lines would differ from their
            // measured width.
            pen += i > range.first ? c.kernBefore : 0.0f;

            character.character = source.character;
            character.index = source.sourceIndex;
            character.lineNumber = static_cast<int>(n);
            character.materialReferenceIndex = c.material;
            character.pointSize = c.size;
            // Relative to the size after best fit, so untagged text has scale 1 at any fitted
            // size.
            character.scale = info.fontSize > 0.0f ? c.size / info.fontSize : 1.0f;
            character.origin = pen;
            character.xAdvance = pen + c.advance;
            character.baseLine = baseline;
            character.ascender = baseline + c.line.ascender;
            character.descender = baseline + c.line.descender;
            character.color = CharacterColor(source.style, settings.color);
            character.linkIndex = source.style.linkIndex;
            character.bold = source.style.bold;
            character.italic = source.style.italic;
            character.underline = source.style.underline;
            character.strikethrough = source.style.strikethrough;
            character.hasGlyph = hasFont && c.kind == CharKind::Glyph;

            if (character.hasGlyph) {
                // Bearings place the bitmap box relative to the pen and baseline: bearingY is its
                // top edge, and the height extends downwards from there.
                const float x0 = pen + c.glyph.bearingX;
                const float x1 = x0 + c.glyph.width;
                const float y1 = baseline + c.glyph.bearingY;
                const float y0 = y1 - c.glyph.height;
                const bool italic = source.style.italic;
                character.bottomLeft = Slanted(x0, y0, baseline, italic);
                character.topLeft = Slanted(x0, y1, baseline, italic);
                character.topRight = Slanted(x1, y1, baseline, italic);
                character.bottomRight = Slanted(x1, y0, baseline, italic);
                character.isVisible = lineDrawn && i < maxVisible;
                if (character.isVisible) {
                    ++line.visibleCharacterCount;
                }
            } else {
                // A character without a glyph still gets a box, spanning its advance and its own
                // ascender and descender. A control or a line break has no advance, so its box has
                // no width.
                character.bottomLeft = Vector3(pen, character.descender, 0.0f);
                character.topLeft = Vector3(pen, character.ascender, 0.0f);
                character.topRight = Vector3(character.xAdvance, character.ascender, 0.0f);
                character.bottomRight = Vector3(character.xAdvance, character.descender, 0.0f);
                character.isVisible = false;
            }
            if (hasFont) {
                MeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(c.material)];
                // Taken before AppendQuad raises the count, so it names the first of the glyph's
                // own vertices.
                character.vertexIndex = mesh.vertexCount;
                if (character.hasGlyph) {
                    AppendQuad(mesh, character);
                }
            }
            pen += c.advance;
        }
    }

    info.linkCount = static_cast<int>(text.links.size());
    info.linkInfo.resize(text.links.size());
    for (std::size_t n = 0; n < text.links.size(); ++n) {
        const RichTextLink& link = text.links[n];
        LinkInfo& out = info.linkInfo[n];
        out.linkId = link.linkId;
        // The start is clamped first, so the remaining count used for the length cannot be
        // negative. This matters for a parse handed in by the caller, whose ranges may not match
        // its characters.
        out.linkTextfirstCharacterIndex = std::clamp(link.firstCharacterIndex, 0, info.characterCount);
        out.linkTextLength =
            std::clamp(link.length, 0, info.characterCount - out.linkTextfirstCharacterIndex);
    }
}

} // namespace

// Gives the scratch's nested type all the fields of Work, so the buffers can be passed wherever a
// Work is expected.
struct TextLayoutScratch::Buffers : Work {};

TextLayoutScratch::TextLayoutScratch() = default;
// Placed below the definition of Buffers, so the type is complete where the owned object is
// destroyed.
TextLayoutScratch::~TextLayoutScratch() = default;

// The buffers are created on first use and kept after that, so a scratch that was not used holds
// no working arrays.
TextLayoutScratch::Buffers& TextLayoutScratch::buffers() {
    if (!_buffers) {
        _buffers = std::make_unique<Buffers>();
    }
    return *_buffers;
}

TextInfo TextLayout::Layout(std::string_view utf8, const TextLayoutSettings& settings) {
    TextLayoutScratch scratch;
    TextInfo info;
    Layout(utf8, settings, scratch, info);
    return info;
}

TextInfo TextLayout::Layout(const RichTextParseResult& text, const TextLayoutSettings& settings) {
    TextLayoutScratch scratch;
    TextInfo info;
    Layout(text, settings, scratch, info);
    return info;
}

// Character sizes come from the parse, so it should have been made with the same font size as
// these settings; otherwise scales and best-fit sizes are computed against the wrong base.
void TextLayout::Layout(const RichTextParseResult& text, const TextLayoutSettings& settings,
                        TextLayoutScratch& scratch, TextInfo& out) {
    LayoutInto(text, settings, scratch.buffers(), out);
}

void TextLayout::Layout(std::string_view utf8, const TextLayoutSettings& settings, TextLayoutScratch& scratch,
                        TextInfo& out) {
    Work& work = scratch.buffers();
    ParseSource(utf8, settings, work);
    // The parse lies in the same Work that the layout writes to. This works because the layout
    // touches only the shaped array and the block there, leaving the parse intact.
    LayoutInto(work.parsed, settings, work, out);
}

TextMeasure TextLayout::Measure(std::string_view utf8, const TextLayoutSettings& settings) {
    TextLayoutScratch scratch;
    return Measure(utf8, settings, scratch);
}

// Works at the sizes as parsed, with a factor of 1, so best fit has no influence on the result.
TextMeasure TextLayout::Measure(std::string_view utf8, const TextLayoutSettings& settings,
                                TextLayoutScratch& scratch) {
    Work& work = scratch.buffers();
    ParseSource(utf8, settings, work);
    const Fonts fonts = ResolveFonts(settings);
    Shape(work.parsed, fonts, 1.0f, work.shaped);
    TextMeasure measure;
    // The preferred width ignores wrapping and the rectangle: it is the widest line when only
    // explicit line breaks count. The width argument of 0 has no effect with wrapping off.
    BuildBlock(work.shaped, settings, false, 0.0f, work.unwrapped);
    measure.preferredWidth = work.unwrapped.maxWidth;
    BuildBlock(work.shaped, settings, settings.wordWrapping, settings.width, work.block);
    // The height does depend on the settings: it belongs to the text wrapped at the given width,
    // if wrapping is on.
    measure.preferredHeight = work.block.Height();
    return measure;
}

// Runs a complete measure with a temporary scratch; a caller who needs both dimensions saves a
// pass by calling Measure once.
float TextLayout::PreferredWidth(std::string_view utf8, const TextLayoutSettings& settings) {
    return Measure(utf8, settings).preferredWidth;
}

float TextLayout::PreferredHeight(std::string_view utf8, const TextLayoutSettings& settings) {
    return Measure(utf8, settings).preferredHeight;
}

} // namespace engine
