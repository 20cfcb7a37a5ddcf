/*
 * Turns UTF-8 bytes into code points and back, and builds counting, slicing, trimming, splitting
 * and replacing on that. Code-point reading goes through SequenceAt, which judges the bytes at an
 * offset without moving; DecodeNext adds the resulting length to the caller's offset, so loops
 * simply run until the offset reaches the text's size. Ill-formed bytes do not stop decoding: they
 * read as U+FFFD, and IsValid is what tells them from a genuine U+FFFD. ASCII case mapping,
 * splitting and replacing work on raw bytes instead. The functions share no state.
 */
#include "engine/text/Utf8.h"

#include <stdexcept>

namespace engine::Utf8 {

namespace {

// One step of decoding: a well-formed sequence, or the maximal ill-formed
// subpart that stands for one U+FFFD.
struct Sequence {
    // The defaults describe a single bad byte. The length is never zero, which is what guarantees
    // that decoding loops end.
    std::size_t length = 1;
    char32_t codePoint = kReplacementCharacter;
    bool wellFormed = false;
};

// The sequence at `offset`. A lead byte fixes the length and the range its
// second byte must fall in; that range is narrower than 80..BF after E0
// (overlong forms), ED (surrogates), F0 (overlong forms) and F4 (past
// U+10FFFF), so a sequence that cannot be completed stops at the first byte
// that does not fit, and that byte starts the next step.
Sequence SequenceAt(std::string_view text, std::size_t offset) {
    // Needs offset < text.size(); the index is not checked, so callers test it first.
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u) {
        return {1, lead, true};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80u;
    unsigned char high = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        value = lead & 0x0Fu;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; a smaller second byte
        // would spell a value that fits in two.
        low = lead == 0xE0u ? 0xA0u : low;
        // ED 9F BF is U+D7FF, the last code point before the surrogates.
        high = lead == 0xEDu ? 0x9Fu : high;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        value = lead & 0x07u;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes.
        low = lead == 0xF0u ? 0x90u : low;
        high = lead == 0xF4u ? 0x8Fu : high;
    } else {
        // A continuation byte, C0, C1 or F5..FF: starts nothing.
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (offset + i >= text.size()) {
            // The text ends inside the sequence. The i bytes that did fit count as one unit, so a
            // final E2 82 gives a single U+FFFD of length 2.
            return {i, kReplacementCharacter, false};
        }
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (byte < low || byte > high) {
            // Length i leaves the offending byte out: in E2 41 the E2 becomes U+FFFD and the 41 is
            // then read as "A".
            return {i, kReplacementCharacter, false};
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
        // The narrowed range applies to the second byte only; later ones may be anything in
        // 80..BF.
        low = 0x80u;
        high = 0xBFu;
    }
    return {length, value, true};
}

// Byte offset of code point `index`, or npos when the text has fewer code
// points. index == count gives text.size().
std::size_t OffsetOfCodePoint(std::string_view text, std::size_t index) {
    // Walks from the start, so the cost grows with the index. The end test comes before each step,
    // which lets index == count leave the loop with text.size() instead of npos.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (offset >= text.size()) {
            return std::string_view::npos;
        }
        DecodeNext(text, offset);
    }
    return offset;
}

// Bytes of multi-byte sequences lie outside both letter ranges, so mapping byte by byte leaves
// non-ASCII text intact.
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void AddPiece(std::vector<std::string>& pieces, std::string_view piece, bool removeEmpty) {
    if (!removeEmpty || !piece.empty()) {
        pieces.emplace_back(piece);
    }
}

}  // namespace

char32_t DecodeNext(std::string_view text, std::size_t& offset) {
    const Sequence sequence = SequenceAt(text, offset);
    offset += sequence.length;
    return sequence.codePoint;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        DecodeNext(text, offset);
    }
    return count;
}

char32_t CodePointAt(std::string_view text, std::size_t index) {
    const std::size_t offset = OffsetOfCodePoint(text, index);
    // Both tests are needed: for "ab", index 2 gives offset 2, a valid position with nothing to
    // read, while index 3 gives npos.
    if (offset == std::string_view::npos || offset >= text.size()) {
        throw std::out_of_range("Utf8::CodePointAt: index " + std::to_string(index) + " is past the end of a text of " +
                                std::to_string(CodePointCount(text)) + " code points");
    }
    std::size_t cursor = offset;
    return DecodeNext(text, cursor);
}

std::u32string Decode(std::string_view text) {
    std::u32string result;
    DecodeInto(text, result);
    return result;
}

void DecodeInto(std::string_view text, std::u32string& out) {
    out.clear();
    // Each code point takes at least one byte, so the byte count is an upper bound and the loop
    // never reallocates.
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        out.push_back(DecodeNext(text, offset));
    }
}

void AppendCodePoint(std::string& out, char32_t codePoint) {
    // Surrogates and values past the maximum have no UTF-8 form; replacing them keeps what is
    // appended well-formed.
    if (codePoint > kMaxCodePoint || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into
        // the second.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Encode(char32_t codePoint) {
    std::string result;
    AppendCodePoint(result, codePoint);
    return result;
}

std::string Encode(std::u32string_view codePoints) {
    std::string result;
    // A lower bound, exact for ASCII; other code points make the string grow.
    result.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) {
        AppendCodePoint(result, codePoint);
    }
    return result;
}

std::string SubstringByCodePoints(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = OffsetOfCodePoint(text, start);
    // A start equal to the code point count passes and yields an empty piece when count is 0 or
    // npos.
    if (begin == std::string_view::npos) {
        throw std::out_of_range("Utf8::SubstringByCodePoints: start " + std::to_string(start) +
                                " is past the end of a text of " + std::to_string(CodePointCount(text)) +
                                " code points");
    }
    // npos means "to the end" and must be handled before the walk below, which would otherwise run
    // out of text and throw.
    if (count == std::string_view::npos) {
        return std::string(text.substr(begin));
    }
    // Measured from begin, so it is already a byte length. In "aéb", start 1 and count 1 give
    // begin 1 and length 2.
    const std::size_t length = OffsetOfCodePoint(text.substr(begin), count);
    if (length == std::string_view::npos) {
        throw std::out_of_range("Utf8::SubstringByCodePoints: " + std::to_string(count) + " code points from " +
                                std::to_string(start) + " run past the end of a text of " +
                                std::to_string(CodePointCount(text)) + " code points");
    }
    return std::string(text.substr(begin, length));
}

bool IsValid(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const Sequence sequence = SequenceAt(text, offset);
        if (!sequence.wellFormed) {
            return false;
        }
        offset += sequence.length;
    }
    return true;
}

bool IsWhiteSpace(char32_t c) {
    if (c <= 0x20) {
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    }
    // Nothing from 0x21 to 0x84 is white space, so printable ASCII leaves before the long test.
    if (c < 0x85) {
        return false;
    }
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string TrimStart(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        // Decoding moves a trial offset; the real one follows only once the code point proves to
        // be white space.
        std::size_t next = offset;
        if (!IsWhiteSpace(DecodeNext(text, next))) {
            break;
        }
        offset = next;
    }
    return std::string(text.substr(offset));
}

std::string TrimEnd(std::string_view text) {
    // Scan forwards (UTF-8 cannot be decoded reliably from the back when it
    // holds bad bytes) and remember where the last non-white code point ends.
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        if (!IsWhiteSpace(DecodeNext(text, offset))) {
            // The offset has already moved past the code point, so end is exclusive. All-white
            // text leaves it at 0 and gives an empty string.
            end = offset;
        }
    }
    return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(DecodeNext(text, next))) {
            break;
        }
        begin = next;
    }
    // Starting at begin keeps end - begin from wrapping around when the text is all white space.
    std::size_t end = begin;
    for (std::size_t offset = begin; offset < text.size();) {
        if (!IsWhiteSpace(DecodeNext(text, offset))) {
            end = offset;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = AsciiLower(c);
    }
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = AsciiUpper(c);
    }
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII case mapping never changes the length, so different sizes settle the answer.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty) {
    return Split(text, std::string_view(&separator, 1), removeEmpty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> pieces;
    // An empty separator is found at every position without moving start, so the loop below would
    // never end; the text stays one piece.
    if (separator.empty()) {
        AddPiece(pieces, text, removeEmpty);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            // The rest after the last separator is a piece too: "a," gives "a" and "", and an
            // empty text gives one empty piece, unless removeEmpty is set.
            AddPiece(pieces, text.substr(start), removeEmpty);
            return pieces;
        }
        AddPiece(pieces, text.substr(start, found - start), removeEmpty);
        start = found + separator.size();
    }
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        throw std::invalid_argument("Utf8::Replace: the text to replace is empty");
    }
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) {
            result.append(text.substr(start));
            return result;
        }
        result.append(text.substr(start, found - start));
        result.append(to);
        // The search resumes in the source after the match, so inserted text is not searched
        // again: "a" to "aa" turns "aba" into "aabaa". Matches are taken left to right without
        // overlap.
        start = found + from.size();
    }
}

std::string Join(std::string_view separator, std::initializer_list<std::string_view> parts) {
    std::string result;
    // A flag, because an empty result does not mean the first part: joining "" and "a" with ","
    // must give ",a".
    bool first = true;
    for (const std::string_view part : parts) {
        if (!first) {
            result.append(separator);
        }
        first = false;
        result.append(part);
    }
    return result;
}

}  // namespace engine::Utf8
