/*
 * Checks two text forms: single values as JSON and an insertion-ordered dictionary as XML. The
 * dictionary is written by the XML serializer and read back either by its counterpart or through
 * the field reader, which merges entries into the map it is given. The last test sends a
 * dictionary inside a larger record through the file store, then shortens the file to see how a
 * failed load turns out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/World.h"
#include "framework/services/serialization/Json.h"
#include "framework/services/serialization/SerializableDictionary.h"
#include "framework/services/storage/XMLSystem.h"
#include "framework/services/storage/XmlFields.h"
#include "framework/services/storage/XmlSerializer.h"

using Kivo::Json;
using Kivo::XmlSerializer;
using Dictionary = Kivo::SerializableDictionary<std::string, int>;

namespace {

TEST(JsonTest, ValuesTravelInAOneFieldWrapper) {
    EXPECT_EQ(Json::Write(5), R"({"value":5})");
    EXPECT_EQ(Json::Read<int>(Json::Write(5)), 5);
    EXPECT_EQ(Json::Read<std::string>(Json::Write(std::string("cat"))), "cat");
    EXPECT_EQ(Json::Read<std::vector<int>>(Json::Write(std::vector<int>{1, 2})), (std::vector<int>{1, 2}));
    // Missing content and broken content are kept apart. Empty text, blanks and an object without
    // the field read as 0, whereas cut-off JSON or a root that is not an object throws.
    EXPECT_EQ(Json::Read<int>(""), 0);
    EXPECT_EQ(Json::Read<int>("  "), 0);
    EXPECT_EQ(Json::Read<int>("{}"), 0);
    EXPECT_THROW(Json::Read<int>(R"({"value":)"), nlohmann::json::exception);
    EXPECT_THROW(Json::Read<int>("[1]"), nlohmann::json::exception);
}

// The document of a dictionary that the writer must accept.
std::string Serialized(const Dictionary& dictionary) {
    std::string text;
    std::string error;
    // A failed write marks the test as failed but does not stop it, so the caller still gets
    // whatever text was produced.
    EXPECT_TRUE(XmlSerializer::Serialize(dictionary, text, error)) << error;
    return text;
}

// Takes the map by value, so the caller's original stays unchanged for comparison with the result.
// Trouble is reported through error, and the copy is returned either way.
Dictionary ReadInto(Dictionary dictionary, const std::string& text, std::string& error) {
    Kivo::XmlFields::Read(text, Dictionary::kXmlRoot, [&dictionary](Kivo::XmlFields& root) { root.Value(dictionary); },
                          error);
    return dictionary;
}

TEST(SerializableDictionaryTest, EntriesAreWrittenAsItemsInInsertionOrderAndReadBack) {
    Dictionary written;
    // Inserted as b, then a, so that insertion order differs from sorted order and a sorting
    // writer would be caught.
    written["b"] = 2;
    written["a"] = 1;
    const std::string text = Serialized(written);
    EXPECT_NE(text.find("<SerializableDictionary>"), std::string::npos);
    // The search text includes line breaks and two spaces of indentation per level, so a change of
    // layout fails here even if the data is right.
    const size_t b = text.find("<Item>\n    <Key>\n      <string>b</string>");
    const size_t a = text.find("<Key>\n      <string>a</string>");
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(a, std::string::npos) << text;
    EXPECT_LT(b, a);
    EXPECT_NE(text.find("<Value>\n      <int>2</int>"), std::string::npos) << text;

    Dictionary read;
    std::string error;
    ASSERT_TRUE(XmlSerializer::Deserialize(text, read, error)) << error;
    EXPECT_EQ(read, written);
    // Order is checked on its own, so the test does not rest on what map equality takes into
    // account.
    EXPECT_EQ(read.begin()->first, "b");
}

TEST(SerializableDictionaryTest, ReadingAddsToTheMapAndReplacesPresentKeys) {
    Dictionary existing;
    existing["a"] = 9;
    existing["keep"] = 3;
    Dictionary source;
    source["a"] = 1;
    source["new"] = 2;
    std::string error;
    Dictionary read = ReadInto(existing, Serialized(source), error);
    EXPECT_TRUE(error.empty()) << error;
    // The maps share the key a, so 2 + 2 entries merge into 3. The value of a goes from 9 to 1,
    // while keep stays at 3.
    EXPECT_EQ(read.Count(), 3u);
    EXPECT_EQ(*read.TryGetValue("a"), 1);
    EXPECT_EQ(*read.TryGetValue("keep"), 3);

    read = ReadInto(existing, "<SerializableDictionary />", error);
    EXPECT_EQ(read, existing) << "an empty element adds nothing";
}

TEST(SerializableDictionaryTest, MalformedDocumentsFailAndLeaveTheMapAlone) {
    Dictionary source;
    source["a"] = 1;
    source["b"] = 2;
    const std::string text = Serialized(source);
    Dictionary existing;
    existing["z"] = 26;
    // In order: text cut in half, value before key, a wrong element name, a value that is no
    // integer, and a missing value. After each, the map must hold just z = 26, so entries read
    // before the fault must not leak into it.
    const std::vector<std::string> documents = {
        text.substr(0, text.size() / 2),
        "<SerializableDictionary><Item><Value><int>1</int></Value><Key><string>a</string></Key></Item>"
        "</SerializableDictionary>",
        "<SerializableDictionary><Entry><Key><string>a</string></Key><Value><int>1</int></Value></Entry>"
        "</SerializableDictionary>",
        "<SerializableDictionary><Item><Key><string>a</string></Key><Value><int>one</int></Value></Item>"
        "</SerializableDictionary>",
        "<SerializableDictionary><Item><Key><string>a</string></Key></Item></SerializableDictionary>",
    };
    for (const std::string& document : documents) {
        std::string error;
        Dictionary read = ReadInto(existing, document, error);
        EXPECT_FALSE(error.empty()) << document;
        EXPECT_EQ(read, existing) << document;
    }
}

struct Profile {
    static constexpr std::string_view kXmlRoot = "Profile";
    std::string name;
    Dictionary scores;
    // Ties each member to its name in the file. The dictionary goes through the same Field call as
    // the plain string, which is what lets it sit inside a record.
    void Describe(Kivo::XmlFields& fields) {
        fields.Field("name", name);
        fields.Field("scores", scores);
    }
};

TEST(SerializableDictionaryTest, TheXmlStoreSavesAMapMemberAndReportsATruncatedFile) {
    // Must exist before the store is used, as the saved file is looked up under this world's data
    // path.
    engine::testing::World world;
    Kivo::XMLSystem store;
    Profile profile;
    profile.name = "Tom";
    profile.scores["dance"] = 120;
    profile.scores["piano"] = 80;
    store.Save("profile", profile, false);
    const Profile loaded = store.Load<Profile>("profile", false);
    EXPECT_EQ(loaded.name, "Tom");
    EXPECT_EQ(loaded.scores, profile.scores);

    const std::filesystem::path file = std::filesystem::path(world.dataPath()) / "profile.xml";
    std::string content;
    {
        // The inner scope closes the reading stream before the same file is opened again for
        // truncation.
        std::ifstream in(file);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Losing 40 characters removes at least the closing Profile tag, so the document is no longer
    // well formed. The temporary stream closes at the end of the statement, which puts the
    // shortened text in the file before Load reads it.
    std::ofstream(file, std::ios::trunc) << content.substr(0, content.size() - 40);
    world.logs().Clear();
    const Profile broken = store.Load<Profile>("profile", false);
    // A failed load gives a record with an empty map, not one filled with the entries that came
    // before the cut.
    EXPECT_EQ(broken.scores.Count(), 0u);
    EXPECT_TRUE(world.logs().Contains("[Load File Exception]: profile")) << "the store logs the failure";
}

} // namespace
