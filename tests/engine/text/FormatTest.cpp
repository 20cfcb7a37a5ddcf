/*
 * Checks the formatter and the number parsers against tables of expected texts and values. Both
 * suites are parameterised on a locale mode, so each test body runs twice, and apart from the one
 * test that probes the locale itself the expected results do not depend on the mode. The C and C++
 * locales belong to the whole process, so the fixture saves both before changing either and puts
 * them back after each test. Formatting rows mostly pass through one helper that pairs a composite
 * string and an argument with its text. Parsing rows also require that a failed parse leaves the
 * output variable as it was.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A numpunct that writes "1.234,5", so any use of the global C++ locale in
// the formatter shows up as a wrong text.
class CommaDecimalNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Grouping is a string of byte-sized counts, so this is the octal escape for the value 3 and
    // not the character '3'. The last count repeats, which would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

enum class LocaleMode { Classic, CommaDecimal };

// Supplies the last part of each test's name. GoogleTest wants these names unique within an
// instantiation and made only of letters, digits and underscores.
std::string LocaleModeName(const testing::TestParamInfo<LocaleMode>& info) {
    return info.param == LocaleMode::Classic ? "ClassicLocale" : "CommaDecimalLocale";
}

// Runs each test once under the classic locale and once with a comma decimal
// point installed as the global C++ locale (and, when the machine has it, a
// German C locale), restoring both afterwards.
class LocaleFixture : public testing::TestWithParam<LocaleMode> {
protected:
    void SetUp() override {
        // A null locale argument only queries. The returned text may be overwritten by a later
        // setlocale call, so it is copied into a string at once, and it is read before
        // std::locale::global, which can change the C locale too.
        const char* current = std::setlocale(LC_ALL, nullptr);
        _previousCLocale = current != nullptr ? current : "C";
        if (GetParam() == LocaleMode::CommaDecimal) {
            // The new locale owns the facet through its reference count, so nothing here deletes
            // it. Only the numpunct facet differs from the classic locale, and global() hands back
            // the locale it replaces.
            _previousLocale = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalNumpunct));
            // A separate call is needed because a locale built from a facet has no name, and
            // installing a nameless C++ locale need not touch the C locale.
            std::setlocale(LC_ALL, "de_DE.UTF-8");  // stays "C" where the locale is not installed
        } else {
            _previousLocale = std::locale::global(std::locale::classic());
        }
    }

    void TearDown() override {
        // The C++ locale goes first: installing a named one also sets the C locale, which would
        // undo the next line if the two were swapped.
        std::locale::global(_previousLocale);
        std::setlocale(LC_ALL, _previousCLocale.c_str());
    }

private:
    std::locale _previousLocale;
    std::string _previousCLocale;
};

// Formatting and parsing get separate suite names over the same fixture. Each needs its own
// instantiation below, since a parameterised suite without one runs no tests.
class FormatTest : public LocaleFixture {};
class ParseTest : public LocaleFixture {};

INSTANTIATE_TEST_SUITE_P(Locales, FormatTest, testing::Values(LocaleMode::Classic, LocaleMode::CommaDecimal),
                         LocaleModeName);
INSTANTIATE_TEST_SUITE_P(Locales, ParseTest, testing::Values(LocaleMode::Classic, LocaleMode::CommaDecimal),
                         LocaleModeName);

// One row: a composite with a single item, its argument and the full output.
struct FormatCase {
    const char* composite;
    // The type of the literal in a row matters, not just its value: 0.995 and 0.995f give 0.99 and
    // 1.00 under F2, and -1 prints 8 or 16 hex digits depending on its width.
    engine::FormatArg arg;
    const char* expected;
};

// Formats each row with a list of one argument, so only index 0 is valid in these tables. EXPECT
// rather than ASSERT lets the remaining rows run after a mismatch, and the composite is printed to
// identify the row.
void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        EXPECT_EQ(engine::Format(c.composite, {c.arg}), c.expected) << "composite: " << c.composite;
    }
}

// Guards the comma runs: if the facet were not installed, they would repeat the classic runs and
// prove nothing. A new stream copies the global C++ locale when it is constructed, so it shows
// what is in force.
TEST_P(FormatTest, TheCommaLocaleIsReallyInEffect) {
    std::ostringstream stream;
    stream << 1234.5;
    EXPECT_EQ(stream.str(), GetParam() == LocaleMode::CommaDecimal ? "1.234,5" : "1234.5");
}

// Fixed, number, percent and currency formats round half away from zero on
// the exact binary value of the number.
TEST_P(FormatTest, FixedPointFormatsRoundTheExactValue) {
    // Without a precision, F, N, P and C all write two decimals. P multiplies by 100 before
    // rounding, so -0.0123 at one decimal becomes -1.2 %. Grouping follows rounding, so 999.999
    // carries into 1,000.00. C shows a negative amount in parentheses instead of with a minus
    // sign. The currency sign's bytes stand in a literal of their own because a hex escape would
    // otherwise swallow the digits after it.
    ExpectFormats({
        {"{0:F2}", 2.5f, "2.50"},
        {"{0:F2}", 0.125, "0.13"},    // 0.125 is exact: a true half, rounded up
        {"{0:F2}", -0.125, "-0.13"},  // away from zero
        {"{0:F2}", 2.675, "2.67"},    // 2.67499999999999982236431605997495353221893310546875
        {"{0:F2}", 0.995, "0.99"},    // just below the half
        {"{0:F2}", 0.995f, "1.00"},   // the float is just above it, and carries
        {"{0:F1}", 0.05, "0.1"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F0}", 0.5f, "1"},
        {"{0:F}", 1.0, "1.00"},
        {"{0:F3}", 1e-10, "0.000"},
        {"{0:F2}", 1e20, "100000000000000000000.00"},
        {"{0:F20}", 0.1, "0.10000000000000000555"},
        {"{0:F2}", 7, "7.00"},
        {"{0:f1}", -3, "-3.0"},
        // Chosen rule: a negative real that rounds to zero keeps its sign in
        // the standard formats; custom formats drop it (see below).
        {"{0:F2}", -0.001, "-0.00"},
        {"{0:F2}", -0.0, "-0.00"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N}", -1234.5, "-1,234.50"},
        {"{0:N2}", 999.999, "1,000.00"},
        {"{0:N3}", 123.0, "123.000"},
        {"{0:n1}", 0.25, "0.3"},
        {"{0:N0}", 100, "100"},
        {"{0:P}", 0.125, "12.50 %"},
        {"{0:P0}", 0.5, "50 %"},
        {"{0:P1}", -0.0123, "-1.2 %"},
        {"{0:P}", 12.5, "1,250.00 %"},
        {"{0:P0}", 1, "100 %"},
        {"{0:C}", 1234.5, "\xC2\xA4" "1,234.50"},
        {"{0:C0}", -5, "(\xC2\xA4" "5)"},
    });
}

// E writes at least three exponent digits and G at least two, and the letter's case carries over
// to the output. G turns to exponent form when the decimal exponent reaches the precision or falls
// below -4: with G3, 1234.5 has exponent 3 and gives 1.23E+03, while 0.0001234 has exponent -4 and
// stays fixed. A precision of zero, as in G0, acts like none at all.
TEST_P(FormatTest, ExponentAndGeneralFormats) {
    ExpectFormats({
        {"{0:E}", 1234.56, "1.234560E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E0}", 5.5, "6E+000"},
        {"{0:E}", 0.0, "0.000000E+000"},
        {"{0:E2}", -1234567, "-1.23E+006"},
        {"{0:E1}", 9.96, "1.0E+001"},  // rounding carries into the exponent
        {"{0:G}", 1234.5, "1234.5"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 0.0001234, "0.000123"},
        {"{0:G2}", 0.00001234, "1.2E-05"},
        {"{0:g2}", 123.0, "1.2e+02"},
        {"{0:G5}", 123, "123"},
        {"{0:G2}", 123, "1.2E+02"},
        {"{0:G}", -7, "-7"},
        {"{0:G0}", 0.1, "0.1"},
        {"{0:G17}", 0.1, "0.10000000000000001"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:R}", 0.1f, "0.1"},
        {"{0:r}", 1e20, "1e+20"},
    });
}

// The precision of D and X is a minimum digit count: D2 leaves 12345 whole, and the sign is not
// counted. The minimum values are edge cases because their magnitude does not fit the same signed
// type, so a plain negation would overflow. A negative number in X is masked to its own width: the
// 16-bit -2 is 65536 - 2 = 65534, which is FFFE.
TEST_P(FormatTest, IntegerFormats) {
    ExpectFormats({
        {"{0:D4}", 7, "0007"},
        {"{0:D4}", -7, "-0007"},  // the sign goes before the padding
        {"{0:D}", -123, "-123"},
        {"{0:D2}", 12345, "12345"},
        {"{0:d3}", 0, "000"},
        {"{0:D}", std::numeric_limits<int>::min(), "-2147483648"},
        {"{0:D}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:D}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0:X}", 255, "FF"},
        {"{0:x}", 255, "ff"},
        {"{0:X4}", 255, "00FF"},
        {"{0:x8}", 0xBEEFu, "0000beef"},
        {"{0:X}", -1, "FFFFFFFF"},  // two's complement of the value's own width
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", std::int16_t{-2}, "FFFE"},
        {"{0:X}", std::uint8_t{200}, "C8"},
        {"{0:X}", std::numeric_limits<std::uint64_t>::max(), "FFFFFFFFFFFFFFFF"},
        {"{0}", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {"{0}", std::int8_t{-5}, "-5"},
    });
}

TEST_P(FormatTest, CustomFormats) {
    // Sections are positive, negative and zero, split by semicolons, and the choice depends on the
    // rounded value: -0.04 at one decimal is zero and takes the third section, while -0.4 without
    // a third section prints as a plain 0 from the first. An explicit negative section gets the
    // magnitude without a minus sign, so -5 under (0) is (5) and not (-5).
    ExpectFormats({
        {"{0:0.#}", 2.25, "2.3"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:0.#}", 2, "2"},
        {"{0:00}", 5, "05"},
        {"{0:000}", -7, "-007"},
        {"{0:00.00}", 1.5, "01.50"},
        {"{0:0}", 1234, "1234"},  // more digits than placeholders
        {"{0:0}", 2.5, "3"},
        {"{0:0}", -2.5, "-3"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:#,##0.00}", 0, "0.00"},
        {"{0:#,##0}", -1234567, "-1,234,567"},
        {"{0:#,#}", 1234567, "1,234,567"},
        {"{0:#}", 0, ""},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:0.##}", 0.5f, "0.5"},
        // Chosen rule: custom formats print no minus sign for a negative
        // number that rounds to zero.
        {"{0:0.00}", -0.001, "0.00"},
        {"{0:0.00}", -0.0, "0.00"},
        {"{0:0.00}", 1e-20, "0.00"},
        // Custom formats see 15 significant digits of a double and 7 of a
        // float before rounding: 2.67499999999999982... becomes 2.675.
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.00}", 2.675f, "2.68"},
        {"{0:0.##}", 1.005, "1.01"},
        {"{0:0.0}", 0.05, "0.1"},
        {"{0:0.000000000}", 0.1f, "0.100000000"},
        {"{0:0,}", 1234567, "1235"},      // a comma before the point divides by 1000
        {"{0:0,,}", 1234567890, "1235"},
        {"{0:0,.0}", 1234, "1.2"},
        {"{0:0.0,}", 1234, "1234.0"},  // commas after the point mean nothing
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0\xE2\x80\xB0}", 0.0123, "12.3\xE2\x80\xB0"},
        {"{0:0'x'}", 5, "5x"},
        {"{0:\"#\"0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:0 pts}", 12, "12 pts"},
        {"{0:0.00E+00}", 12345.0, "1.23E+04"},
        {"{0:0.0e0}", 0.00012, "1.2e-4"},
        {"{0:0.00E+00}", 0, "0.00E+00"},
        {"{0:#0.0E-0}", 1234, "12.3E2"},
        {"{0:0;(0);zero}", 5, "5"},
        {"{0:0;(0);zero}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0.0;(0.0);-}", -0.04, "-"},  // rounds to zero: the zero section
        {"{0:0;(0)}", -0.4, "0"},         // rounds to zero, no zero section
        {"{0:$#,##0.00;($#,##0.00)}", -1234.5, "($1,234.50)"},
        {"{0:0;}", -3, "-3"},  // an empty section falls back to the first
    });
}

TEST_P(FormatTest, SpecialRealsIgnoreTheFormat) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ExpectFormats({
        {"{0}", nan, "NaN"},
        {"{0:F2}", nan, "NaN"},
        {"{0}", inf, "Infinity"},
        {"{0}", -inf, "-Infinity"},
        {"{0:0.0}", inf, "Infinity"},
        {"{0:P}", -std::numeric_limits<float>::infinity(), "-Infinity"},
    });
}

// The default text of a real is its shortest round-trip digits, in fixed
// notation while the digits before the point fit in max(15, significant
// digits) and the decimal exponent is -4 or more (0.0001, but 1E-05).
TEST_P(FormatTest, DefaultTexts) {
    // The limits as worked rows: 1e15 has one significant digit, so the limit stays at 15 and its
    // 16 integer digits force exponent form, while 1234567890123456.8 has 17 significant digits
    // and its 16 integer digits fit. The float 123456789 is stored as 123456792, whose shortest
    // digits 12345679 are padded to 123456790. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int. A null C string formats as empty text.
    const std::vector<std::pair<engine::FormatArg, const char*>> cases = {
        {0.1f, "0.1"},
        {1234.5f, "1234.5"},
        {1e-7f, "1E-07"},
        {123456789.0f, "123456790"},  // shortest digits, padded with zeros
        {16777216.0f, "16777216"},
        {100.0f, "100"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-60.0, "-60"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {1e100, "1E+100"},
        {1e-300, "1E-300"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        // 17 significant digits keep fixed notation up to 17 integer digits.
        {1234567890123456.8, "1234567890123456.8"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {42, "42"},
        {-2147483647 - 1, "-2147483648"},
        {true, "True"},
        {false, "False"},
        {'x', "x"},
        {"text", "text"},
        {static_cast<const char*>(nullptr), ""},
    };
    // Each value goes through both the direct call and a bare {0} item, so the two routes cannot
    // drift apart.
    for (const auto& [arg, expected] : cases) {
        EXPECT_EQ(engine::ToText(arg), expected);
        EXPECT_EQ(engine::Format("{0}", {arg}), expected);
    }
    EXPECT_EQ(engine::ToText(0.1f), "0.1");
    EXPECT_EQ(engine::ToText(1e15), "1E+15");
    EXPECT_EQ(engine::ToText(std::string("abc")), "abc");
    EXPECT_EQ(engine::ToText(2.5, "F2"), "2.50");
}

// Every default text reads back to exactly the value it came from.
TEST_P(FormatTest, DefaultTextsRoundTrip) {
    // The seed is fixed and the standard defines this generator's output, so a failure repeats on
    // the next run.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 3000; ++i) {
        // Reinterpreting random bits spreads the values over the whole exponent range, subnormals
        // and both signs included, which a uniform distribution would hardly reach.
        const double d = std::bit_cast<double>(random());
        // Infinities and NaNs are skipped: the text "NaN" cannot carry a NaN's payload bits back.
        if (std::isfinite(d)) {
            double back = 0;
            ASSERT_TRUE(engine::TryParseDouble(engine::ToText(d), back)) << engine::ToText(d);
            // Bits are compared rather than values because -0.0 == 0.0 would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d)) << engine::ToText(d);
            EXPECT_EQ(engine::ToText(d, "R"), engine::ToText(d));
        }
        // The cast keeps the low 32 bits of a fresh draw. Floats need their own check since their
        // shortest digits differ from those of the same value as a double.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) {
            float back = 0;
            ASSERT_TRUE(engine::TryParseFloat(engine::ToText(f), back)) << engine::ToText(f);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << engine::ToText(f);
        }
    }
}

// Has only a ToString without a format, so a format in the item is ignored: {0:F2} still prints
// (1, 2).
struct Point {
    int x = 0;
    int y = 0;
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

// Also has a ToString that takes a format, which receives the text after the item's colon: {0:F0}
// on 2.5 gives "3 coins", while a bare {0} falls back to F2.
struct Money {
    double amount = 0;
    std::string ToString() const { return ToString("F2"); }
    std::string ToString(std::string_view format) const { return engine::ToText(amount, format) + " coins"; }
};

// An item reads index, then an optional width after a comma, then an optional format after a
// colon. A positive width pads on the left and a negative one on the right, and formatting comes
// before padding.
TEST_P(FormatTest, CompositeItems) {
    EXPECT_EQ(engine::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(engine::Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(engine::Format("[{0,3}]", "abcd"), "[abcd]");  // never truncated
    EXPECT_EQ(engine::Format("[{0,6:F2}]", 3.14159), "[  3.14]");
    EXPECT_EQ(engine::Format("[{0,-4:D2}]", 7), "[07  ]");
    EXPECT_EQ(engine::Format("[{0,-3}]", "\xC3\xA9"), "[\xC3\xA9  ]");  // padding counts code points
    // Spaces are accepted around the comma and the width, but not before the index: "{ 0}" is
    // among the malformed formats below.
    EXPECT_EQ(engine::Format("[{0 , -3 }]", 7), "[7  ]");
    EXPECT_EQ(engine::Format("{{}}"), "{}");
    // Reads from the left as an escaped brace, the item {0}, then an escaped closing brace.
    EXPECT_EQ(engine::Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(engine::Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(engine::Format("{0:}", 1.5), "1.5");
    EXPECT_EQ(engine::Format("no items"), "no items");
    EXPECT_EQ(engine::Format("{0} scored {1:N0} in {2:F1}s ({3})", "Mia", 12345, 61.25f, true),
              "Mia scored 12,345 in 61.3s (True)");
    EXPECT_EQ(engine::Format("{0}/{1}", {3, 4}), "3/4");
    const std::vector<engine::FormatArg> args = {1, 2.5};
    EXPECT_EQ(engine::Format("{0}-{1}", args), "1-2.5");
    std::string out = "x=";
    // Appends to the string and keeps what it already holds. The second argument is left unused,
    // which is not an error.
    engine::FormatTo(out, "{0:0.0}", args);
    EXPECT_EQ(out, "x=1.0");
    // Objects with a text form, with and without a format of their own.
    EXPECT_EQ(engine::Format("at {0}", Point{3, -4}), "at (3, -4)");
    EXPECT_EQ(engine::Format("{0:F2}", Point{1, 2}), "(1, 2)");
    EXPECT_EQ(engine::Format("{0} / {0:F0}", Money{2.5}), "2.50 coins / 3 coins");
}

// Just one argument is passed to each composite in the table, so {1} and {1000000} fail on range
// while the others fail on syntax.
TEST_P(FormatTest, MalformedFormatsThrow) {
    const std::vector<std::string> bad = {
        "{0", "{", "}", "a}b", "{a}", "{-1}", "{ 0}", "{0,}", "{0,x}", "{0:F2", "{0:{1}}", "{0;F2}", "{1}",
        "{1000000}",
    };
    for (const std::string& composite : bad) {
        EXPECT_THROW(engine::Format(composite, 1), std::invalid_argument) << composite;
    }
    // Specifiers that do not exist or do not fit the argument's type.
    EXPECT_THROW(engine::Format("{0:D2}", 1.5), std::invalid_argument);
    EXPECT_THROW(engine::Format("{0:X}", 1.5f), std::invalid_argument);
    EXPECT_THROW(engine::Format("{0:R}", 1), std::invalid_argument);
    EXPECT_THROW(engine::Format("{0:Q}", 1), std::invalid_argument);
    EXPECT_THROW(engine::Format("{0:Z2}", 1.0), std::invalid_argument);
    EXPECT_THROW(engine::Format("{0:F1000}", 1.0), std::invalid_argument);
    // Caught by hand because EXPECT_THROW would not give access to the message, which must name
    // the bad index, the argument count and the quoted composite.
    try {
        engine::Format("{0} and {2}", 1, 2);
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("index 2 out of range (2 arguments)"), std::string::npos) << message;
        EXPECT_NE(message.find("\"{0} and {2}\""), std::string::npos) << message;
    }
}

// The value matters only where ok is true; the zero in failing rows is a filler that is not
// compared.
template <typename T>
struct ParseCase {
    const char* text;
    bool ok;
    T value;
};

// Whitespace around the number and a single sign are accepted, but the digits must run to the end
// of what is left. Group separators, points, exponents and hex prefixes all fail, and so does a
// value one past either end of the range.
TEST_P(ParseTest, Integers) {
    const std::vector<ParseCase<int>> cases = {
        {"42", true, 42},
        {" -17 ", true, -17},
        {"+5", true, 5},
        {"\t12\r\n", true, 12},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"12abc", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1,000", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // No row parses to -99, so finding it afterwards shows that a failed call wrote nothing.
        int value = -99;
        EXPECT_EQ(engine::TryParseInt(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';  // untouched on failure
    }
    // The variable is carried through the calls on purpose: after the two failures it must still
    // hold the maximum from the last success.
    std::int64_t big = -99;
    EXPECT_TRUE(engine::TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(engine::TryParseInt64("9223372036854775807", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(engine::TryParseInt64("9223372036854775808", big));
    EXPECT_FALSE(engine::TryParseInt64("-9223372036854775809", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::ParseInt(" 12 "), 12);
    EXPECT_EQ(engine::ParseInt64("5000000000"), 5000000000LL);
    EXPECT_THROW(engine::ParseInt("12abc"), std::invalid_argument);
    EXPECT_THROW(engine::ParseInt64(""), std::invalid_argument);
}

// Too small and too large are treated differently: 1e-400 succeeds with zero, while 1e400 fails.
// "1,5" must fail in the comma locale as well.
TEST_P(ParseTest, Reals) {
    const std::vector<ParseCase<double>> cases = {
        {"1234.5", true, 1234.5},
        {"-0.5", true, -0.5},
        {" 3.25 ", true, 3.25},
        {"1e3", true, 1000.0},
        {"1.5E-3", true, 0.0015},
        {"+2.5e+2", true, 250.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"0.1", true, 0.1},
        {"1e-400", true, 0.0},  // too small: zero
        {"1e400", false, 0},    // too large: fails
        {"1,5", false, 0},
        {"1,234.5", false, 0},
        {"12abc", false, 0},
        {"1.5f", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
        {"1 .5", false, 0},
    };
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(engine::TryParseDouble(c.text, value), c.ok) << '"' << c.text << '"';
        // Exact equality is meant: the parser must reach the same nearest double as the compiler
        // does for the literal.
        EXPECT_EQ(value, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    double value = 0;
    ASSERT_TRUE(engine::TryParseDouble("-0", value));
    // Zero and negative zero compare equal, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(value));
    ASSERT_TRUE(engine::TryParseDouble("Infinity", value));
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(engine::TryParseDouble(" -Infinity ", value));
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(engine::TryParseDouble("NaN", value));
    EXPECT_TRUE(std::isnan(value));
    // Cleared so that the NaN left by the previous parse cannot satisfy the next check.
    value = 0;
    ASSERT_TRUE(engine::TryParseDouble("nan", value));  // the words ignore case
    EXPECT_TRUE(std::isnan(value));
    ASSERT_TRUE(engine::TryParseDouble("infinity", value));
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());

    float f = -99;
    EXPECT_TRUE(engine::TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    // This text lies slightly above the largest float but within half a step of it, so it must
    // round down to the maximum rather than count as overflow.
    EXPECT_TRUE(engine::TryParseFloat("3.4028235e38", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    // 1e39 is an ordinary double, so the range has to be judged for float. The failure leaves the
    // maximum from the call before in place.
    EXPECT_FALSE(engine::TryParseFloat("1e39", f));  // beyond float range
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_TRUE(engine::TryParseFloat("1e-50", f));
    EXPECT_EQ(f, 0.0f);

    EXPECT_EQ(engine::ParseDouble("1234.5"), 1234.5);
    EXPECT_EQ(engine::ParseFloat("-2.5"), -2.5f);
    EXPECT_THROW(engine::ParseDouble("1,5"), std::invalid_argument);
    EXPECT_THROW(engine::ParseFloat("abc"), std::invalid_argument);
}

}  // namespace
