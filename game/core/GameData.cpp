/*
 * Reads and writes progress and settings as integers and texts in the engine's preferences.
 * Helpers build the composite keys, so that a getter and its setter meet on the same key, and pack
 * lists into one comma-joined text. Saved characters rest on two things: the slots, each a text
 * under its own key, and SkinCount, which bounds the scans. SaveSkin does not raise the counter,
 * so a character put in the slot just past it is listed only once AddSkinCount has run.
 */
#include "game/core/GameData.h"

#include <algorithm>

#include "engine/core/EnumRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/text/Format.h"
#include "game/core/Const.h"

namespace Game {

namespace {

using engine::Prefs;
namespace KeyData = Const::KeyData;

// Ids and skin names must not contain this character, or they would be read back as two pieces.
constexpr char kListSeparator = ',';
constexpr int kCoinDefault = 500;
constexpr std::string_view kNumPrevAdCurrent = "num_prev_ad_current";
constexpr int kNumPrevAdCurrentDefault = 3;

std::string ModeName(GameMode mode) { return engine::Enum<GameMode>::ToString(mode); }

std::string CountPlayKey(GameMode mode) { return engine::Format("{0}_{1}", KeyData::CountPlay, ModeName(mode)); }

// No underscore here, unlike the play counter: Piano gives "score_mini_gamePiano". A changed key
// would leave earlier scores unread.
std::string ScoreKey(GameMode mode) { return std::string(KeyData::ScoreMiniGame) + ModeName(mode); }

// The key puts the base before the type, the reverse of the parameters: type "Eye" and base "2"
// give "item_part_2_Eye".
std::string UnlockPartKey(std::string_view partType, std::string_view baseId) {
    return engine::Format("{0}_{1}_{2}", KeyData::ItemPart, baseId, partType);
}

std::string UnlockSongKey(std::string_view gameMode) { return engine::Format("{0}_{1}", KeyData::ItemSong, gameMode); }

// Every piece between separators; "" is one empty piece, "a," two.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(kListSeparator, start);
        if (end == std::string_view::npos) {
            // The only way out of the loop. After a trailing separator `start` equals the length,
            // which substr still accepts, giving the empty last piece.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty list gives "", which Split turns into one empty name, so that case does not
        // survive the round trip.
        if (i > 0) joined += kListSeparator;
        joined += names[i];
    }
    return joined;
}

bool ListContains(std::string_view list, std::string_view id) {
    // Whole ids are compared: a plain text search would find "1" in "10,11".
    const std::vector<std::string> ids = Split(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Appends an id to a stored list (no duplicate check: the list is only asked
// whether it contains an id).
void AppendToList(const std::string& key, std::string_view id) {
    const std::string list = Prefs::GetString(key);
    // The first id is stored without a separator, which would otherwise read back as an empty
    // piece: "3", then "7", gives "3,7".
    Prefs::SetString(key, list.empty() ? std::string(id) : list + kListSeparator + std::string(id));
}

// A switch that was never stored reads as on.
bool GetSwitch(std::string_view key) { return Prefs::GetInt(key, 1) == 1; }
void SetSwitch(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

} // namespace

int GameData::Coin() { return Prefs::GetInt(KeyData::Coin, kCoinDefault); }
// Until the first write Coin() answers 500, so spending 100 from a fresh store writes 400. The sum
// has no floor, so the caller must check the balance before spending.
void GameData::AddCoin(int value) { Prefs::SetInt(KeyData::Coin, Coin() + value); }

int GameData::CountPlay(GameMode mode) { return Prefs::GetInt(CountPlayKey(mode), 0); }
void GameData::InCreaseCountPlay(GameMode mode) { Prefs::SetInt(CountPlayKey(mode), CountPlay(mode) + 1); }

int GameData::CountMixDone() { return Prefs::GetInt(KeyData::CountMixDone, 0); }
void GameData::InCreaseMixDone() { Prefs::SetInt(KeyData::CountMixDone, CountMixDone() + 1); }

int GameData::Score(GameMode mode) { return Prefs::GetInt(ScoreKey(mode), 0); }
void GameData::AddScore(GameMode mode, int score) { Prefs::SetInt(ScoreKey(mode), Score(mode) + score); }

std::string GameData::GetUnlockPart(std::string_view partType, std::string_view baseID) {
    return Prefs::GetString(UnlockPartKey(partType, baseID));
}
bool GameData::IsPartUnlock(std::string_view partType, std::string_view partId, std::string_view baseID) {
    return ListContains(GetUnlockPart(partType, baseID), partId);
}
void GameData::UnlockPart(std::string_view partType, std::string_view partId, std::string_view baseId) {
    AppendToList(UnlockPartKey(partType, baseId), partId);
}

std::string GameData::GetUnLockSong(std::string_view gameMode) { return Prefs::GetString(UnlockSongKey(gameMode)); }
bool GameData::IsSongUnlock(std::string_view gameMode, std::string_view songId) {
    return ListContains(GetUnLockSong(gameMode), songId);
}
void GameData::UnLockSong(std::string_view gameMode, std::string_view songId) {
    AppendToList(UnlockSongKey(gameMode), songId);
}

void GameData::SetCurrentSkin(const std::vector<std::string>& partNames) {
    Prefs::SetString(KeyData::CurrentSkin, Join(partNames));
}
// With nothing stored the result is one empty name, not an empty vector.
std::vector<std::string> GameData::GetCurrentSkin() { return Split(Prefs::GetString(KeyData::CurrentSkin)); }

int GameData::SkinCount() { return Prefs::GetInt(KeyData::SkinCount, 0); }
void GameData::AddSkinCount() { Prefs::SetInt(KeyData::SkinCount, std::min(SkinCount() + 1, KeyData::MaxSkinSave)); }

std::string GameData::SkinSaveKey(int slot) { return engine::Format("{0}{1}", KeyData::SkinSave, slot); }

void GameData::SaveSkin(const std::vector<std::string>& partNames) {
    const int count = SkinCount();
    // A deleted character's slot is reused first; with none free the next
    // slot is taken, and at the cap the last slot is overwritten.
    int slot = std::min(count + 1, static_cast<int>(KeyData::MaxSkinSave));
    // With a count of 3, an empty slot 2 is taken; if all three are filled, slot 4 stays chosen.
    // With 100 filled slots, min(101, 100) leaves slot 100.
    for (int i = 1; i <= count; ++i) {
        // Empty text is the mark of a free slot, so saving an empty list of names leaves the slot
        // free.
        if (GetSkinSave(SkinSaveKey(i)).empty()) {
            slot = i;
            break;
        }
    }
    Prefs::SetString(SkinSaveKey(slot), Join(partNames));
}

std::string GameData::GetSkinSave(std::string_view id) { return Prefs::GetString(id); }

std::vector<GameData::SavedSkin> GameData::GetSkinSave() {
    std::vector<SavedSkin> saved;
    const int count = SkinCount();
    for (int i = 1; i <= count; ++i) {
        // The key keeps the slot's real number even when empty slots are skipped, so it can be
        // passed on to DeleteSkin or SetSelectedSkin.
        std::string key = SkinSaveKey(i);
        std::string skins = GetSkinSave(key);
        if (!skins.empty()) saved.emplace_back(std::move(key), std::move(skins));
    }
    return saved;
}

// The counter stays as it is, so higher slots are still scanned. The selection stays too: if this
// slot was selected, GetSelectedSkins returns one empty name.
void GameData::DeleteSkin(std::string_view id) { Prefs::SetString(id, ""); }

std::string GameData::GetIDSelectedSkin() { return Prefs::GetString(KeyData::SelectedSkin, SkinSaveKey(1)); }
void GameData::SetSelectedSkin(std::string_view id) { Prefs::SetString(KeyData::SelectedSkin, id); }
std::vector<std::string> GameData::GetSelectedSkins() { return Split(GetSkinSave(GetIDSelectedSkin())); }

int GameData::BaseSelected() { return Prefs::GetInt(KeyData::BaseSelected, 0); }
void GameData::BaseSelected(int value) { Prefs::SetInt(KeyData::BaseSelected, value); }
int GameData::MusicSelected() { return Prefs::GetInt(KeyData::MusicSelected, 0); }
void GameData::MusicSelected(int value) { Prefs::SetInt(KeyData::MusicSelected, value); }

bool GameData::Music() { return GetSwitch(KeyData::Music); }
void GameData::Music(bool value) { SetSwitch(KeyData::Music, value); }
bool GameData::Sound() { return GetSwitch(KeyData::Sound); }
void GameData::Sound(bool value) { SetSwitch(KeyData::Sound, value); }
bool GameData::Vibrate() { return GetSwitch(KeyData::Vibrate); }
void GameData::Vibrate(bool value) { SetSwitch(KeyData::Vibrate, value); }

int GameData::ShowRateCount() { return Prefs::GetInt(KeyData::ShowRateCount, 0); }
void GameData::ShowRateCount(int value) { Prefs::SetInt(KeyData::ShowRateCount, value); }
int GameData::ShowRateLevel() { return Prefs::GetInt(KeyData::ShowRateLevel, 0); }
void GameData::ShowRateLevel(int value) { Prefs::SetInt(KeyData::ShowRateLevel, value); }

int GameData::NumPrevAdCurrent() {
    // HasKey tells a missing value from a stored 0, which is kept.
    if (!Prefs::HasKey(kNumPrevAdCurrent)) Prefs::SetInt(kNumPrevAdCurrent, kNumPrevAdCurrentDefault);
    return Prefs::GetInt(kNumPrevAdCurrent, kNumPrevAdCurrentDefault);
}
void GameData::NumPrevAdCurrent(int value) { Prefs::SetInt(kNumPrevAdCurrent, value); }

} // namespace Game
