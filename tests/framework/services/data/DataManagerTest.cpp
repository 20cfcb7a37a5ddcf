/*
 * Tests a store that keeps shared records in a separate list for each exact type. The fixture
 * builds a hub with the data module, and the tests add, find, query and remove records through
 * Main::Data(). Much of the behaviour is checked through the log, so the tests clear or drain it
 * before the call they care about. The record types differ on purpose: one is plain, one derives
 * from it, and one defines its own equality.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/services/data/DataManager.h"
#include "tests/framework/services/ServicesTestSupport.h"

using engine::LogLevel;
using Kivo::Main;
using Kivo::ModuleType;

namespace datatest {

class Score : public Kivo::IData {
    // The second argument becomes the prefix of the name in log lines, as in "Tests.Score".
    KIVO_DATA(Score, "Tests")

public:
    explicit Score(int points = 0) : points(points) {}
    int points;
};

// Adds nothing but its own type identity, which is what the exact type lookup needs to tell it
// from Score.
class BonusScore : public Score {
    KIVO_DATA(BonusScore, "Tests")

public:
    using Score::Score;
};

// A record type with its own equality: equal points are the same record.
class Coin : public Kivo::IData {
    KIVO_DATA(Coin, "Tests")

public:
    explicit Coin(int value) : value(value) {}
    bool operator==(const Coin& other) const { return value == other.value; }
    int value;
};

namespace {

class DataManagerTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    DataManagerTest() : HubFixture(ModuleType::DataManager) {}
    Kivo::DataManager& data() { return *Main::Data(); }
    // Returns the Info lines logged since the last clear and empties the log, so each call sees
    // one step of the test.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines = world.logs().Messages(LogLevel::Info);
        world.logs().Clear();
        return lines;
    }
};

TEST_F(DataManagerTest, AddingOneRecordTwiceStoresItOnce) {
    // Removes what the hub logged while it was built, which would otherwise be counted in the
    // first batch.
    world.logs().Clear();
    auto score = std::make_shared<Score>(10);
    data().Add(score);
    const std::vector<std::string> first = Lines();
    // The first record of a type logs two lines, one for the new store and one for the record.
    // ASSERT guards the indexing below.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].find("Creating data store for type Tests.Score."), std::string::npos);
    EXPECT_NE(first[0].find("<color=#00FF00FF>"), std::string::npos) << "green";
    EXPECT_NE(first[1].find("Adding data of type Tests.Score."), std::string::npos);

    data().Add(score);
    const std::vector<std::string> second = Lines();
    // A refused duplicate logs a single line, and the store isn't created again.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("Data of type Tests.Score already exists."), std::string::npos);
    EXPECT_EQ(data().GetAll<Score>(), std::vector<std::shared_ptr<Score>>{score});

    // A type's own equality decides what counts as the same record.
    data().Add(std::make_shared<Coin>(5));
    // A different object with the same value 5, so it is refused by Coin's operator== and not by
    // its address.
    data().Add(std::make_shared<Coin>(5));
    EXPECT_EQ(data().GetAll<Coin>().size(), 1u);
    // Adding a list never checks.
    data().Add(std::vector<std::shared_ptr<Score>>{score});
    // The record already in the store goes in a second time, giving 1 + 1 = 2.
    EXPECT_EQ(data().GetAll<Score>().size(), 2u);
}

TEST_F(DataManagerTest, RecordsAreFoundUnderTheirExactTypeOnly) {
    auto bonus = std::make_shared<BonusScore>(3);
    data().Add(bonus);
    world.logs().Clear();
    // Asking for the base type doesn't find a derived record, even though a BonusScore is a Score.
    EXPECT_EQ(data().Get<Score>(), nullptr);
    EXPECT_TRUE(world.logs().Contains("No data found of type Tests.Score."));
    EXPECT_EQ(data().Get<BonusScore>(), bonus);
    EXPECT_TRUE(world.logs().Contains("Data of type Tests.BonusScore found."));
}

TEST_F(DataManagerTest, QueriesAndRemovalsKeepTheListOrder) {
    for (int points : {1, 5, 2, 8, 3}) data().Add(std::make_shared<Score>(points));
    const auto big = [](const Score& s) { return s.points > 4; };
    // Both 5 and 8 exceed 4, and Query gives the one that was added first.
    EXPECT_EQ(data().Query<Score>(big)->points, 5);
    EXPECT_EQ(data().QueriesAll<Score>(big).size(), 2u);
    world.logs().Clear();
    // A query without a match gives null and no warning, so callers have to test the pointer.
    EXPECT_EQ(data().Query<Score>([](const Score& s) { return s.points > 100; }), nullptr);
    EXPECT_TRUE(world.logs().Contains("Querying data of type Tests.Score."));
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 0);

    // Removes every match, not just the first: 5 and 8 go, and 1, 2, 3 keep their order.
    data().Remove<Score>(big);
    std::vector<int> left;
    for (const auto& s : data().GetAll<Score>()) left.push_back(s->points);
    EXPECT_EQ(left, (std::vector<int>{1, 2, 3}));

    for (const auto& s : data().GetAll<Score>()) data().Remove(s);
    world.logs().Clear();
    EXPECT_EQ(data().Get<Score>(), nullptr);
    EXPECT_TRUE(world.logs().Contains("No data found of type Tests.Score."));
    // With the last record gone, Get reports that no data was found, while GetAll returns an empty
    // list and still logs the type as found.
    EXPECT_TRUE(data().GetAll<Score>().empty());
    EXPECT_TRUE(world.logs().Contains("Data of type Tests.Score found."));
}

} // namespace
} // namespace datatest
