#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Metrics of one glyph at one pixel size, in pixels, y up from the baseline.
// The box (bearingX, bearingY, width, height) is the pixel box the glyph's
// alpha bitmap covers when rasterised at that size, so a quad placed from it
// shows the bitmap one texel per pixel.
struct GlyphMetrics {
    std::uint32_t glyphIndex = 0;
    float advance = 0.0f;   // pen advance, unhinted and fractional
    float bearingX = 0.0f;  // pen position to the left edge of the bitmap
    float bearingY = 0.0f;  // baseline to the top edge of the bitmap
    float width = 0.0f;     // bitmap width in pixels
    float height = 0.0f;    // bitmap height in pixels
    bool missing = false;   // the face has no glyph for the code point; .notdef stands in
};

// Vertical metrics of a face at one pixel size, in pixels, y up from the baseline.
struct LineMetrics {
    float ascender = 0.0f;   // above the baseline, positive
    float descender = 0.0f;  // below the baseline, negative
    float lineHeight = 0.0f; // baseline to baseline of single-spaced lines
    float underlinePosition = 0.0f;  // centre of the underline, negative below the baseline
    float underlineThickness = 0.0f;
};

// An 8-bit coverage bitmap of one glyph, rows top to bottom, `width` bytes per row.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pen position to the left column
    int top = 0;   // baseline to the top row
    std::vector<std::uint8_t> alpha;
};

// A TrueType/OpenType face loaded from a file. Glyph metrics are computed
// unhinted, so they scale linearly with the size and depend only on the font
// file. Lookups are cached per (size, glyph). A font may be shared between
// labels; its caches are guarded, but the engine uses fonts from the main
// thread only.
class Font {
public:
    // Null, with an error line on the console, when the file cannot be read as a face.
    static std::shared_ptr<Font> Load(const std::string& path);

    // The regular and bold faces of the font folder, loaded on first use and
    // kept until ResetDefaults. Null (with one error line) when missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();

    static constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* DefaultRegularFile = "DejaVuSans.ttf";
    static constexpr const char* DefaultBoldFile = "DejaVuSans-Bold.ttf";

    // Changing the folder drops the loaded defaults so the next use reloads them.
    static void SetFontFolder(std::string folder);
    static std::string FontFolder();
    static std::string DefaultFontPath();
    static std::string DefaultBoldFontPath();
    // Forgets the loaded defaults and restores the default folder.
    static void ResetDefaults();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    const std::string& FamilyName() const { return _familyName; }
    const std::string& StyleName() const { return _styleName; }
    int UnitsPerEm() const { return _unitsPerEm; }

    bool HasGlyph(char32_t codePoint) const;
    GlyphMetrics Glyph(char32_t codePoint, float pixelSize) const;
    LineMetrics Line(float pixelSize) const;
    // Horizontal kerning between two code points, in pixels (0 when the face has no kerning).
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    // Renders the glyph's coverage. False (and `out` cleared) for a size out of range.
    bool Rasterize(char32_t codePoint, float pixelSize, GlyphBitmap& out) const;

    // Sizes are kept in 1/64 pixel steps and within (0, MaxPixelSize].
    static constexpr float MaxPixelSize = 2048.0f;

private:
    struct FaceHandles;
    Font(std::string path, std::unique_ptr<FaceHandles> handles);

    std::uint32_t GlyphIndexLocked(char32_t codePoint) const;
    bool SelectSizeLocked(long size26) const;

    std::string _path;
    std::string _familyName;
    std::string _styleName;
    int _unitsPerEm = 0;
    std::unique_ptr<FaceHandles> _handles;

    mutable std::mutex _mutex;
    mutable long _currentSize26 = 0;
    mutable std::unordered_map<char32_t, std::uint32_t> _glyphIndices;
    mutable std::unordered_map<std::uint64_t, GlyphMetrics> _metrics;
};

} // namespace engine
