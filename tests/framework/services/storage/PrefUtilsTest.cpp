/*
 * Checks typed preferences by writing through PrefUtils and then looking at the returned value,
 * the raw text held by Prefs and the log. Plain numbers, switches and strings are stored silently,
 * while structured values become JSON text and log their key and length instead of their content.
 * Reads of absent or unmappable text must give the default and leave the store as it was. Some
 * tests write raw text through Prefs first, to reach states that a PrefUtils setter would not
 * create.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/World.h"
#include "framework/services/storage/PrefUtils.h"
#include "framework/services/storage/StorageTexts.h"

namespace preftest {
// A small enum for the enum tests, kept in a named namespace so that the registration below can
// refer to it from global scope.
enum class Mood { Calm, Happy, Grumpy };
} // namespace preftest

// Registers the names used in stored text. A value is saved as its name, so renaming an entry here
// would make text saved under the old name unreadable.
ENGINE_ENUM(preftest::Mood, "Mood", "Test",
            {{"Calm", preftest::Mood::Calm}, {"Happy", preftest::Mood::Happy}, {"Grumpy", preftest::Mood::Grumpy}});

using engine::Color;
using engine::Prefs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Kivo::PrefUtils;
using preftest::Mood;

namespace {

class PrefUtilsTest : public ::testing::Test {
protected:
    // Returns the info messages as they stand at the moment of the call, so tests call it again
    // after each action instead of keeping a result.
    std::vector<std::string> Info() { return world.logs().Messages(engine::LogLevel::Info); }
    // GoogleTest builds the fixture anew for each test, so the log counts below start from a fresh
    // World.
    engine::testing::World world;
};

TEST_F(PrefUtilsTest, SwitchesAreStoredAsOneAndZero) {
    PrefUtils::SetBool("b", true);
    EXPECT_EQ(PrefUtils::GetInt("b"), 1);
    EXPECT_TRUE(PrefUtils::GetBool("b"));
    PrefUtils::SetBool("b", false);
    // The stored 0 wins over the default of 9, so a switch that is off can be told from one that
    // was never set.
    EXPECT_EQ(PrefUtils::GetInt("b", 9), 0);
    // Just 1 reads as true. A stored 2 gives false even with a default of true, because the
    // default applies to absent keys and not to unexpected values.
    PrefUtils::SetInt("b", 2);
    EXPECT_FALSE(PrefUtils::GetBool("b"));
    EXPECT_FALSE(PrefUtils::GetBool("b", true));
    EXPECT_TRUE(PrefUtils::GetBool("absent", true));
    EXPECT_FALSE(PrefUtils::GetBool("absent"));
}

TEST_F(PrefUtilsTest, PlainValuesAndDefaults) {
    PrefUtils::SetFloat("f", 2.5f);
    PrefUtils::SetString("s", "t\xC3\xA9xt");
    EXPECT_FLOAT_EQ(PrefUtils::GetFloat("f"), 2.5f);
    EXPECT_EQ(PrefUtils::GetString("s"), "t\xC3\xA9xt");
    EXPECT_EQ(PrefUtils::GetInt("none"), 0);
    EXPECT_EQ(PrefUtils::GetInt("none", 4), 4);
    EXPECT_EQ(PrefUtils::GetString("none", "d"), "d");
    PrefUtils::Delete("s");
    EXPECT_FALSE(Prefs::HasKey("s"));
    // Plain sets write no line.
    EXPECT_TRUE(Info().empty());
}

// The key is never written, so each getter falls back: zeros throughout, except for the
// quaternion, whose w of 1 makes it the identity rotation. An explicit default replaces the
// built-in one.
TEST_F(PrefUtilsTest, AbsentStructuredValuesGiveTheirDefaults) {
    EXPECT_EQ(PrefUtils::GetVector2("k"), Vector2(0, 0));
    EXPECT_EQ(PrefUtils::GetVector3("k"), Vector3(0, 0, 0));
    const Color c = PrefUtils::GetColor("k");
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({0, 0, 0, 0}));
    const Quaternion q = PrefUtils::GetQuaternion("k");
    EXPECT_EQ(std::vector<float>({q.x, q.y, q.z, q.w}), std::vector<float>({0, 0, 0, 1}));
    EXPECT_EQ(PrefUtils::GetVector3("k", Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_TRUE(PrefUtils::GetList<int>("k").empty());
    EXPECT_EQ(PrefUtils::GetList<int>("k", {4, 5}), (std::vector<int>{4, 5}));
    EXPECT_TRUE(PrefUtils::GetDictionary<int>("k").empty());
    // Reading with a default must not store that default.
    EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST_F(PrefUtilsTest, VectorsAreStoredAsPrettyJsonByMemberName) {
    PrefUtils::SetVector3("v", Vector3(0.5f, 1, 2));
    const std::string stored = Prefs::GetString("v");
    // Indented by two spaces, with members under their own names. Whole floats keep a decimal, so
    // 1 is written as 1.0.
    EXPECT_EQ(stored, "{\n  \"x\": 0.5,\n  \"y\": 1.0,\n  \"z\": 2.0\n}");
    ASSERT_EQ(Info().size(), 1u);
    // The line names the key and the size, not the text. The JSON above is 38 bytes long, so the
    // message ends in "v (38 bytes)".
    EXPECT_EQ(Info()[0], std::string(Kivo::Texts::kPrettyJsonString) + "v (" + std::to_string(stored.size()) + " bytes)");
    EXPECT_EQ(PrefUtils::GetVector3("v"), Vector3(0.5f, 1, 2));
    EXPECT_EQ(Info().size(), 1u);  // Get with a default logs nothing

    PrefUtils::SetColor("c", Color(0.1f, 0.2f, 0.3f, 1));
    const Color c = PrefUtils::GetColor("c");
    // Compared exactly and not within a tolerance: 0.1f, 0.2f and 0.3f have no exact binary form,
    // yet must survive the trip through text unchanged.
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({0.1f, 0.2f, 0.3f, 1}));
    PrefUtils::SetQuaternion("q", Quaternion(0, 0.7071f, 0, 0.7071f));
    EXPECT_FLOAT_EQ(PrefUtils::GetQuaternion("q").y, 0.7071f);
    PrefUtils::SetVector2("v2", Vector2(-1, 3));
    EXPECT_EQ(PrefUtils::GetVector2("v2"), Vector2(-1, 3));
}

// Unlike the getters that take a default, this form logs each read. "[1,2]" counts as 5 bytes, and
// an absent key gives an empty value and 0 bytes.
TEST_F(PrefUtilsTest, GetWithoutDefaultLogsTheKeyAndLengthRead) {
    Prefs::SetString("o", "[1,2]");
    EXPECT_EQ(PrefUtils::Get<std::vector<int>>("o"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Info, "Pretty JSON String: o (5 bytes)"));
    EXPECT_FALSE(world.logs().Contains("[1,2]"));
    EXPECT_EQ(PrefUtils::Get<int>("missing"), 0);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Info, "Pretty JSON String: missing (0 bytes)"));
}

// Follows one token through an object, a list and a damaged text, then searches the log for it at
// the end, after the reads as well as the writes.
TEST_F(PrefUtilsTest, TheLogNeverHoldsAStoredToken) {
    const std::string token = "tok_9f8e7d6c5b4a";
    PrefUtils::SetObject("session", std::map<std::string, std::string>{{"token", token}});
    PrefUtils::SetList<std::string>("tokens", {token});
    EXPECT_EQ((PrefUtils::Get<std::map<std::string, std::string>>("session")).at("token"), token);
    EXPECT_EQ(PrefUtils::GetList<std::string>("tokens"), std::vector<std::string>{token});
    EXPECT_TRUE(world.logs().Contains("Pretty JSON String: session ("));
    // Nor does the line of a text that does not map (the parser quotes what it read).
    Prefs::SetString("cut", "{\"token\": \"" + token);
    // The text lacks its closing quote and brace, so parsing fails. The error line may name the
    // key 'cut' but must not repeat the parser's message, which would carry the token into the
    // log.
    EXPECT_TRUE((PrefUtils::GetObject<std::map<std::string, std::string>>("cut")).empty());
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "'cut'"));
    EXPECT_FALSE(world.logs().Contains(token));
}

TEST_F(PrefUtilsTest, ListsAndDictionariesTravelInAWrapper) {
    PrefUtils::SetList<Vector2>("l", {Vector2(1, 2), Vector2(3, 4)});
    // Compared as parsed JSON, so indentation and key order do not matter, just the wrapper and
    // its content.
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetString("l")),
              nlohmann::json::parse(R"({"list": [{"x": 1.0, "y": 2.0}, {"x": 3.0, "y": 4.0}]})"));
    EXPECT_EQ(PrefUtils::GetList<Vector2>("l"), (std::vector<Vector2>{Vector2(1, 2), Vector2(3, 4)}));

    // A map keeps its keys beside the list, so equal values stay apart.
    const std::map<std::string, int> scores{{"alice", 5}, {"bob", 7}};
    PrefUtils::SetDictionary<int>("d", scores);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetString("d")),
              nlohmann::json::parse(R"({"list": [5, 7], "keys": ["alice", "bob"]})"));
    // Keys and values are joined again by position: "alice" is first in keys and 5 is first in
    // list. The two arrays have to keep the same order.
    EXPECT_EQ(PrefUtils::GetDictionary<int>("d"), scores);
    const std::map<std::string, std::string> names{{"x", "same"}, {"y", "same"}};
    PrefUtils::SetDictionary<std::string>("names", names);
    EXPECT_EQ(PrefUtils::GetDictionary<std::string>("names"), names);
    PrefUtils::SetDictionary<int>("empty", {});
    EXPECT_TRUE(PrefUtils::GetDictionary<int>("empty").empty());

    // Texts written with the values only key each value by its own text.
    Prefs::SetString("old", R"({"list": [5, 7]})");
    EXPECT_EQ(PrefUtils::GetDictionary<int>("old"), (std::map<std::string, int>{{"5", 5}, {"7", 7}}));
    Prefs::SetString("oldNames", R"({"list": ["same", "same"]})");
    // Without a keys array the value doubles as the key, so two equal values fall onto one entry
    // and the map ends up with one element.
    EXPECT_EQ(PrefUtils::GetDictionary<std::string>("oldNames").size(), 1u);
}

TEST_F(PrefUtilsTest, EnumsAndObjectsRoundTrip) {
    PrefUtils::SetEnum("mood", Mood::Grumpy);
    // The stored text is a JSON string, quotes included, holding the registered name and not the
    // number.
    EXPECT_EQ(Prefs::GetString("mood"), "\"Grumpy\"");
    EXPECT_EQ(PrefUtils::GetEnum("mood", Mood::Calm), Mood::Grumpy);
    EXPECT_EQ(PrefUtils::GetEnum("none", Mood::Happy), Mood::Happy);
    PrefUtils::SetObject("obj", std::map<std::string, int>{{"coins", 3}});
    EXPECT_EQ((PrefUtils::GetObject<std::map<std::string, int>>("obj")), (std::map<std::string, int>{{"coins", 3}}));
}

TEST_F(PrefUtilsTest, NoValueLogsAndKeepsTheStoredText) {
    PrefUtils::SetObject("n", std::optional<std::string>("kept"));
    // An empty optional and a null pointer are both treated as no value. Each logs one error and
    // returns without writing, so the text saved before them stays readable.
    PrefUtils::Set("n", std::optional<std::string>());
    PrefUtils::Set("n", std::shared_ptr<std::string>());
    EXPECT_EQ(world.logs().CountContaining("Value is null!"), 2);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Value is null!"));
    EXPECT_EQ(PrefUtils::GetObject<std::optional<std::string>>("n"), std::optional<std::string>("kept"));
}

TEST_F(PrefUtilsTest, StoredTextThatDoesNotMapGivesTheDefault) {
    Prefs::SetString("v", "not json");
    EXPECT_EQ(PrefUtils::GetVector3("v", Vector3(1, 1, 1)), Vector3(1, 1, 1));
    Prefs::SetString("m", "\"Sleepy\"");
    EXPECT_EQ(PrefUtils::GetEnum("m", Mood::Calm), Mood::Calm);
    // A vector is read whole or not at all. The x of 1 is dropped along with the missing y and z,
    // and the default comes back.
    Prefs::SetString("w", "{\"x\": 1}");  // members missing
    EXPECT_EQ(PrefUtils::GetVector3("w"), Vector3(0, 0, 0));
    // One error for each of the three failed reads: text that is not JSON, an unregistered enum
    // name and missing members.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(Prefs::GetString("v"), "not json");
}

} // namespace
