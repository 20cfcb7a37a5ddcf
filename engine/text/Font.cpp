/*
 * Loads scalable font faces through FreeType and answers glyph, line, kerning and bitmap queries
 * at a given pixel size. Load builds a Font that owns its own FreeType library and face. Each
 * query first turns the size into 1/64 pixel steps, then maps code points to glyph indices through
 * a cache. A FreeType face has one active size and one glyph slot, so queries that use them or the
 * caches run under the font's mutex, and methods ending in Locked expect it to be held. The
 * process-wide regular and bold fonts sit behind a separate mutex.
 */
#include "engine/text/Font.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

struct Font::FaceHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // A face belongs to its library, and FT_Done_FreeType also destroys the faces still open in
    // it, so the face has to be released first. The null checks let a half-built object be
    // destroyed on Load's error paths.
    ~FaceHandles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// Glyphs are loaded unhinted and without embedded bitmaps: metrics then scale
// linearly with the size and come out the same on every machine.
constexpr FT_Int32 LoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// 26.6 fixed point size, or 0 when the size is unusable.
long ToSize26(float pixelSize) {
    // Infinity and NaN are refused here, while a finite size that is merely too large is clamped
    // below.
    if (!std::isfinite(pixelSize) || pixelSize <= 0.0f) {
        return 0;
    }
    if (pixelSize > Font::MaxPixelSize) {
        pixelSize = Font::MaxPixelSize;
    }
    // Rounds to the nearest step: 12.5 pixels becomes 800, and the 2048 pixel limit becomes
    // 131072. A tiny size such as 0.005 gives 0.32, rounds to 0 and so counts as unusable.
    const long size26 = std::lround(static_cast<double>(pixelSize) * 64.0);
    return size26 > 0 ? size26 : 0;
}

// The mutex guards all the other fields. The tried flags are kept apart from the pointers so that
// a failed load, which leaves a null pointer, is remembered and not repeated with a new error line
// on each call.
struct DefaultFonts {
    std::mutex mutex;
    std::string folder = Font::DefaultFontFolder;
    std::shared_ptr<Font> regular;
    std::shared_ptr<Font> bold;
    bool regularTried = false;
    bool boldTried = false;
};

// Built on first use, so static initialisers in other translation units can call in without
// depending on construction order.
DefaultFonts& Defaults() {
    static DefaultFonts defaults;
    return defaults;
}

std::string JoinPath(const std::string& folder, const char* file) {
    return (std::filesystem::path(folder) / file).string();
}

const RuntimeResetRegistrar kReset{[] { Font::ResetDefaults(); }};

} // namespace

// Expects handles that already hold an open face, as Load ensures. The body reads _handles because
// the parameter is empty after the move. FreeType may leave either name null, which becomes an
// empty string.
Font::Font(std::string path, std::unique_ptr<FaceHandles> handles)
    : _path(std::move(path)), _handles(std::move(handles)) {
    const FT_Face face = _handles->face;
    _familyName = face->family_name != nullptr ? face->family_name : "";
    _styleName = face->style_name != nullptr ? face->style_name : "";
    _unitsPerEm = face->units_per_EM;
}

// Defined here because destroying the unique_ptr needs the complete FaceHandles type, which the
// header only declares.
Font::~Font() = default;

// Every early return drops `handles`, whose destructor releases whatever was opened up to that
// point.
std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a failed file query as false instead of throwing, so an
    // unreadable path ends in the same null result.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        Console::LogError("Font: no font file at '" + path + "'");
        return nullptr;
    }
    auto handles = std::make_unique<FaceHandles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        handles->library = nullptr;
        Console::LogError("Font: the font library failed to start, cannot load '" + path + "'");
        return nullptr;
    }
    const FT_Error faceError = FT_New_Face(handles->library, path.c_str(), 0, &handles->face);
    if (faceError != 0) {
        handles->face = nullptr;
        Console::LogError("Font: '" + path + "' is not a readable font face (error " +
                          std::to_string(faceError) + ")");
        return nullptr;
    }
    // Only scalable faces give size-independent metrics; bitmap-only fonts are refused.
    if (!FT_IS_SCALABLE(handles->face) || handles->face->units_per_EM == 0) {
        Console::LogError("Font: '" + path + "' is not a scalable font face");
        return nullptr;
    }
    // GlyphIndexLocked passes code points straight to FT_Get_Char_Index, which reads them in the
    // encoding of the active charmap.
    FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE);
    // Plain new is used because make_shared cannot reach the private constructor.
    return std::shared_ptr<Font>(new Font(path, std::move(handles)));
}

std::shared_ptr<Font> Font::Default() {
    DefaultFonts& defaults = Defaults();
    // The lock stays held during the load, so simultaneous first callers wait and then share one
    // Font.
    std::lock_guard lock(defaults.mutex);
    if (!defaults.regularTried) {
        defaults.regularTried = true;
        defaults.regular = Load(JoinPath(defaults.folder, DefaultRegularFile));
    }
    return defaults.regular;
}

std::shared_ptr<Font> Font::DefaultBold() {
    DefaultFonts& defaults = Defaults();
    std::lock_guard lock(defaults.mutex);
    if (!defaults.boldTried) {
        defaults.boldTried = true;
        defaults.bold = Load(JoinPath(defaults.folder, DefaultBoldFile));
    }
    return defaults.bold;
}

// Only the references held here are dropped; a Font still held elsewhere stays alive and usable.
// Clearing the flags also allows another attempt after a failed load.
void Font::SetFontFolder(std::string folder) {
    DefaultFonts& defaults = Defaults();
    std::lock_guard lock(defaults.mutex);
    defaults.folder = std::move(folder);
    defaults.regular.reset();
    defaults.bold.reset();
    defaults.regularTried = false;
    defaults.boldTried = false;
}

std::string Font::FontFolder() {
    DefaultFonts& defaults = Defaults();
    std::lock_guard lock(defaults.mutex);
    return defaults.folder;
}

std::string Font::DefaultFontPath() {
    // FontFolder takes the non-recursive defaults mutex itself, so this must not be called with
    // that mutex held. The path is composed without checking that the file exists.
    return JoinPath(FontFolder(), DefaultRegularFile);
}

std::string Font::DefaultBoldFontPath() {
    return JoinPath(FontFolder(), DefaultBoldFile);
}

void Font::ResetDefaults() {
    SetFontFolder(DefaultFontFolder);
}

// Index 0, FreeType's answer for a code point the face lacks, is cached like any other, so
// repeated misses skip the charmap search.
std::uint32_t Font::GlyphIndexLocked(char32_t codePoint) const {
    const auto found = _glyphIndices.find(codePoint);
    if (found != _glyphIndices.end()) {
        return found->second;
    }
    const auto index = static_cast<std::uint32_t>(FT_Get_Char_Index(_handles->face, codePoint));
    _glyphIndices.emplace(codePoint, index);
    return index;
}

// _currentSize26 mirrors the size active in the face, and 0 means none is known. Callers turn away
// size 0 beforehand, so it cannot match that marker.
bool Font::SelectSizeLocked(long size26) const {
    if (size26 == _currentSize26) {
        return true;
    }
    // A width of 0 means the same as the height, and at 72 dpi one point is one pixel, so 1024
    // selects 16 pixels. After a failure the marker is cleared so that the next call sets the size
    // again.
    if (FT_Set_Char_Size(_handles->face, 0, size26, 72, 72) != 0) {
        _currentSize26 = 0;
        return false;
    }
    _currentSize26 = size26;
    return true;
}

bool Font::HasGlyph(char32_t codePoint) const {
    std::lock_guard lock(_mutex);
    return GlyphIndexLocked(codePoint) != 0;
}

GlyphMetrics Font::Glyph(char32_t codePoint, float pixelSize) const {
    const long size26 = ToSize26(pixelSize);
    std::lock_guard lock(_mutex);
    const std::uint32_t index = GlyphIndexLocked(codePoint);
    GlyphMetrics metrics;
    metrics.glyphIndex = index;
    metrics.missing = index == 0;
    // With an unusable size the index and the missing flag are still filled in, while the advance
    // and box stay zero.
    if (size26 == 0) {
        return metrics;
    }
    // The size fills the upper 32 bits and the glyph index the lower, so pairs cannot collide.
    // Code points that map to the same glyph share one entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(size26) << 32) | index;
    const auto cached = _metrics.find(key);
    if (cached != _metrics.end()) {
        metrics = cached->second;
        metrics.missing = index == 0;
        return metrics;
    }
    // A failure returns before the emplace, so zero metrics are not cached and a later call tries
    // again.
    if (!SelectSizeLocked(size26) || FT_Load_Glyph(_handles->face, index, LoadFlags) != 0) {
        return metrics;
    }
    const FT_GlyphSlot slot = _handles->face->glyph;
    // linearHoriAdvance is a 16.16 fixed point value in pixels: 688128 gives 10.5.
    metrics.advance = static_cast<float>(static_cast<double>(slot->linearHoriAdvance) / 65536.0);
    // The loader presets the bitmap box that rendering will produce.
    metrics.bearingX = static_cast<float>(slot->bitmap_left);
    metrics.bearingY = static_cast<float>(slot->bitmap_top);
    metrics.width = static_cast<float>(slot->bitmap.width);
    metrics.height = static_cast<float>(slot->bitmap.rows);
    _metrics.emplace(key, metrics);
    return metrics;
}

LineMetrics Font::Line(float pixelSize) const {
    const long size26 = ToSize26(pixelSize);
    LineMetrics line;
    if (size26 == 0) {
        return line;
    }
    // No lock is needed: these face-wide values are in font units and do not change when another
    // size is selected.
    const FT_Face face = _handles->face;
    // Pixels per font unit: at 16 pixels and 2048 units per em this is 0.0078125, so an ascender
    // of 1900 becomes about 14.84.
    const double scale = static_cast<double>(size26) / 64.0 / static_cast<double>(_unitsPerEm);
    line.ascender = static_cast<float>(face->ascender * scale);
    line.descender = static_cast<float>(face->descender * scale);
    line.lineHeight = static_cast<float>(face->height * scale);
    line.underlinePosition = static_cast<float>(face->underline_position * scale);
    line.underlineThickness = static_cast<float>(face->underline_thickness * scale);
    return line;
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    const long size26 = ToSize26(pixelSize);
    if (size26 == 0) {
        return 0.0f;
    }
    std::lock_guard lock(_mutex);
    const FT_Face face = _handles->face;
    if (!FT_HAS_KERNING(face)) {
        return 0.0f;
    }
    const std::uint32_t leftIndex = GlyphIndexLocked(left);
    const std::uint32_t rightIndex = GlyphIndexLocked(right);
    FT_Vector delta{};
    // Unscaled kerning comes back in font units whatever size is active, so no size is selected
    // here. At 16 pixels and 2048 units per em, -152 units become -1.1875 pixels.
    if (FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &delta) != 0) {
        return 0.0f;
    }
    const double scale = static_cast<double>(size26) / 64.0 / static_cast<double>(_unitsPerEm);
    return static_cast<float>(delta.x * scale);
}

bool Font::Rasterize(char32_t codePoint, float pixelSize, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    const long size26 = ToSize26(pixelSize);
    if (size26 == 0) {
        return false;
    }
    std::lock_guard lock(_mutex);
    const std::uint32_t index = GlyphIndexLocked(codePoint);
    // The glyph is loaded again even when its metrics are cached, because the face's single slot
    // holds whatever was loaded last.
    if (!SelectSizeLocked(size26) || FT_Load_Glyph(_handles->face, index, LoadFlags) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = _handles->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Sized and zeroed before the early return below, so alpha holds width times height bytes
    // whenever the result is true.
    out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) {
        return true;  // an empty glyph (a space) has no pixels
    }
    // Source rows may carry padding beyond the width, so rows are copied one at a time into a
    // tightly packed buffer. In a bottom-up bitmap of height 3, output row 0 comes from stored row
    // 2.
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const int sourceRow = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) *
                                                          std::abs(bitmap.pitch);
        std::memcpy(out.alpha.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width),
                    source, static_cast<std::size_t>(out.width));
    }
    return true;
}

} // namespace engine
