/*
 * Checks the song list, its follow-up order and the reading of charts. One group of cases sends
 * play counts through a ten-song list, and further tests give the list duplicate, unknown and
 * faulty entries and count the logged errors. The chart cases parse JSON and compare the notes of
 * each lane as pairs of grid step and waited steps. The last tests cover bar lookups and a loader
 * that parses its asset anew on each ConvertData. Tests that read the log create a World first,
 * since the log belongs to it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/JsonFields.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/rhythm/DataSong.h"
#include "game/rhythm/LoadSongData.h"
#include "game/rhythm/SO_SongData.h"

namespace {

using Game::DataSong;
using Game::SO_SongData;
using Game::SongInfor;

// Sets only the id and the title; the other fields keep their defaults, so such a song has no
// chart.
SongInfor Song(int id, std::string name = {}) {
    SongInfor song;
    song.SongId = id;
    song.SongName = std::move(name);
    return song;
}

// Ten songs with ids 0 to 9 and the default follow-up order.
SO_SongData TenSongs() {
    SO_SongData data;
    for (int id = 0; id < 10; ++id) data.ListSong.push_back(Song(id));
    return data;
}

// lv is the count handed to GetSongInfor, songId the id of the song that must come back.
struct FollowUpCase {
    int lv;
    int songId;
};

class SongFollowUp : public ::testing::TestWithParam<FollowUpCase> {
protected:
    engine::testing::World world;
};

// The default order has 20 places and repeats: 19 is the last place, song 5, and 20 is place 0
// again. Going down, -1 and -21 both land on place 19 and -20 on place 0. The C++ remainder keeps
// the sign of a negative count, so a plain % would give -1 here, which is no valid index.
TEST_P(SongFollowUp, PicksTheSongOfTheFollowUpOrder) {
    const SO_SongData data = TenSongs();
    const SongInfor* song = data.GetSongInfor(GetParam().lv);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->SongId, GetParam().songId);
}

// Negative counts wrap from the end of the order instead of reading before it.
INSTANTIATE_TEST_SUITE_P(Songs, SongFollowUp,
                         ::testing::Values(FollowUpCase{0, 0}, FollowUpCase{2, 8}, FollowUpCase{19, 5},
                                           FollowUpCase{20, 0}, FollowUpCase{-1, 5}, FollowUpCase{-20, 0},
                                           FollowUpCase{-21, 5}));

TEST(Songs, LookupsTakeTheFirstOfDuplicateIdsAndNullForUnknownOnes) {
    engine::testing::World world;
    SO_SongData data;
    data.ListSong = {Song(4, "first"), Song(4, "second")};
    // Place 0 names the duplicated id 4 and place 1 names id 7, which no song has. Lookup by id
    // and lookup by place must therefore agree on the first match and both give null for 7.
    data.songConfig = {4, 7};

    ASSERT_NE(data.GetSongWithId(4), nullptr);
    EXPECT_EQ(data.GetSongWithId(4)->SongName, "first");
    EXPECT_EQ(data.GetSongInfor(0)->SongName, "first");
    EXPECT_EQ(data.GetSongWithId(7), nullptr);
    EXPECT_EQ(data.GetSongInfor(1), nullptr);
    // An unknown id is an ordinary null answer at lookup and is not logged, unlike the empty order
    // in the next test.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

TEST(Songs, AnEmptyFollowUpOrderLogsAndGivesNoSong) {
    engine::testing::World world;
    SO_SongData data = TenSongs();
    // Without places there is no length to wrap the count by, and a remainder by zero is
    // undefined, so this case needs its own exit: one error and a null song.
    data.songConfig.clear();

    EXPECT_EQ(data.GetSongInfor(3), nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
}

TEST(Songs, TheCatalogueKeepsTheDefaultOrderAndReportsEveryFaultAtLoad) {
    engine::testing::World world;
    SO_SongData data;
    // The text mixes accepted oddities with faults: NoteCount 3.0 must read as the integer 3, and
    // the unknown key "extra" adds no error to the total below.
    const bool read = engine::JsonFields::ReadDocument(R"({
        "ListSong": [
            {"SongId": 0, "SongName": "Sunny Paws", "NoteCount": 3.0, "BaseReward": 75, "StartTry": 12,
             "UnLockType": "Gold", "SongPrice": 300, "JsonData": "", "extra": true},
            {"SongId": 1, "SongName": "Empty Run", "NoteCount": 0}
        ]})", "Config 'Game/SO_SongData'", [&data](const engine::JsonFields& f) { data.Read(f); });
    ASSERT_TRUE(read);

    ASSERT_EQ(data.ListSong.size(), 2u);
    const SongInfor& first = data.ListSong[0];
    EXPECT_EQ(first.NoteCount, 3);
    EXPECT_FLOAT_EQ(first.StartTry, 12.0f);
    EXPECT_EQ(first.UnLockType, Game::UnLockType::Gold);
    EXPECT_EQ(first.SongPrice, 300);
    // The document has no songConfig, so the built-in order of 20 places has to survive the read.
    EXPECT_EQ(data.songConfig.size(), 20u);

    // Faults: songs 0 and 1 have no chart, song 1 no run, and the default
    // order names ids the list lacks at 17 of its 20 places.
    const std::vector<std::string> errors = world.logs().Messages(engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), 2u + 1u + 17u);
    // The check can be repeated after loading and returns its number of faults, 2 + 1 + 17 = 20.
    // The errors vector was filled before this call, so a second round of messages doesn't change
    // its size.
    EXPECT_EQ(data.CheckCatalogue(), 20);
    EXPECT_TRUE(world.logs().Contains("song 1 'Empty Run' has a NoteCount of 0"));
    EXPECT_TRUE(world.logs().Contains("songConfig[2] names song 8"));
}

TEST(Songs, MusicNameIsTheLowerCasedTitleWithUnderscores) {
    EXPECT_EQ(Song(0, "My Song Two").MusicName(), "my_song_two");
    EXPECT_EQ(Song(0, "Purr").MusicName(), "purr");
}

// --- charts ---

struct ChartCase {
    const char* title;
    const char* json;
    // Per lane: the grid step of every note and the waited steps before it spawns.
    std::vector<std::vector<std::pair<float, float>>> lanes;
    // How many errors the parse must log. Above zero, a message must also name the source given to
    // Parse, so a broken chart can be found from the log.
    int errors;
};

class Chart : public ::testing::TestWithParam<ChartCase> {
protected:
    engine::testing::World world;
};

TEST_P(Chart, ReadsTheLanesFieldByField) {
    const ChartCase& c = GetParam();
    // Declared outside the macro because a variable declared inside ASSERT_NO_THROW would end with
    // the macro's block.
    DataSong song;
    ASSERT_NO_THROW(song = DataSong::Parse(c.json, "Music01"));
    // All lanes are asked for even when the chart has fewer tracks; a missing one must give an
    // empty list.
    for (int lane = 0; lane < DataSong::kLaneCount; ++lane) {
        const std::vector<Game::LaneNote> notes = song.Lane(lane);
        const auto& expected = c.lanes[static_cast<size_t>(lane)];
        // Stops the case on a wrong count, since the loop below indexes expected by the positions
        // in notes.
        ASSERT_EQ(notes.size(), expected.size()) << c.title << ", lane " << lane;
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_FLOAT_EQ(notes[i].gridStep, expected[i].first) << c.title << ", lane " << lane << ", note " << i;
            EXPECT_FLOAT_EQ(notes[i].spawnStep, expected[i].second) << c.title << ", lane " << lane << ", note " << i;
        }
    }
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), c.errors) << c.title;
    if (c.errors > 0) {
        EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Music01")) << c.title;
    }
}

// The grid step is 16 per bar index plus pos / 100: pos 400 in bar 3 gives 48 + 4 = 52. The waited
// steps add 16 only for earlier bars of the lane that hold notes, so that note waits 4, and pos
// 100 in bar 4 waits 16 + 1 = 17. Text that does not parse, or whose root is no object, gives
// empty lanes and one error. An index of the wrong type falls back to 0, so pos 300 lands on step
// 3.
INSTANTIATE_TEST_SUITE_P(
    Songs, Chart,
    ::testing::Values(
        ChartCase{"no tempo, markers or audio; an unknown key; 1.0 as an index",
                  R"({"mood": "happy", "tracks": [
                      {"bars": [{"index": 0, "notes": [{"pos": 0, "len": 100}, {"pos": 800, "len": 300}]},
                                {"index": 1, "notes": [{"pos": 0, "len": 100}]}]},
                      {"bars": [{"index": 0, "notes": []}, {"index": 1.0, "notes": [{"pos": 400.0}]}]},
                      {"bars": [{"index": 0, "notes": []}, {"index": 1, "notes": []}]}]})",
                  {{{0, 0}, {8, 8}, {16, 16}}, {{20, 4}}, {}},
                  0},
        ChartCase{"a bar at index 3 with a note at 400; an empty bar adds no wait",
                  R"({"tempo": 125, "tracks": [
                      {"bars": [{"index": 0, "notes": []}, {"index": 3, "notes": [{"pos": 400}]},
                                {"index": 4, "notes": [{"pos": 100}]}]},
                      {"bars": []}, {"bars": []}]})",
                  {{{52, 4}, {65, 17}}, {}, {}},
                  0},
        ChartCase{"fewer than three tracks and a lane shorter than track 0",
                  R"({"tracks": [
                      {"bars": [{"index": 0, "notes": [{"pos": 0}]}, {"index": 1, "notes": [{"pos": 0}]}]},
                      {"bars": [{"index": 0, "notes": [{"pos": 200}]}]}]})",
                  {{{0, 0}, {16, 16}}, {{2, 2}}, {}},
                  0},
        ChartCase{"lanes beyond track 0's bars are not walked",
                  R"({"tracks": [{"bars": [{"index": 0, "notes": [{"pos": 0}]}]},
                      {"bars": [{"index": 0, "notes": []}, {"index": 1, "notes": [{"pos": 0}]}]}, {}]})",
                  {{{0, 0}}, {}, {}},
                  0},
        ChartCase{"invalid JSON", R"({"tracks": [)", {{}, {}, {}}, 1},
        ChartCase{"a document that is no object", R"([1, 2])", {{}, {}, {}}, 1},
        ChartCase{"a wrong-typed field keeps its default and is named",
                  R"({"tracks": [{"bars": [{"index": "one", "notes": [{"pos": 300}]}]}, {}, {}]})",
                  {{{3, 3}}, {}, {}},
                  1}));

TEST(Songs, LaneBarCountsMissingTracksAndBarsAsEmpty) {
    engine::testing::World world;
    const DataSong song = DataSong::Parse(R"({"tracks": [{"bars": [{"index": 0}, {"index": 1}]}]})", "Music02");
    EXPECT_EQ(song.LaneBarCount(), 2u);
    EXPECT_NE(song.LaneBar(0, 1), nullptr);
    // Bar 2 is one past the end of track 0, track 2 is absent and lane -1 is out of range. Each
    // gives null, so a caller can walk every lane up to the common bar count and simply skip
    // nulls.
    EXPECT_EQ(song.LaneBar(0, 2), nullptr);
    EXPECT_EQ(song.LaneBar(2, 0), nullptr);
    EXPECT_EQ(song.LaneBar(-1, 0), nullptr);
    EXPECT_EQ(DataSong{}.LaneBarCount(), 0u);
}

TEST(Songs, ConvertDataParsesTheChartAnewAndSurvivesABadOne) {
    engine::testing::World world;
    engine::GameObject* host = engine::GameObject::Create("MusicDance");
    Game::LoadSongData* loader = host->AddComponent<Game::LoadSongData>();

    // The loader is given the addresses of these local assets, so each has to stay alive while
    // ConvertData reads it.
    engine::TextAsset good(R"({"tracks": [{"bars": [{"index": 2, "notes": [{"pos": 100, "len": 200}]}]}]})", "Music03");
    loader->jsonFile = &good;
    loader->ConvertData();
    // One bar counts as one although its index field is 2: the count and LaneBar go by position in
    // the list, which is why LaneBar(0, 0) finds it.
    ASSERT_EQ(loader->dataSong().LaneBarCount(), 1u);
    EXPECT_FLOAT_EQ(loader->dataSong().LaneBar(0, 0)->notes[0].len, 200.0f);

    engine::TextAsset bad("{ not json", "Music04");
    loader->jsonFile = &bad;
    EXPECT_NO_THROW(loader->ConvertData());
    // A failed parse must leave an empty chart and not the previous one, or the last song's notes
    // would be played for this song.
    EXPECT_EQ(loader->dataSong().LaneBarCount(), 0u);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Music04"));

    loader->jsonFile = nullptr;
    loader->ConvertData();
    EXPECT_EQ(loader->dataSong().LaneBarCount(), 0u);
    // The log is not cleared in between, so this total is the bad text's error plus one for the
    // missing asset.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 2);
}

} // namespace
