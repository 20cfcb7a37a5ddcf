/*
 * Turns label markup into a flat list of styled characters and a list of links. The parser walks
 * the code points once: at a '<' it tries to read a tag, and either updates its style state and
 * skips the tag or lets the '<' through as an ordinary character. Emitting a character copies the
 * current state into it, so later stages can read a character's style without knowing about tags.
 * The colour and size stacks live in buffers that the caller may keep between parses, and the
 * parser refers to them, the options and the result without owning any of them.
 */
#include "engine/text/RichTextMarkup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

Color32 MakeColor32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Color32 color;
    color.r = r;
    color.g = g;
    color.b = b;
    color.a = a;
    return color;
}

// Folds only the 26 ASCII capitals, so the result does not depend on a locale.
char32_t ToLowerAscii(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
}

// The tag's text lower-cased when it is plain ASCII; nullopt otherwise (so
// no tag name can match it). Values that keep their case are read from the source.
std::optional<std::string> LowerAscii(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        // Refusing everything from 0x80 up keeps the narrowing cast below from losing bits and
        // turning a foreign character into a tag letter.
        if (c >= 0x80) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(ToLowerAscii(c)));
    }
    return out;
}

// Gives 0 to 15, or -1 for any other character; callers test for a negative result before
// combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A value with a matching pair of quotes around it loses them; a lone or
// mismatched quote makes the value malformed.
std::optional<std::u32string_view> Unquote(std::u32string_view value) {
    // An empty value comes back empty, just as a pair of quotes with nothing inside does. ApplyTag
    // tells the two apart by looking at the raw value.
    if (value.empty()) {
        return value;
    }
    const char32_t first = value.front();
    const bool opens = first == U'"' || first == U'\'';
    if (!opens) {
        if (value.find(U'"') != std::u32string_view::npos || value.find(U'\'') != std::u32string_view::npos) {
            return std::nullopt;
        }
        return value;
    }
    // The length test catches a value that is one quote character, where front and back are the
    // same character.
    if (value.size() < 2 || value.back() != first) {
        return std::nullopt;
    }
    const std::u32string_view inner = value.substr(1, value.size() - 2);
    // Only the enclosing kind of quote is barred inside, so an apostrophe may stand within double
    // quotes.
    if (inner.find(first) != std::u32string_view::npos) {
        return std::nullopt;
    }
    return inner;
}

// A plain unsigned decimal number ("12", "12.5", ".5"); no sign, no exponent.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The scan bars forms that std::from_chars would take, such as "1e3", "-2" or "inf". One digit
    // is required, so "." fails.
    int dots = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (dots > 1 || digits == 0) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value outside the range of float is refused, which leaves the whole tag as plain text.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Alpha is not stored; ColorFromName supplies 255 for every entry.
struct NamedColor {
    const char* name;
    std::uint8_t r, g, b;
};

// Names must be lower case, since the lookup lowers its input before comparing. The array size has
// to match the number of entries: a larger one would leave entries with a null name, which the
// string comparison would then read.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"red", 255, 0, 0},        {"cyan", 0, 255, 255},     {"blue", 0, 0, 255},
    {"darkblue", 0, 0, 139},   {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128},
    {"yellow", 255, 255, 0},   {"lime", 0, 255, 0},       {"fuchsia", 255, 0, 255},
    {"white", 255, 255, 255},  {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"black", 0, 0, 0},        {"orange", 255, 165, 0},   {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},     {"green", 0, 128, 0},      {"olive", 128, 128, 0},
    {"navy", 0, 0, 128},       {"teal", 0, 128, 128},     {"aqua", 0, 255, 255},
    {"magenta", 255, 0, 255},
}};

// The markup's state while walking the text: every style attribute is a
// stack or a depth so that nested tags unwind in order.
class Parser {
public:
    // Clears the results and the stacks of an earlier parse but keeps their capacity. The decoded
    // buffer is left alone on purpose, because the text may be a view into it.
    Parser(std::u32string_view text, const RichTextOptions& options, RichTextParseBuffers& buffers,
           RichTextParseResult& result)
        : _text(text), _options(options), _result(result), _colors(buffers.colors), _sizes(buffers.sizes) {
        _result.characters.clear();
        _result.links.clear();
        _colors.clear();
        _sizes.clear();
    }

    void Run() {
        std::size_t i = 0;
        while (i < _text.size()) {
            const char32_t c = _text[i];
            if (_options.richText && c == U'<') {
                const std::size_t consumed = TryTag(i);
                // When nothing was consumed, the '<' is emitted and the walk resumes at the very
                // next character, so a valid tag further on still gets its turn.
                if (consumed > 0) {
                    i += consumed;
                    continue;
                }
            }
            Emit(c, i);
            ++i;
        }
        // A link still open at the end of the text gets its length here; without this it would
        // keep length 0.
        CloseLink();
    }

private:
    // Length of the tag at `start` when it was applied, 0 when it is plain text.
    std::size_t TryTag(std::size_t start) {
        std::size_t close = start + 1;
        // Another '<' ends the search, so a stray '<' stays literal and cannot swallow the tag
        // after it. Quotes are not considered, so a '>' inside a quoted value ends the tag.
        while (close < _text.size() && _text[close] != U'>' && _text[close] != U'<') {
            ++close;
        }
        if (close >= _text.size() || _text[close] != U'>') {
            return 0;
        }
        const std::u32string_view content = _text.substr(start + 1, close - start - 1);
        // The length counts both brackets: a one-letter tag opening at 4 closes at 6 and has
        // length 3.
        const std::size_t length = close - start + 1;
        // Inside a noparse block the only tag acted on is its closing one. Anything else returns 0
        // and is shown literally.
        if (_noParse) {
            const auto lower = LowerAscii(content);
            if (lower && *lower == "/noparse") {
                _noParse = false;
                return length;
            }
            return 0;
        }
        return ApplyTag(content, start) ? length : 0;
    }

    bool ApplyTag(std::u32string_view content, std::size_t start) {
        if (content.empty()) {
            return false;
        }
        if (content.front() == U'/') {
            return ApplyClosing(content.substr(1));
        }
        // The first '=' separates name from value, so further ones belong to the value. Without
        // any, find returns npos and the whole content is the name.
        const std::size_t equals = content.find(U'=');
        const std::u32string_view nameText = content.substr(0, equals);
        const std::u32string_view valueText =
            equals == std::u32string_view::npos ? std::u32string_view{} : content.substr(equals + 1);
        const bool hasValue = equals != std::u32string_view::npos;

        // Sprites have attributes of their own ("<sprite=3>", "<sprite name=x>"); they take no place here.
        const auto lowerContent = LowerAscii(content.substr(0, std::min<std::size_t>(content.size(), 7)));
        // Seven characters hold the name and the separator after it, so attributes further on may
        // contain non-ASCII text. A longer word such as "sprites" fails the separator test and is
        // treated as an unknown tag.
        if (lowerContent && lowerContent->rfind("sprite", 0) == 0 &&
            (content.size() == 6 || content[6] == U'=' || content[6] == U' ')) {
            return true;
        }

        const auto name = LowerAscii(nameText);
        if (!name) {
            return false;
        }
        // Tags without a value are handled entirely in this block. A b tag with a value, or a
        // color tag without one, ends up refused and stays visible.
        if (!hasValue) {
            if (*name == "b") {
                // A depth is kept rather than a flag, so after two nested b tags the first closing
                // leaves the text bold.
                ++_bold;
            } else if (*name == "i") {
                ++_italic;
            } else if (*name == "u") {
                ++_underline;
            } else if (*name == "s") {
                ++_strikethrough;
            } else if (*name == "br" || *name == "br/") {
                // The line break takes the source index of the tag's opening bracket, as it has no
                // character of its own in the source.
                Emit(U'\n', start);
            } else if (*name == "noparse") {
                _noParse = true;
            } else {
                return false;
            }
            return true;
        }
        const auto value = Unquote(valueText);
        if (!value) {
            return false;
        }
        if (*name == "color") {
            return OpenColor(*value);
        }
        if (*name == "alpha") {
            return SetAlpha(*value);
        }
        if (*name == "size") {
            return OpenSize(*value);
        }
        if (*name == "link") {
            // An unquoted link id cannot be empty; a quoted one can.
            if (valueText.empty()) {
                return false;
            }
            // The id is passed on with its case intact; only the tag name was lowered.
            OpenLink(*value);
            return true;
        }
        return false;
    }

    // Each closing acts on its own stack or counter, so overlapping tags work: closing a colour
    // that was opened before a size leaves the size in force.
    bool ApplyClosing(std::u32string_view nameText) {
        const auto name = LowerAscii(nameText);
        if (!name) {
            return false;
        }
        // Known closings with nothing open are dropped rather than shown.
        if (*name == "color") {
            if (!_colors.empty()) {
                _colors.pop_back();
            }
        } else if (*name == "size") {
            if (!_sizes.empty()) {
                _sizes.pop_back();
            }
        } else if (*name == "b") {
            Decrement(_bold);
        } else if (*name == "i") {
            Decrement(_italic);
        } else if (*name == "u") {
            Decrement(_underline);
        } else if (*name == "s") {
            Decrement(_strikethrough);
        } else if (*name == "link") {
            CloseLink();
        } else if (*name == "alpha") {
            // Alpha is a single value and not a stack, so one closing tag clears it however many
            // alpha tags came before.
            _alpha.reset();
        } else if (*name == "noparse") {
            // not inside a noparse block: nothing to end
        } else {
            return false;
        }
        return true;
    }

    // A value that starts with '#' is read as hex and anything else as a colour name. On failure
    // nothing is pushed and the tag is shown as text.
    bool OpenColor(std::u32string_view value) {
        const auto text = LowerAscii(value);
        if (!text) {
            return false;
        }
        const std::optional<Color32> color =
            !text->empty() && text->front() == '#' ? RichTextMarkup::ColorFromHex(*text)
                                                   : RichTextMarkup::ColorFromName(*text);
        if (!color) {
            return false;
        }
        _colors.push_back(*color);
        return true;
    }

    // Takes exactly '#' and two hex digits: "#80" gives 8 * 16 + 0 = 128.
    bool SetAlpha(std::u32string_view value) {
        const auto text = LowerAscii(value);
        if (!text || text->size() != 3 || (*text)[0] != '#') {
            return false;
        }
        const int high = HexDigit((*text)[1]);
        const int low = HexDigit((*text)[2]);
        if (high < 0 || low < 0) {
            return false;
        }
        _alpha = static_cast<std::uint8_t>(high * 16 + low);
        return true;
    }

    bool OpenSize(std::u32string_view value) {
        auto text = LowerAscii(value);
        if (!text || text->empty()) {
            return false;
        }
        const bool percent = text->back() == '%';
        if (percent) {
            text->pop_back();
        }
        const auto number = ParseNumber(*text);
        if (!number) {
            return false;
        }
        // A percentage is resolved once, against the size in force at the tag. With a font size of
        // 36, 50% pushes 18, and another 50% nested inside pushes 9.
        _sizes.push_back(percent ? CurrentSize() * *number / 100.0f : *number);
        return true;
    }

    void OpenLink(std::u32string_view id) {
        // Links do not nest: a new one ends the one that is open.
        CloseLink();
        RichTextLink link;
        link.linkId = Utf8::Encode(id);
        // The count of characters so far is the index that the next emitted character will take.
        link.firstCharacterIndex = static_cast<int>(_result.characters.size());
        _result.links.push_back(std::move(link));
        _openLink = static_cast<int>(_result.links.size()) - 1;
    }

    // The length counts characters emitted since the link opened, so tags inside it add nothing
    // and an empty link gets 0. With no link open the call does nothing, which lets OpenLink and
    // Run call it unconditionally.
    void CloseLink() {
        if (_openLink < 0) {
            return;
        }
        RichTextLink& link = _result.links[static_cast<std::size_t>(_openLink)];
        link.length = static_cast<int>(_result.characters.size()) - link.firstCharacterIndex;
        _openLink = -1;
    }

    float CurrentSize() const { return _sizes.empty() ? _options.fontSize : _sizes.back(); }

    static void Decrement(int& depth) {
        if (depth > 0) {
            --depth;
        }
    }

    // Snapshots the whole style state into one output character. With no colour tag open the
    // colour stays unset, which lets the layout fall back to the label's own colour.
    void Emit(char32_t c, std::size_t sourceIndex) {
        RichTextCharacter character;
        character.character = c;
        character.sourceIndex = static_cast<int>(sourceIndex);
        RichTextStyle& style = character.style;
        if (!_colors.empty()) {
            style.color = _colors.back();
        }
        style.alpha = _alpha;
        style.size = CurrentSize();
        style.bold = _bold > 0;
        style.italic = _italic > 0;
        style.underline = _underline > 0;
        style.strikethrough = _strikethrough > 0;
        style.linkIndex = _openLink;
        _result.characters.push_back(std::move(character));
    }

    std::u32string_view _text;
    const RichTextOptions& _options;
    RichTextParseResult& _result;
    // These refer to the caller's buffers, so their capacity carries over to the next parse.
    std::vector<Color32>& _colors;
    std::vector<float>& _sizes;
    std::optional<std::uint8_t> _alpha;
    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    int _strikethrough = 0;
    // Index of the open link in the result, or -1. An index stays valid when adding a link
    // reallocates the array, which a pointer would not.
    int _openLink = -1;
    bool _noParse = false;
};

} // namespace

RichTextParseResult RichTextMarkup::Parse(std::string_view utf8, const RichTextOptions& options) {
    RichTextParseBuffers buffers;
    RichTextParseResult result;
    Parse(utf8, options, buffers, result);
    return result;
}

// No decoding happens here, so source indices are positions in the given code points.
RichTextParseResult RichTextMarkup::Parse(std::u32string_view text, const RichTextOptions& options) {
    RichTextParseBuffers buffers;
    RichTextParseResult result;
    Parser(text, options, buffers, result).Run();
    return result;
}

void RichTextMarkup::Parse(std::string_view utf8, const RichTextOptions& options, RichTextParseBuffers& buffers,
                           RichTextParseResult& out) {
    // Decoding must finish before the parser is built, because the parser keeps a view of the
    // decoded text and a later change to the buffer could leave that view dangling.
    Utf8::DecodeInto(utf8, buffers.decoded);
    Parser(buffers.decoded, options, buffers, out).Run();
}

std::optional<Color32> RichTextMarkup::ColorFromName(std::string_view name) {
    std::string lower(name);
    // The name is lowered here as well as in the parser, so direct callers may use any case.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (const NamedColor& entry : NamedColors) {
        if (lower == entry.name) {
            return MakeColor32(entry.r, entry.g, entry.b, 255);
        }
    }
    return std::nullopt;
}

std::optional<Color32> RichTextMarkup::ColorFromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    std::array<int, 8> values{};
    // Only these four lengths pass, which also keeps the loop below inside the eight slots of the
    // array.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) {
            return std::nullopt;
        }
    }
    // Long forms use two digits per channel: in "#1E90FF" channel 1 is 9 * 16 + 0 = 144. In short
    // forms the factor 17 repeats the digit, so A becomes 170, the same as AA.
    auto channel = [&](std::size_t index) -> std::uint8_t {
        if (digits.size() <= 4) {
            return static_cast<std::uint8_t>(values[index] * 17);  // one digit: #F -> FF
        }
        return static_cast<std::uint8_t>(values[index * 2] * 16 + values[index * 2 + 1]);
    };
    // A fourth channel exists only with 4 or 8 digits: "#F008" has alpha 8 * 17 = 136, while
    // "#F00" is opaque.
    const bool hasAlpha = digits.size() == 4 || digits.size() == 8;
    return MakeColor32(channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 255);
}

} // namespace engine
