/*
 * Drives the storage module as game code would, picking a store by template argument and letting
 * one switch decide whether files are enciphered. Each call hands the work to the matching store,
 * so the tests watch for the right file, value and log line rather than repeating the format
 * checks. They also cover what the module adds: exact type matching, deletion across formats, and
 * the dependence of enciphering on a configured key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/services/storage/StorageTexts.h"
#include "StorageTestSupport.h"

using Kivo::FileSystem;
using Kivo::JsonSystem;
using Kivo::StorageManager;
using Kivo::XMLSystem;
using storagetest::Board;
using storagetest::SampleBoard;

namespace {

class StorageManagerTest : public ::testing::Test, public storagetest::StorageFixture {};

// Derived from a store, which the module does not count as one.
class CustomJson : public JsonSystem {};

// The fixture does not create the module itself in this test; it finds it already in place, on an
// object bearing its name and with enciphering off.
TEST_F(StorageManagerTest, TheHubCreatesTheModuleInItsSlot) {
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->gameObject()->name(), "StorageManager");
    EXPECT_FALSE(storage->isEncrypt);
    const engine::TypeInfo* type = engine::TypeRegistry::FindByName("Kivo.StorageManager");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsSubclassOf(Kivo::GameFrameworkComponent::StaticType()));
}

// The lookup compares exact types, so a class derived from a store finds nothing, and neither does
// an unrelated type such as int.
TEST_F(StorageManagerTest, PicksStoresByExactType) {
    EXPECT_NE(storage->GetFileSystem<JsonSystem>(), nullptr);
    EXPECT_NE(storage->GetFileSystem<FileSystem>(), nullptr);
    EXPECT_NE(storage->GetFileSystem<XMLSystem>(), nullptr);
    EXPECT_EQ(storage->GetFileSystem<CustomJson>(), nullptr);
    EXPECT_EQ(storage->GetFileSystem<int>(), nullptr);

    // An unknown store makes Save a silent no-op. The unchanged entry count shows that not even an
    // error is logged, and Load and Query simply return defaults.
    const std::size_t lines = world.logs().Entries().size();
    storage->Save<CustomJson, Board>("ignored", SampleBoard());
    EXPECT_EQ(world.logs().Entries().size(), lines);
    EXPECT_FALSE(engine::Files::Exists(DataFile("ignored.json")));
    EXPECT_EQ((storage->Load<CustomJson, Board>("ignored")), Board{});
    EXPECT_EQ((storage->Query<CustomJson, Board>("ignored", true)), Board{});
}

TEST_F(StorageManagerTest, SavesAndLoadsThroughEachStoreUnderTheSwitch) {
    using Boards = std::map<std::string, Board>;
    const Boards boards{{"a", SampleBoard()}, {"b", Board{"b", 1, 0.25f, false, {}}}};
    for (bool encrypt : {false, true}) {
        // The switch is consulted on each call, so flipping it between passes is enough. The
        // second pass overwrites the plain files of the first under the same names.
        storage->isEncrypt = encrypt;
        storage->Save<JsonSystem, Boards>("boards", boards);
        storage->Save<FileSystem, Boards>("boards", boards);
        storage->Save<XMLSystem, Board>("boards", SampleBoard());
        EXPECT_EQ((storage->Load<JsonSystem, Boards>("boards")), boards);
        EXPECT_EQ((storage->Load<FileSystem, Boards>("boards")), boards);
        EXPECT_EQ((storage->Load<XMLSystem, Board>("boards")), SampleBoard());
    }
    EXPECT_TRUE(KeyNeverLogged());
}

TEST_F(StorageManagerTest, TurningTheSwitchOnLeavesPlainFilesUnreadable) {
    storage->Save<JsonSystem, int>("n", 5);
    EXPECT_EQ((storage->Load<JsonSystem, int>("n")), 5);
    storage->isEncrypt = true;
    // Taken before the failing load, to show that reading with the wrong switch leaves the file
    // intact.
    const std::string before = Text(DataFile("n.json"));
    EXPECT_EQ((storage->Load<JsonSystem, int>("n")), 0);
    EXPECT_TRUE(Logged("[Load File Exception]: n.json  "));
    EXPECT_EQ(Text(DataFile("n.json")), before);
    // Query with the condition reads as plain, switch or not.
    EXPECT_EQ((storage->Query<JsonSystem, int>("n", true)), 5);
    // A false condition gives the default even though the file is there and readable.
    EXPECT_EQ((storage->Query<JsonSystem, int>("n", false)), 0);
}

TEST_F(StorageManagerTest, AnEncipheredFileNeedsTheSameKey) {
    storage->isEncrypt = true;
    storage->Save<FileSystem, int>("k", 7);
    // Swapping the key in the configuration takes effect on the next call without rebuilding the
    // module. The load fails with an exception line, and putting the old key back makes the
    // untouched file readable again.
    config->encryptKey = "fedcba9876543210fedcba9876543210";
    EXPECT_EQ((storage->Load<FileSystem, int>("k")), 0);
    EXPECT_TRUE(Logged("[Load File Exception]: k.dat "));
    config->encryptKey = storagetest::kKey;
    EXPECT_EQ((storage->Load<FileSystem, int>("k")), 7);
}

// Delete passes the name to all three stores. The .json and .dat stores report success without a
// file, so just the .xml line tells whether something was there.
TEST_F(StorageManagerTest, DeleteRemovesTheNameInEveryFormat) {
    storage->Save<XMLSystem, int>("only", 1);
    storage->Delete("only");
    EXPECT_FALSE(engine::Files::Exists(DataFile("only.xml")));
    EXPECT_TRUE(Logged("[Delete File Success]: only.json"));
    EXPECT_TRUE(Logged("[Delete File Success]: only.dat"));
    EXPECT_TRUE(Logged("[Delete File Success]: only.xml"));

    storage->Save<JsonSystem, int>("all", 1);
    storage->Save<FileSystem, int>("all", 1);
    storage->Delete("all");
    EXPECT_FALSE(engine::Files::Exists(DataFile("all.json")));
    EXPECT_FALSE(engine::Files::Exists(DataFile("all.dat")));
    EXPECT_TRUE(Logged("[Delete File Error]: all.xml NOT found"));
}

TEST_F(StorageManagerTest, WriteAllTextWritesLinesAndReportsFailure) {
    // The .txt extension is added by the store, and each line ends in a newline.
    EXPECT_TRUE(storage->WriteAllText("log", {"a", "b"}));
    EXPECT_EQ(Text(DataFile("log.txt")), "a\nb\n");
    EXPECT_FALSE(storage->WriteAllText("../log", {"a"}));
}

// A plain TEST, because the fixture has to be built by hand with false to leave the configuration
// module out.
TEST(StorageManagerNoConfigTest, WithoutTheConfigurationModuleEncipheringFails) {
    storagetest::StorageFixture fixture(false);
    ASSERT_NE(fixture.storage, nullptr);
    fixture.storage->isEncrypt = true;
    fixture.storage->Save<JsonSystem, int>("x", 1);
    fixture.storage->Save<FileSystem, int>("x", 1);
    fixture.storage->Save<XMLSystem, int>("x", 1);
    // With no module to ask for a key, the enciphered saves must leave no file in any of the three
    // formats.
    EXPECT_TRUE(fixture.Logged(Kivo::Texts::kNoConfigsModule));
    EXPECT_FALSE(engine::Files::Exists(fixture.DataFile("x.json")));
    EXPECT_FALSE(engine::Files::Exists(fixture.DataFile("x.dat")));
    EXPECT_FALSE(engine::Files::Exists(fixture.DataFile("x.xml")));
    // Plain work needs no key.
    fixture.storage->isEncrypt = false;
    fixture.storage->Save<JsonSystem, int>("x", 1);
    EXPECT_EQ((fixture.storage->Load<JsonSystem, int>("x")), 1);
}

} // namespace
