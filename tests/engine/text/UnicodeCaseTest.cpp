/*
 * Checks that ToLower maps UTF-8 text one code point at a time across many scripts, leaving
 * digits, symbols and uncased letters alone. Malformed input is covered too: it yields replacement
 * characters rather than stopping the conversion.
 */
#include <gtest/gtest.h>

#include "engine/text/UnicodeCase.h"

namespace {

using engine::UnicodeCase::ToLower;

TEST(UnicodeCaseTest, LowerCasesEachScriptByItsSimpleMapping) {
    struct Case {
        const char* upper;
        const char* lower;
    };
    for (const Case& c : {
             Case{"Nice GAME 123", "nice game 123"},
             Case{"ÀÉÎÕÜ ÇÑ Ø Þ ×", "àéîõü çñ ø þ ×"},  // the multiplication sign is no letter
             Case{"ĀĂĄ ĲĶ ĹĻŇ ŊŽ Ÿ", "āăą ĳķ ĺļň ŋž ÿ"},
             Case{"İ", "i"},
             Case{"Ǆǅ Ǳǲ Ə Ɛ Ȼ Ɋ", "ǆǆ ǳǳ ə ɛ ȼ ɋ"},
             Case{"ΑΒΓ ΣΩ Ά Ώ ϴ", "αβγ σω ά ώ θ"},
             Case{"ПРИВЕТ ЁЖ Ѣ Ӂ Ԯ", "привет ёж ѣ ӂ ԯ"},
             Case{"ԱՐՎ", "արվ"},
             Case{"ĐẠI HỌC VIỆT NAM Ẽ Ỹ", "đại học việt nam ẽ ỹ"},
             Case{"ẞ", "ß"},
             Case{"ἈὈ ᾈ ᾼ Ὰ Ῥ", "ἀὀ ᾀ ᾳ ὰ ῥ"},
             Case{"Ω K Å Ⅻ Ⓐ", "ω k å ⅻ ⓐ"},
             Case{"ＡＢＣ", "ａｂｃ"},
             Case{"Ⴀ Ა", "ⴀ ა"},
             Case{"𐐀 𞤀", "𐐨 𞤢"},
             Case{"ß ǈ ǉ 中文 ", "ß ǉ ǉ 中文 "},  // lower case, title case and uncased stay or map once
         }) {
        EXPECT_EQ(ToLower(c.upper), c.lower) << c.upper;
    }
}

TEST(UnicodeCaseTest, IllFormedBytesBecomeReplacementCharacters) {
    // C0 can begin no UTF-8 sequence, so it alone becomes U+FFFD (EF BF BD), and the Z after it is
    // still lowered to z.
    EXPECT_EQ(ToLower("A\xC0Z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(ToLower(""), "");
}

} // namespace
