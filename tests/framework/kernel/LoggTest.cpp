/*
 * Checks the exact text that the logging helpers send to the engine console, and the colour
 * conversions and rich-text wrappers around them. A LoggTest case calls a Logg function and reads
 * the finished line back, prefix and colour tag included, from the log store of the fixture's
 * World. The log switch is reached through static calls and not through the fixture, so the tests
 * that turn it off turn it on again before they end. The ExLog and ColorUtils tests only compare
 * returned values and need no World.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/testing/World.h"
#include "framework/kernel/ColorUtils.h"
#include "framework/kernel/ExLog.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/PerforInfo.h"

using Kivo::ColorUtils;
using Kivo::ExLog;
using Kivo::Logg;

namespace {

class LoggTest : public ::testing::Test {
protected:
    // Reading the Info level is enough for warnings, errors and exceptions too, because Logg sends
    // them all there and marks the severity in the text and colour.
    std::vector<std::string> Lines() { return world.logs().Messages(engine::LogLevel::Info); }
    engine::testing::World world;
};

struct WrapCase {
    const char* label;
    // A plain function pointer, so a case can only hold a lambda without captures.
    void (*write)();
    const char* expected;
};

TEST_F(LoggTest, WritesTaggedColouredLinesAtInfoLevel) {
    // Channels turn into bytes before they are printed: 0.5 * 255 = 127.5 gives 128, hex 80, and
    // an alpha of 0.01 gives 2.55, which rounds to 03. Only a colour with all four channels at
    // zero counts as "not given" and becomes white; the tiny alpha is enough to keep the black.
    const WrapCase cases[] = {
        {"plain", [] { Logg::Log("hello"); }, "<color=#FFFFFFFF>[Kivo] hello</color>"},
        {"null message", [] { Logg::Log(nullptr); }, "<color=#FFFFFFFF>[Kivo] </color>"},
        {"null text", [] { Logg::Log(static_cast<const char*>(nullptr)); }, "<color=#FFFFFFFF>[Kivo] </color>"},
        {"all-zero colour is white", [] { Logg::Log("x", engine::Color(0, 0, 0, 0)); }, "<color=#FFFFFFFF>[Kivo] x</color>"},
        {"tiny alpha is a colour", [] { Logg::Log("x", engine::Color(0, 0, 0, 0.01f)); }, "<color=#00000003>[Kivo] x</color>"},
        {"given colour", [] { Logg::Log("x", engine::Color(0.5f, 0, 1, 1)); }, "<color=#8000FFFF>[Kivo] x</color>"},
        {"number", [] { Logg::Log(1.5f); }, "<color=#FFFFFFFF>[Kivo] 1.5</color>"},
        {"warning", [] { Logg::LogWarning("x"); }, "<color=#FFEB04FF>[Kivo] Warning x</color>"},
        {"error", [] { Logg::LogError("abc"); }, "<color=#FF0000FF>[Kivo] Error abc</color>"},
        {"exception", [] { Logg::LogException(std::runtime_error("bad")); }, "<color=#FF0000FF>[Kivo] Exception bad</color>"},
        {"format", [] { Logg::LogFormat("{0} of {1:F2}", 3, 0.125); }, "<color=#00FF00FF>[Kivo] 3 of 0.13</color>"},
        {"format time", [] { Logg::LogFormatTime("t={0}", 7); }, "<color=#00FF00FF>[Kivo] t=7</color>"},
        {"null check", [] { Logg::CheckNullRef(true, "Sound"); }, "<color=#FF0000FF>[Kivo] Error Null Reference: Sound</color>"},
        {"serialised", [] { Logg::LogSerializeObject(nlohmann::json{{"a", 1}}); }, "[Kivo] {\"a\":1}"},
    };
    for (const WrapCase& c : cases) {
        // Without this the line count below would include the earlier cases.
        world.logs().Clear();
        c.write();
        ASSERT_EQ(Lines().size(), 1u) << c.label;
        EXPECT_EQ(Lines()[0], c.expected) << c.label;
        // Even the warning and error cases must leave the engine's own Warning and Error levels
        // untouched.
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning) + world.logs().Count(engine::LogLevel::Error), 0)
            << c.label;
    }
}

TEST_F(LoggTest, CheckNullRefWritesNothingForAPresentValue) {
    Logg::CheckNullRef(false, "Sound");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LoggTest, SwitchOffSilencesEveryLevel) {
    Logg::SetLogEnabled(false);
    Logg::Log("a");
    Logg::Log(nullptr);
    Logg::LogWarning("b");
    Logg::LogError("c");
    Logg::LogException(std::runtime_error("d"));
    Logg::LogFormat("{0}", 1);
    Logg::LogFormatTime("{0}", 1);
    Logg::LogSerializeObject(nlohmann::json::array());
    Logg::CheckNullRef(true, "e");
    Kivo::PerforInfo info("load", 0);
    Logg::StopTest(info);
    // Looks at the entries of every level, where Lines() would show Info alone.
    EXPECT_TRUE(world.logs().Entries().empty());

    Logg::SetLogEnabled(true);
    Logg::Log("back");
    // One line, not more: calls made while the switch was off are dropped, not held back for
    // later.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LoggTest, SwitchOffFormatsNothing) {
    Logg::SetLogEnabled(false);
    // A malformed format would throw if it were formatted.
    EXPECT_NO_THROW(Logg::LogFormat("{0", 1));
    Logg::SetLogEnabled(true);
    // The same malformed text now throws, which proves that the silent call above skipped the
    // formatting.
    EXPECT_THROW(Logg::LogFormat("{0", 1), std::invalid_argument);
}

TEST_F(LoggTest, StopTestWritesTheElapsedMilliseconds) {
    std::int64_t now = 1000;
    // The second argument is the number of ticks per second. The clock moves from 1000 to 2500, so
    // 1500 / 1,000,000 s is 1.50 ms; the start is not zero, so printing the absolute reading would
    // give 2.50 and fail.
    Kivo::PerforInfo::SetClock([&] { return now; }, 1'000'000);
    Kivo::PerforInfo info("load", 0);
    Logg::StartTest(info);
    now += 1500;
    Logg::StopTest(info);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "<color=#FFFFFFFF>[Kivo] load took 1.50 ms</color>");
}

// Empty text comes back without tags, so joining optional parts never leaves an empty pair of tags
// behind.
TEST(ExLogTest, WrappersLeaveEmptyTextsEmpty) {
    EXPECT_EQ(ExLog::Bold(""), "");
    EXPECT_EQ(ExLog::Italic(""), "");
    EXPECT_EQ(ExLog::Time(""), "");
    EXPECT_EQ(ExLog::Size("", 12), "");
    EXPECT_EQ(ExLog::Color("", engine::Color::red), "");
    EXPECT_EQ(ExLog::Bold("a"), "<b>a</b>");
    EXPECT_EQ(ExLog::Italic("a"), "<i>a</i>");
    EXPECT_EQ(ExLog::Time("a"), "<time>a</time>");
    EXPECT_EQ(ExLog::Size("a", 12), "<size=12>a</size>");
}

TEST(ColorUtilsTest, ChannelsRoundHalfToEvenAndClamp) {
    struct Case {
        float channel;
        const char* digits;
    };
    // 0.5 lands on 127.5 and goes to the even neighbour 128, hex 80. Values outside 0 to 1 are
    // clamped, so 1.5 gives FF and -0.2 gives 00 instead of wrapping round.
    const Case cases[] = {{0.5f, "80"}, {1.5f, "FF"}, {-0.2f, "00"}, {1.0f, "FF"}, {0.0f, "00"}};
    for (const Case& c : cases) {
        const std::string html = ColorUtils::GetColorHtml("t", engine::Color(c.channel, 0, 0, 1));
        // The opening "<color=#" is eight characters long, so the two digits at index 8 are the
        // red channel.
        EXPECT_EQ(html.substr(8, 2), c.digits) << c.channel;
    }
}

TEST(ColorUtilsTest, PackedFormRoundTripsAndHexDropsAlpha) {
    const engine::Color colors[] = {engine::Color(0.2f, 0.4f, 0.6f, 0.8f), ColorUtils::Transparent, ColorUtils::Empty,
                                    ColorUtils::DarkSeaGreen, engine::Color(1, 0, 0.5f, 0.25f)};
    for (const engine::Color& c : colors) {
        // Compared as bytes because packing loses precision: a channel of 0.5 is stored as 128 and
        // reads back as about 0.502, so the floats would differ.
        const engine::Color32 bytes(c);
        EXPECT_EQ(ColorUtils::ToColor32(ColorUtils::ToUInt(c)), bytes);
        EXPECT_EQ(engine::Color32(ColorUtils::ToColor(ColorUtils::ToUInt(c))), bytes);
    }
    // The packed form holds alpha in the top byte, then red, green and blue.
    EXPECT_EQ(ColorUtils::ToUInt(engine::Color(1, 0, 0, 1)), 0xFFFF0000u);
    EXPECT_EQ(ColorUtils::ToHex(engine::Color::red), "#FF0000");
    EXPECT_EQ(ColorUtils::ToHex(engine::Color32(1, 2, 171, 0)), "#0102AB");
}

TEST(ColorUtilsTest, NamedColoursKeepTheirShippedValues) {
    EXPECT_EQ(engine::Color32(ColorUtils::DarkSeaGreen), engine::Color32(143, 188, 139, 255));
    EXPECT_EQ(engine::Color32(ColorUtils::Grey), engine::Color32(ColorUtils::Gray));
    EXPECT_EQ(engine::Color32(ColorUtils::Gray), engine::Color32(128, 128, 128, 255));
    // Green is the half-bright 128 and Lime the full 255. Transparent is white with zero alpha, so
    // it differs from the all-zero Empty.
    EXPECT_EQ(engine::Color32(ColorUtils::Green), engine::Color32(0, 128, 0, 255));
    EXPECT_EQ(engine::Color32(ColorUtils::Lime), engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(engine::Color32(ColorUtils::Goldenrod), engine::Color32(218, 165, 32, 255));
    EXPECT_EQ(engine::Color32(ColorUtils::Transparent), engine::Color32(255, 255, 255, 0));
    EXPECT_EQ(engine::Color32(ColorUtils::Empty), engine::Color32(0, 0, 0, 0));
}

} // namespace
