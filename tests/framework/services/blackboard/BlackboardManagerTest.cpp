/*
 * Covers boards as the manager handles them: defaults loaded from an asset, saving and loading,
 * and names that can't become file names. The fixture builds a hub with the blackboard and storage
 * modules, and the tests reach the manager through Main. Default entries are sorted when read and
 * then written to a new board in that order, so the board's priority rule decides between
 * duplicates. Saving writes one JSON file per board into the world's data folder. The last test
 * builds its own hub without storage to check the error path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Resources.h"
#include "framework/services/blackboard/BlackboardManager.h"
#include "framework/services/storage/StorageManager.h"
#include "tests/framework/services/ServicesTestSupport.h"

using engine::LogLevel;
using Kivo::Blackboard;
using Kivo::BlackboardData;
using Kivo::Main;
using Kivo::ModuleType;
using Entry = Kivo::BlackboardData::BlackboardEntry;
using ValueType = Kivo::BlackboardData::BlackboardValueType;

namespace {

// Sets valueType and intValue together, since the type tag says which value field of the entry
// counts.
Entry IntEntry(std::string key, int value, int priority, bool readOnly = false, std::string category = {}) {
    Entry entry;
    entry.key = std::move(key);
    entry.valueType = ValueType::Int;
    entry.intValue = value;
    entry.priority = priority;
    entry.isReadOnly = readOnly;
    entry.category = std::move(category);
    return entry;
}

// A fixture object is constructed for each test, so each one starts with its own world, hub and
// assets folder.
class BlackboardManagerTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    BlackboardManagerTest() : HubFixture(ModuleType::BlackboardManager | ModuleType::StorageManager) {}
    Kivo::BlackboardManager& boards() { return *Main::Blackboard(); }
    bool SaveFileExists(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::path(world.dataPath()) / (name + ".json"));
    }
};

TEST_F(BlackboardManagerTest, EntriesSortByPriorityThenCategoryThenKey) {
    BlackboardData data;
    data.entries = {IntEntry("x", 0, 1, false, "b"), IntEntry("a", 0, 2, false, "z"), IntEntry("y", 0, 1, false, "a"),
                    IntEntry("b", 0, 1, false, "a")};
    data.SortEntries();
    std::vector<std::tuple<int, std::string, std::string>> order;
    for (const Entry& e : data.entries) order.emplace_back(e.priority, e.category, e.key);
    // Priority runs from high to low, then category and key run from low to high. The three
    // entries of priority 1 therefore go a/b, a/y, b/x, and "z" still comes first because its
    // priority is 2.
    EXPECT_EQ(order, (std::vector<std::tuple<int, std::string, std::string>>{
                         {2, "z", "a"}, {1, "a", "b"}, {1, "a", "y"}, {1, "b", "x"}}));
}

TEST_F(BlackboardManagerTest, DefaultsApplyInEntryOrderUnderTheBoardsRules) {
    // The lower priority "lives" is listed first on purpose, so that the sort has something to
    // change.
    WriteAsset("Boards/Defaults.json", R"({ "entries": [
        { "key": "lives", "valueType": "Int", "priority": 1, "intValue": 9 },
        { "key": "lives", "valueType": "Int", "priority": 2, "intValue": 5 },
        { "key": "speed", "valueType": "Float", "floatValue": 1.5 },
        { "key": "title", "valueType": "String", "stringValue": "Cat", "isReadOnly": true } ] })");
    // The path is relative to the assets folder set by the fixture and leaves out the extension.
    auto* data = engine::Resources::Load<BlackboardData>("Boards/Defaults");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->entries.front().priority, 2) << "sorted when read";

    world.logs().Clear();
    Blackboard* board = boards().Create("main", data);
    EXPECT_EQ(board->GetValue<int>("lives"), 5);
    EXPECT_EQ(board->GetPriority("lives"), 2);
    // Sorted order writes 5 at priority 2 first, so 9 at priority 1 is refused and logged once.
    // Unsorted, 9 would go in first and 5 would replace it without a message.
    EXPECT_EQ(world.logs().CountContaining("Cannot override value for key: lives with lower priority"), 1);
    EXPECT_EQ(board->GetValue<float>("speed"), 1.5f);

    // A read-only default whose key the board holds is skipped silently.
    world.logs().Clear();
    board->Clear();
    EXPECT_EQ(board->GetValue<std::string>("title"), "Cat");
    EXPECT_FALSE(world.logs().Contains("read-only"));

    EXPECT_EQ(boards().Create("main", nullptr), board) << "an existing board is returned unchanged";
    // The null data passed in the second Create doesn't replace the data the board was made with.
    EXPECT_EQ(boards().GetData("main"), data);
    EXPECT_TRUE(boards().Create("empty")->GetAllValues().empty());
}

TEST_F(BlackboardManagerTest, SaveAllAndLoadAllRestoreEveryBoard) {
    // Both boards hold a key "x" with a different type and priority, so values that got mixed up
    // between the files would show.
    Blackboard* a = boards().Create("a");
    a->SetValue("x", 1, 3);
    a->SetValue("y", std::string("hi"), 0, true);
    a->SetValue("v", engine::Vector3(1, 2, 3));
    Blackboard* b = boards().Create("b");
    b->SetValue("x", 2.5f, 1);
    b->SetValue("ok", true);
    boards().SaveAll();
    EXPECT_TRUE(SaveFileExists("a"));
    EXPECT_TRUE(SaveFileExists("b"));
    EXPECT_FALSE(SaveFileExists("x")) << "one file per board, not per key";

    boards().ClearAll();
    // The boards are made again, empty, before loading, so the values checked below have to come
    // from the files.
    a = boards().Create("a");
    b = boards().Create("b");
    boards().LoadAll();
    EXPECT_EQ(a->GetValue<int>("x"), 1);
    EXPECT_EQ(a->GetPriority("x"), 3);
    EXPECT_EQ(a->GetValue<std::string>("y"), "hi");
    EXPECT_TRUE(a->IsReadOnly("y"));
    EXPECT_EQ(a->GetValue<engine::Vector3>("v"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(b->GetValue<float>("x"), 2.5f);
    EXPECT_EQ(b->GetPriority("x"), 1);
    EXPECT_TRUE(b->GetValue<bool>("ok"));
}

TEST_F(BlackboardManagerTest, UnsafeBoardNamesAreRefused) {
    // The names cover a step to the parent folder, an absolute path, a subfolder and a bare "..".
    for (const char* name : {"../evil", "/tmp/evil", "sub/evil", ".."}) {
        world.logs().Clear();
        boards().Create(name)->SetValue("k", 1);
        boards().SaveAll();
        EXPECT_TRUE(world.logs().Contains(std::string("Blackboard name can't be a file name: ") + name)) << name;
        // Drops the refused board, otherwise SaveAll would meet it again on the following rounds.
        boards().Remove(name);
    }
    // "../evil" joined to the data folder would land here, one level above it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(world.dataPath()).parent_path() / "evil.json"));
    // Joining an absolute path to a std::filesystem::path replaces the left side, so "/tmp/evil"
    // would ignore the data folder altogether.
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.json"));
}

TEST(BlackboardManagerWithoutStorageTest, SaveAndLoadLogAnError) {
    // A plain TEST with a local hub, because the fixture above would bring in the storage module.
    servicestest::HubFixture hub(ModuleType::BlackboardManager);
    Main::Blackboard()->Create("a")->SetValue("k", 1);
    Main::Blackboard()->SaveAll();
    Main::Blackboard()->LoadAll();
    // One message comes from SaveAll and one from LoadAll; neither call needs storage to return
    // normally.
    EXPECT_EQ(hub.world.logs().CountContaining("Blackboards can't be saved or loaded without the storage module."), 2);
}

} // namespace
