#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The style a character carries out of the markup.
struct RichTextStyle {
    std::optional<Color32> color;        // from a colour tag; none: the label colour
    std::optional<std::uint8_t> alpha;   // from an alpha tag; replaces the colour's alpha
    float size = 0.0f;                   // resolved point size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int linkIndex = -1;                  // index into the links, -1 outside any link
};

// One character that takes a place in the laid-out text (tags produce none).
// A line break tag yields a '\n' character.
struct RichTextCharacter {
    char32_t character = 0;
    int sourceIndex = 0;  // position of the character in the source, in code points
    RichTextStyle style;
};

struct RichTextLink {
    std::string linkId;
    int firstCharacterIndex = 0;  // index into the characters
    int length = 0;
};

struct RichTextParseResult {
    std::vector<RichTextCharacter> characters;
    std::vector<RichTextLink> links;
};

struct RichTextOptions {
    bool richText = true;      // false: every character is literal
    float fontSize = 36.0f;    // size of text outside size tags; percentages scale the enclosing size
};

// Parses the markup of labels. Tags are case-insensitive:
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name|"name"> </color>
//   <alpha=#AA>  <size=N> <size=N%> </size>  <b> <i> <u> <s> and their closings
//   <link="id"> <link=id> </link>  <br>  <sprite...>  <noparse>...</noparse>
// A tag that is unknown or malformed stays in the text as plain characters;
// a known closing tag with nothing open is dropped. UTF-8 input is decoded by
// Utf8::Decode, so source indices count code points the way every other text
// function does, damaged text included.
// What a parse works in besides its result: the decoded text and the stacks
// of open tags. Kept by a caller that parses again and again, so a new text
// costs no allocation once they have grown.
struct RichTextParseBuffers {
    std::u32string decoded;
    std::vector<Color32> colors;
    std::vector<float> sizes;
};

class RichTextMarkup {
public:
    // Parse() into `out`, replacing what it held; `buffers` and `out` keep their capacity.
    static void Parse(std::string_view utf8, const RichTextOptions& options, RichTextParseBuffers& buffers,
                      RichTextParseResult& out);
    static RichTextParseResult Parse(std::string_view utf8, const RichTextOptions& options = {});
    static RichTextParseResult Parse(std::u32string_view text, const RichTextOptions& options = {});

    // The HTML colour names the markup knows (lower case); nullopt for any other name.
    static std::optional<Color32> ColorFromName(std::string_view name);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color32> ColorFromHex(std::string_view text);
};

} // namespace engine
