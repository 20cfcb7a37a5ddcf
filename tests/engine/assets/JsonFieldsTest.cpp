/*
 * Feeds JSON text to JsonFields and checks the values that land in a struct and the error lines
 * that come out. ReadSample is the path the tests share: it starts from a Sample full of defaults,
 * lets Sample::Read pull fields by name, and returns the result. The contract under test is that a
 * bad field costs one error and keeps its default, while a bad document costs one error and leaves
 * the defaults in place. Errors are read from the world's log, so tests that loop over inputs
 * clear it before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/assets/JsonFields.h"
#include "engine/testing/World.h"

using engine::Color;
using engine::JsonFields;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

namespace fieldstest {

// The gap between 1 and 5 is deliberate use for the tests: 3 lies within the range but has no
// member and must be refused, while 5 is accepted.
enum class Kind { Alpha = 0, Beta = 1, Gamma = 5 };
// Each member other than None is a single bit, so 5 is Red and Blue together, and 8 has no member
// behind it.
enum class Bits { None = 0, Red = 1, Green = 2, Blue = 4 };

} // namespace fieldstest

// The names given here are what a file may write, and "Kind" is the type name that appears in the
// error lines.
ENGINE_ENUM(fieldstest::Kind, "Kind", "Test",
            {{"Alpha", fieldstest::Kind::Alpha}, {"Beta", fieldstest::Kind::Beta}, {"Gamma", fieldstest::Kind::Gamma}});
ENGINE_FLAGS_ENUM(fieldstest::Bits, "Bits", "Test",
                  {{"None", fieldstest::Bits::None},
                   {"Red", fieldstest::Bits::Red},
                   {"Green", fieldstest::Bits::Green},
                   {"Blue", fieldstest::Bits::Blue}});

namespace fieldstest {
namespace {

// Used both as a single nested object and as a list element, to check that defaults hold at each
// level.
struct Inner {
    int count = 3;
    std::string label = "inner";
    void Read(const JsonFields& f) {
        f.Read("count", count);
        f.Read("label", label);
    }
};

// Every field kind the reader knows, with defaults a file can leave out.
struct Sample {
    // Most defaults are neither zero nor empty, so a kept default can be told from a value that
    // was reset.
    int frameRate = 60;
    int64_t big = 1;
    float speed = 1.5f;
    double ratio = 0.25;
    bool enabled = true;
    std::string title = "default";
    std::string prefab = "Screens/HomeUI";
    std::vector<int> ids{1, 2};
    std::vector<std::string> names;
    Kind kind = Kind::Beta;
    std::vector<Kind> kinds;
    Bits bits = Bits::None;
    Color tint = Color::white;
    Vector2 size{10.0f, 20.0f};
    Vector3 offset{1.0f, 2.0f, 3.0f};
    Inner inner;
    std::vector<Inner> items;
    std::vector<std::vector<int>> grid;

    // Each call hands over the member holding its default, and the reader overwrites it only when
    // the field is present and valid. A single enum goes through ReadEnum, but a list of enums
    // goes through Read.
    void Read(const JsonFields& f) {
        f.Read("frameRate", frameRate);
        f.Read("big", big);
        f.Read("speed", speed);
        f.Read("ratio", ratio);
        f.Read("enabled", enabled);
        f.Read("title", title);
        f.Read("prefab", prefab);
        f.Read("ids", ids);
        f.Read("names", names);
        f.ReadEnum("kind", kind);
        f.Read("kinds", kinds);
        f.ReadEnum("bits", bits);
        f.Read("tint", tint);
        f.Read("size", size);
        f.Read("offset", offset);
        f.ReadObject("inner", inner);
        f.ReadObjects("items", items);
        f.Read("grid", grid);
    }
};

// The quoted name passed below is the prefix of each error line, which the tests match exactly.
// Pass parsed to learn whether the document as a whole was readable; the returned sample is usable
// either way.
Sample ReadSample(const std::string& json, bool* parsed = nullptr) {
    Sample sample;
    const bool ok =
        JsonFields::ReadDocument(json, "Config 'Kivo/ConfigInit'", [&](const JsonFields& f) { sample.Read(f); });
    if (parsed) *parsed = ok;
    return sample;
}

class JsonFieldsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(JsonFieldsTest, ReadsEveryKindOfField) {
    // Several values are picked for an edge: "big" doesn't fit in 32 bits, "speed" is a whole
    // number read into a float, and "unknownField" has no reader and must not cause an error.
    const Sample s = ReadSample(R"({
        "frameRate": 30, "big": 5000000000, "speed": 2, "ratio": 0.5, "enabled": false,
        "title": "Cat Dance", "prefab": "Screens/WinUI", "ids": [4, 5, 6], "names": ["a", "b"],
        "kind": "Gamma", "kinds": ["Alpha", "Gamma"], "bits": ["Red", "Blue"],
        "tint": "#FF000080", "size": {"x": 3, "y": 4}, "offset": {"x": 7, "y": 8},
        "inner": {"count": 9}, "items": [{"label": "one"}, {"count": 2, "label": "two"}],
        "grid": [[1, 2], [3]],
        "unknownField": "ignored"
    })");
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(s.frameRate, 30);
    EXPECT_EQ(s.big, 5000000000LL);
    EXPECT_FLOAT_EQ(s.speed, 2.0f);
    EXPECT_DOUBLE_EQ(s.ratio, 0.5);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.title, "Cat Dance");
    EXPECT_EQ(s.prefab, "Screens/WinUI");
    EXPECT_EQ(s.ids, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.kind, Kind::Gamma);
    EXPECT_EQ(s.kinds, (std::vector<Kind>{Kind::Alpha, Kind::Gamma}));
    // Red is 1 and Blue is 4, so the list combines to 5, which has no name of its own.
    EXPECT_EQ(s.bits, static_cast<Bits>(5));
    // The last two hex digits are alpha: 80 is 128, giving 128/255, about 0.5.
    EXPECT_EQ(s.tint, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(s.size, Vector2(3.0f, 4.0f));
    // The missing z becomes 0, not the default 3. A vector is replaced as a whole, unlike a nested
    // object, whose absent fields keep their defaults.
    EXPECT_EQ(s.offset, Vector3(7.0f, 8.0f, 0.0f));
    EXPECT_EQ(s.inner.count, 9);
    EXPECT_EQ(s.inner.label, "inner") << "a field the nested object leaves out keeps its default";
    ASSERT_EQ(s.items.size(), 2u);
    // The first item gives only a label, so its count is the 3 a new Inner starts with.
    EXPECT_EQ(s.items[0].count, 3);
    EXPECT_EQ(s.items[0].label, "one");
    EXPECT_EQ(s.items[1].count, 2);
    EXPECT_EQ(s.grid, (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST_F(JsonFieldsTest, MissingAndNullFieldsKeepTheirDefaults) {
    // An explicit null is treated like an absent field: no error, even though null is not a text.
    const Sample s = ReadSample(R"({"title": null})");
    const Sample d;
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(s.frameRate, d.frameRate);
    EXPECT_EQ(s.title, d.title);
    EXPECT_EQ(s.ids, d.ids);
    EXPECT_EQ(s.kind, d.kind);
    EXPECT_EQ(s.tint, d.tint);
}

// One wrong field: one error naming the document and the field, that field
// keeps its default, the others are read.
TEST_F(JsonFieldsTest, WrongFieldLogsOneErrorAndKeepsItsDefault) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each entry is a fragment without braces, completed in the loop below. Note that 3000000000
    // is a valid integer but exceeds the int maximum of 2147483647, so it gets a range error
    // instead of a type error. Errors inside lists and objects carry the path to the element,
    // counted from zero, as in 'ids[1]' or 'inner.count'.
    const Case cases[] = {
        {R"("frameRate": 60.5)", "field 'frameRate' should be an integer"},
        {R"("frameRate": "60")", "field 'frameRate' should be an integer"},
        {R"("frameRate": true)", "field 'frameRate' should be an integer"},
        {R"("frameRate": 3000000000)", "field 'frameRate' is out of range"},
        {R"("big": 1.5)", "field 'big' should be an integer"},
        {R"("speed": "fast")", "field 'speed' should be a number"},
        {R"("enabled": 1)", "field 'enabled' should be true or false"},
        {R"("title": 5)", "field 'title' should be a text"},
        {R"("ids": [1, 2.5])", "field 'ids[1]' should be an integer"},
        {R"("ids": 4)", "field 'ids' should be a list"},
        {R"("kind": "Delta")", "field 'kind' has no member 'Delta' in Kind"},
        {R"("kind": 3)", "field 'kind' has no member of value 3 in Kind"},
        {R"("kind": 1.5)", "field 'kind' should be a member name of Kind"},
        {R"("kinds": ["Alpha", "Omega"])", "field 'kinds[1]' has no member 'Omega'"},
        {R"("bits": ["Red", "Pink"])", "field 'bits' has no member 'Pink' in Bits"},
        {R"("bits": 8)", "field 'bits' has no member of value 8 in Bits"},
        {R"("tint": "#GG0000")", "field 'tint' should be a colour"},
        {R"("tint": {"r": 1, "g": 0})", "field 'tint' should be a colour"},
        {R"("size": {"x": 1})", "field 'size' should be a vector"},
        {R"("inner": {"count": "many"})", "field 'inner.count' should be an integer"},
        {R"("inner": [1])", "field 'inner' should be an object"},
        {R"("items": [{"label": "ok"}, 7])", "field 'items[1]' should be an object"},
    };
    const Sample defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        world.logs().Clear();
        // The first case becomes {"frameRate": 60.5, "ratio": 0.75}. The ratio differs from its
        // default of 0.25, so it shows that reading went on despite the error.
        const Sample s = ReadSample(std::string("{") + c.json + R"(, "ratio": 0.75})");
        const std::vector<std::string> errors = world.logs().Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(errors[0].rfind("Config 'Kivo/ConfigInit': ", 0), 0u) << errors[0];
        // Only a part of the message has to match, which is why some cases leave off its end.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_DOUBLE_EQ(s.ratio, 0.75) << "the other fields are still read";
        EXPECT_EQ(s.frameRate, defaults.frameRate);
        EXPECT_EQ(s.big, defaults.big);
        EXPECT_EQ(s.title, defaults.title);
        // For [1, 2.5] the valid first element is dropped too: a list with one bad element keeps
        // its whole default, here {1, 2}.
        EXPECT_EQ(s.ids, defaults.ids);
        EXPECT_EQ(s.kind, defaults.kind);
        EXPECT_EQ(s.kinds, defaults.kinds);
        EXPECT_EQ(s.bits, defaults.bits);
        EXPECT_EQ(s.tint, defaults.tint);
        EXPECT_EQ(s.size, defaults.size);
        EXPECT_EQ(s.inner.count, defaults.inner.count);
        // The default list is empty, so this also shows that the good first item of a failed list
        // isn't kept.
        EXPECT_EQ(s.items.size(), defaults.items.size());
    }
}

TEST_F(JsonFieldsTest, LooseButExactValuesAreAccepted) {
    // The forms here differ from the usual ones but lose nothing that matters: an enum by value,
    // flags as one comma-separated text, a colour as an object without alpha, and a 2D vector with
    // a spare z.
    const Sample s = ReadSample(
        R"({"frameRate": 60.0, "kind": 5, "bits": "Red, Green", "tint": {"r": 0, "g": 1, "b": 0}, "size": {"x": 1, "y": 2, "z": 9}})");
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(s.frameRate, 60) << "a whole number written as a real is no truncation";
    EXPECT_EQ(s.kind, Kind::Gamma);
    // Red is 1 and Green is 2, so the text gives 3.
    EXPECT_EQ(s.bits, static_cast<Bits>(3));
    // No alpha was given, so equality here means it was filled in to match Color::green.
    EXPECT_EQ(s.tint, Color::green);
    EXPECT_EQ(s.size, Vector2(1.0f, 2.0f));
    EXPECT_EQ(ReadSample(R"({"bits": 6})").bits, static_cast<Bits>(6));
    EXPECT_EQ(ReadSample(R"({"tint": "red"})").tint, Color::red);
}

TEST_F(JsonFieldsTest, DocumentThatIsNotAnObjectGivesOneErrorAndAllDefaults) {
    // In order: a cut-off object, a number beyond the double range, a list at the top level, empty
    // text and a bare word. The first two contain a good frameRate that must still not be applied.
    for (const char* text : {"{\"frameRate\": 30,", "{\"frameRate\": 30, \"a\": 1e400}", "[1, 2]", "", "nope"}) {
        SCOPED_TRACE(text);
        world.logs().Clear();
        // Starts as true so that the false below must have been written by ReadSample.
        bool parsed = true;
        const Sample s = ReadSample(text, &parsed);
        EXPECT_FALSE(parsed);
        // The first two documents say 30, so 60 proves that nothing is taken from a document that
        // fails later on.
        EXPECT_EQ(s.frameRate, 60);
        ASSERT_EQ(world.logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "Config 'Kivo/ConfigInit'"));
    }
    // Comments are allowed in hand-written assets.
    EXPECT_EQ(ReadSample("{ // the frame rate\n \"frameRate\": 24 }").frameRate, 24);
}

} // namespace
} // namespace fieldstest
