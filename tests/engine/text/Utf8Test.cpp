#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Utf8 = engine::Utf8;

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes), "b".
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";

TEST(Utf8Test, DecodesCountsAndIndexesByCodePoint) {
    EXPECT_EQ(Utf8::Decode(kMixed), U"a\u00E9\u20AC\U0001F600b");
    EXPECT_EQ(Utf8::CodePointCount(kMixed), 5u);
    EXPECT_EQ(Utf8::CodePointAt(kMixed, 0), U'a');
    EXPECT_EQ(Utf8::CodePointAt(kMixed, 3), U'\U0001F600');
    EXPECT_EQ(Utf8::CodePointAt(kMixed, 4), U'b');
    EXPECT_THROW(Utf8::CodePointAt(kMixed, 5), std::out_of_range);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(kMixed)), kMixed);
    EXPECT_EQ(Utf8::Encode(U'\u20AC'), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8::CodePointCount(""), 0u);
}

TEST(Utf8Test, EncodesEveryLengthBoundary) {
    // The ends of every length, and the code points on either side of the surrogates.
    const std::u32string boundaries = {U'\x7F',     U'\x80',      U'\u07FF',     U'\u0800', U'\uD7FF',
                                       U'\uE000',   U'\uFFFF',    U'\U00010000', U'\U0010FFFF'};
    const std::string encoded = Utf8::Encode(boundaries);
    EXPECT_EQ(encoded,
              "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    EXPECT_TRUE(Utf8::IsValid(encoded));
    EXPECT_EQ(Utf8::Decode(encoded), boundaries);
    // Code points that have no UTF-8 form come out as U+FFFD.
    EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");
}

TEST(Utf8Test, EachMaximalIllFormedSubpartDecodesToOneReplacementCharacter) {
    struct Case {
        std::string text;
        std::u32string decoded;
    };
    const std::vector<Case> cases = {
        {"\x80", U"\uFFFD"},                                      // stray continuation byte
        {"a\xC3", U"a\uFFFD"},                                    // truncated at the end
        {"\xE2\x82z", U"\uFFFDz"},                               // truncated in the middle: one for both bytes
        {"\xF0\x9F" "a", U"\uFFFDa"},                             // a four-byte start cut after two bytes
        {"\xF0\x9F\x98", U"\uFFFD"},                             // cut after three bytes, at the end
        {"\xC2\xC2\xA9", U"\uFFFD\u00A9"},                       // a cut sequence before a whole one
        {"\xE1\x80\xE1\x80\x80", U"\uFFFD\u1000"},               // decoding resumes at the byte that did not fit
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                            // overlong "/": C0 begins nothing
        {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},                  // overlong NUL: E0 takes A0..BF only
        {"\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},        // overlong U+FFFF: F0 takes 90..BF only
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},                  // UTF-16 surrogate: ED takes 80..9F only
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},        // above U+10FFFF: F4 takes 80..8F only
        {"\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},        // F5 begins nothing
        {"\xFF\xFE", U"\uFFFD\uFFFD"},                            // never valid
        {"x\xC3\xA9\x80y", U"x\u00E9\uFFFDy"},                    // good text around a bad byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Utf8::Decode(c.text), c.decoded);
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.decoded.size());
        EXPECT_EQ(Utf8::CodePointAt(c.text, c.decoded.size() - 1), c.decoded.back());
        EXPECT_FALSE(Utf8::IsValid(c.text));
        // Cutting follows decoding: one code point at a time gives the text back, piece by piece.
        std::string joined;
        for (std::size_t i = 0; i < c.decoded.size(); ++i) {
            const std::string piece = Utf8::SubstringByCodePoints(c.text, i, 1);
            EXPECT_EQ(Utf8::Decode(piece), c.decoded.substr(i, 1));
            joined += piece;
        }
        EXPECT_EQ(joined, c.text);
    }
    EXPECT_TRUE(Utf8::IsValid(kMixed));
    EXPECT_TRUE(Utf8::IsValid(""));
}

TEST(Utf8Test, SubstringByCodePoints) {
    EXPECT_EQ(Utf8::SubstringByCodePoints(kMixed, 1, 3), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::SubstringByCodePoints(kMixed, 3), "\xF0\x9F\x98\x80" "b");
    EXPECT_EQ(Utf8::SubstringByCodePoints(kMixed, 5), "");
    EXPECT_EQ(Utf8::SubstringByCodePoints(kMixed, 2, 0), "");
    EXPECT_EQ(Utf8::SubstringByCodePoints("a\x80" "b", 1, 1), "\x80");  // bad bytes are copied as they are
    EXPECT_THROW(Utf8::SubstringByCodePoints(kMixed, 6), std::out_of_range);
    EXPECT_THROW(Utf8::SubstringByCodePoints(kMixed, 4, 2), std::out_of_range);
}

TEST(Utf8Test, TrimsTheRuntimesWhiteSpace) {
    const std::u32string white = U"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F\u3000";
    for (const char32_t c : white) {
        EXPECT_TRUE(Utf8::IsWhiteSpace(c)) << static_cast<unsigned>(c);
        const std::string space = Utf8::Encode(c);
        EXPECT_EQ(Utf8::Trim(space + "x y" + space), "x y") << static_cast<unsigned>(c);
    }
    // Zero-width space, Mongolian vowel separator, byte order mark: not white.
    for (const char32_t c : std::u32string(U"\u200B\u180E\uFEFF\u0084")) {
        EXPECT_FALSE(Utf8::IsWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(Utf8::Trim("\xE2\x80\x8B x"), "\xE2\x80\x8B x");
    EXPECT_EQ(Utf8::Trim(" \t\n "), "");
    EXPECT_EQ(Utf8::Trim(""), "");
    EXPECT_EQ(Utf8::TrimStart("\xC2\xA0 a b \xE3\x80\x80"), "a b \xE3\x80\x80");
    EXPECT_EQ(Utf8::TrimEnd("\xC2\xA0 a b \xE3\x80\x80"), "\xC2\xA0 a b");
    EXPECT_EQ(Utf8::TrimEnd("\x80 "), "\x80");  // a bad byte is not white space
    EXPECT_EQ(Utf8::TrimStart("  "), "");
    EXPECT_EQ(Utf8::TrimEnd("  "), "");
}

TEST(Utf8Test, AsciiCaseMapping) {
    EXPECT_EQ(Utf8::ToLower("AbC-Z\xC3\x89"), "abc-z\xC3\x89");  // É is left alone
    EXPECT_EQ(Utf8::ToUpper("abc-z\xC3\xA9"), "ABC-Z\xC3\xA9");
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("Hello World", "hELLO wORLD"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("Hello", "Hello!"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("\xC3\xA9", "\xC3\x89"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("[", "{"));  // not letters: no case folding
    EXPECT_TRUE(Utf8::StartsWith("level_12", "level_"));
    EXPECT_FALSE(Utf8::StartsWith("lev", "level"));
    EXPECT_TRUE(Utf8::EndsWith("cat.png", ".png"));
    EXPECT_TRUE(Utf8::EndsWith("cat.png", ""));
    EXPECT_FALSE(Utf8::EndsWith("cat.png", ".PNG"));
}

TEST(Utf8Test, Split) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Utf8::Split("a,b,,c", ','), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(Utf8::Split("a,b,,c", ',', true), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(Utf8::Split(",a,", ','), (Pieces{"", "a", ""}));
    EXPECT_EQ(Utf8::Split("", ','), (Pieces{""}));
    EXPECT_EQ(Utf8::Split("", ',', true), Pieces{});
    EXPECT_EQ(Utf8::Split("a::b::", "::"), (Pieces{"a", "b", ""}));
    EXPECT_EQ(Utf8::Split("a:::b", "::"), (Pieces{"a", ":b"}));
    EXPECT_EQ(Utf8::Split("\xC3\xA9|\xE2\x82\xAC", "|"), (Pieces{"\xC3\xA9", "\xE2\x82\xAC"}));
    EXPECT_EQ(Utf8::Split("abc", ""), (Pieces{"abc"}));
    EXPECT_EQ(Utf8::Split("ab", "abc"), (Pieces{"ab"}));
}

TEST(Utf8Test, ReplaceAndJoin) {
    EXPECT_EQ(Utf8::Replace("aaa", "aa", "b"), "ba");  // left to right, no overlaps
    EXPECT_EQ(Utf8::Replace("x.y.z", ".", "::"), "x::y::z");
    EXPECT_EQ(Utf8::Replace("a-b", "-", ""), "ab");
    EXPECT_EQ(Utf8::Replace("abc", "x", "y"), "abc");
    EXPECT_EQ(Utf8::Replace("ab", "b", "bb"), "abb");  // replacements are not scanned again
    EXPECT_THROW(Utf8::Replace("abc", "", "x"), std::invalid_argument);

    EXPECT_EQ(Utf8::Join(", ", {"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Utf8::Join(", ", {}), "");
    const std::vector<std::string> parts = {"x"};
    EXPECT_EQ(Utf8::Join("-", parts), "x");
    EXPECT_EQ(Utf8::Join("", std::vector<std::string>{"1", "2", "3"}), "123");
}

}  // namespace
