/*
 * Checks how player progress is kept in the preference store: which key each value goes to, which
 * default a missing key reads as, and how lists are packed into strings. The tests change values
 * through GameData and read the raw keys through Prefs, or the other way round, so both sides of
 * the format are pinned. Renaming a key or changing the separator would orphan what players have
 * already saved. Saving a character takes two calls, SaveSkin to fill a slot and then
 * AddSkinCount.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/testing/World.h"
#include "game/core/GameData.h"

namespace {

using Game::GameData;
using Game::GameMode;
using engine::Prefs;
using Names = std::vector<std::string>;
using Saved = std::vector<std::pair<std::string, std::string>>;

class GameDataTest : public ::testing::Test {
protected:
    // A new world for each test. The expected defaults and slot numbers rely on starting with
    // nothing stored.
    engine::testing::World world;
};

TEST_F(GameDataTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameData::Coin(), 500);
    EXPECT_TRUE(GameData::Music());
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(GameData::Vibrate());
    EXPECT_EQ(GameData::CountPlay(GameMode::MusicDance), 0);
    EXPECT_EQ(GameData::CountMixDone(), 0);
    EXPECT_EQ(GameData::Score(GameMode::Piano), 0);
    EXPECT_EQ(GameData::SkinCount(), 0);
    EXPECT_EQ(GameData::BaseSelected(), 0);
    EXPECT_EQ(GameData::MusicSelected(), 0);
    EXPECT_EQ(GameData::ShowRateCount(), 0);
    EXPECT_EQ(GameData::ShowRateLevel(), 0);
    EXPECT_EQ(GameData::GetUnlockPart("Head", "0"), "");
    EXPECT_EQ(GameData::GetUnLockSong("Piano"), "");
    EXPECT_EQ(GameData::GetIDSelectedSkin(), "skin_save1");
    // Splitting an empty string gives one empty name, not an empty list, so callers must be ready
    // for a name that is blank.
    EXPECT_EQ(GameData::GetCurrentSkin(), Names{""});
    EXPECT_EQ(GameData::GetSelectedSkins(), Names{""});
    EXPECT_TRUE(GameData::GetSkinSave().empty());
    // Reads store nothing, except the one entry that keeps its first value.
    EXPECT_FALSE(Prefs::HasKey("coin"));
    EXPECT_FALSE(Prefs::HasKey("num_prev_ad_current"));
    // This getter writes its default of 3 to the store, so the check that the key is missing has
    // to come before it. The fallback of -1 on the next line would show if nothing had been
    // written.
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 3);
    EXPECT_EQ(Prefs::GetInt("num_prev_ad_current", -1), 3);
    EXPECT_EQ(GameData::NumPrevAdReward, 10);
    EXPECT_EQ(GameData::ShowRateMax, 2);
}

TEST_F(GameDataTest, ChangesAreStoredUnderTheirKeysAtOnce) {
    GameData::AddCoin(-120);
    GameData::InCreaseCountPlay(GameMode::MusicDance);
    GameData::InCreaseMixDone();
    GameData::AddScore(GameMode::Piano, 50);
    GameData::BaseSelected(2);
    GameData::MusicSelected(7);
    GameData::Music(false);
    GameData::ShowRateCount(1);
    GameData::ShowRateLevel(4);
    GameData::NumPrevAdCurrent(9);

    // The store itself holds every value, so a kill right now loses nothing.
    Prefs::Close();
    // No coin value was stored yet, so the change starts from the default: 500 - 120 = 380.
    EXPECT_EQ(Prefs::GetInt("coin"), 380);
    EXPECT_EQ(Prefs::GetInt("count_play_MusicDance"), 1);
    EXPECT_EQ(Prefs::GetInt("count_mix_done"), 1);
    EXPECT_EQ(Prefs::GetInt("score_mini_gamePiano"), 50);
    // Scores are kept per mode, and adding to one mode must not create an entry for another.
    EXPECT_FALSE(Prefs::HasKey("score_mini_gameMusicDance"));
    EXPECT_EQ(Prefs::GetInt("base_selected"), 2);
    EXPECT_EQ(Prefs::GetInt("music_selected"), 7);
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(Prefs::GetInt("music", -1), 0);
    EXPECT_EQ(Prefs::GetInt("show_rate_count"), 1);
    EXPECT_EQ(Prefs::GetInt("show_rate_level"), 4);
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 9);
    EXPECT_EQ(GameData::Score(GameMode::MusicDance), 0);
}

// Exactly 1 means on. Other non-zero values such as 2 and -1 read as off.
TEST_F(GameDataTest, ASwitchIsOnOnlyForAStoredOne) {
    for (auto [stored, on] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}, std::pair{-1, false}}) {
        Prefs::SetInt("vibrate", stored);
        EXPECT_EQ(GameData::Vibrate(), on) << stored;
    }
    GameData::Sound(true);
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
}

TEST_F(GameDataTest, UnlockListsMatchWholeIds) {
    GameData::UnlockPart("Head", "5", "2");
    GameData::UnlockPart("Head", "5", "2");
    // The key is made of the base and the category. Unlocking the same id twice appends it twice,
    // and the lookup still finds it.
    EXPECT_EQ(Prefs::GetString("item_part_2_Head"), "5,5");
    EXPECT_TRUE(GameData::IsPartUnlock("Head", "5", "2"));
    EXPECT_FALSE(GameData::IsPartUnlock("Head", "5", "1"));
    EXPECT_FALSE(GameData::IsPartUnlock("Body", "5", "2"));

    GameData::UnLockSong("Piano", "123");
    EXPECT_EQ(Prefs::GetString("item_song_Piano"), "123");
    // "12" is contained in "123", so a plain text search would wrongly report it as unlocked.
    EXPECT_FALSE(GameData::IsSongUnlock("Piano", "12"));
    EXPECT_TRUE(GameData::IsSongUnlock("Piano", "123"));
    EXPECT_FALSE(GameData::IsSongUnlock("MusicDance", "123"));
    // A new id is appended after a comma, and both the first and the last entry of the list must
    // be found.
    GameData::UnLockSong("Piano", "4");
    EXPECT_EQ(GameData::GetUnLockSong("Piano"), "123,4");
    EXPECT_TRUE(GameData::IsSongUnlock("Piano", "4"));
}

TEST_F(GameDataTest, CharactersAreJoinedAndSplitAtCommas) {
    GameData::SaveSkin({"a", "b", "c"});
    EXPECT_EQ(Prefs::GetString("skin_save1"), "a,b,c");
    // The empty name in the middle survives both ways: it is stored as two commas in a row and
    // read back as three names.
    GameData::SetCurrentSkin({"body_1", "", "hat_2"});
    EXPECT_EQ(Prefs::GetString("current_skin"), "body_1,,hat_2");
    EXPECT_EQ(GameData::GetCurrentSkin(), (Names{"body_1", "", "hat_2"}));
    // An empty list is stored as an empty string, which reads back as one empty name, the same as
    // on a fresh install.
    GameData::SetCurrentSkin({});
    EXPECT_EQ(GameData::GetCurrentSkin(), Names{""});
}

// Slots are reused after a deletion; the listing follows the slots.
TEST_F(GameDataTest, SavedCharactersFillTheFirstFreeSlot) {
    // SaveSkin picks the slot and AddSkinCount raises the count, so the two calls are made as a
    // pair.
    for (const char* character : {"A", "B", "C"}) {
        GameData::SaveSkin({character});
        GameData::AddSkinCount();
    }
    EXPECT_EQ(GameData::SkinCount(), 3);
    EXPECT_EQ(GameData::GetSkinSave(), (Saved{{"skin_save1", "A"}, {"skin_save2", "B"}, {"skin_save3", "C"}}));
    // No character has been selected yet, so the default id "skin_save1" applies and gives the
    // first one.
    EXPECT_EQ(GameData::GetSelectedSkins(), Names{"A"});

    GameData::DeleteSkin("skin_save2");
    // The key stays after a deletion and the listing skips it, so a slot cannot be judged free by
    // its key being absent.
    EXPECT_TRUE(Prefs::HasKey("skin_save2"));
    EXPECT_EQ(GameData::GetSkinSave(), (Saved{{"skin_save1", "A"}, {"skin_save3", "C"}}));

    GameData::SaveSkin({"D"});
    GameData::AddSkinCount();
    // Deleting did not lower the count, so it goes from 3 to 4 although three characters are
    // listed.
    EXPECT_EQ(GameData::SkinCount(), 4);
    EXPECT_EQ(GameData::GetSkinSave("skin_save2"), "D");
    EXPECT_EQ(GameData::GetSkinSave(), (Saved{{"skin_save1", "A"}, {"skin_save2", "D"}, {"skin_save3", "C"}}));

    GameData::SetSelectedSkin("skin_save3");
    EXPECT_EQ(GameData::GetIDSelectedSkin(), "skin_save3");
    EXPECT_EQ(GameData::GetSelectedSkins(), Names{"C"});
}

TEST_F(GameDataTest, AtTheCapTheLastSlotIsOverwritten) {
    // Fills slots 1 to 100, each with its own text, so that an overwritten slot can be recognised.
    for (int slot = 1; slot <= 100; ++slot) {
        GameData::SaveSkin({"c" + std::to_string(slot)});
        GameData::AddSkinCount();
    }
    ASSERT_EQ(GameData::SkinCount(), 100);

    // With no free slot left, the new character replaces "c100". The count stays at 100 and no
    // slot 101 appears.
    GameData::SaveSkin({"X"});
    GameData::AddSkinCount();

    EXPECT_EQ(GameData::SkinCount(), 100);
    EXPECT_EQ(GameData::GetSkinSave("skin_save100"), "X");
    EXPECT_EQ(GameData::GetSkinSave("skin_save99"), "c99");
    EXPECT_FALSE(Prefs::HasKey("skin_save101"));
    EXPECT_EQ(GameData::GetSkinSave().size(), 100u);
}

} // namespace
