#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/GameMode.h"

namespace Game {

// The game's stored state over the engine's preferences. Every read goes to
// the store and every change is written at once: nothing is cached and there
// is nothing to save on quit. Lists are stored as texts joined by ",".
class GameData {
public:
    // Step-back counter of the makeover's tab bar and the rating host's cap.
    static constexpr int NumPrevAdReward = 10;
    static constexpr int ShowRateMax = 2;

    // A saved character: its slot key and its skin names joined by ",".
    using SavedSkin = std::pair<std::string, std::string>;

    static int Coin();
    // `value` is negative when coins are spent.
    static void AddCoin(int value);

    static int CountPlay(GameMode mode);
    static void InCreaseCountPlay(GameMode mode);

    // Finished makeovers.
    static int CountMixDone();
    static void InCreaseMixDone();

    static int Score(GameMode mode);
    static void AddScore(GameMode mode, int score);

    // Unlocked part ids of one base and part type.
    static std::string GetUnlockPart(std::string_view partType, std::string_view baseID);
    static bool IsPartUnlock(std::string_view partType, std::string_view partId, std::string_view baseID);
    static void UnlockPart(std::string_view partType, std::string_view partId, std::string_view baseId);

    // Unlocked song ids (decimal text) of one mode, by the mode's name.
    static std::string GetUnLockSong(std::string_view gameMode);
    static bool IsSongUnlock(std::string_view gameMode, std::string_view songId);
    static void UnLockSong(std::string_view gameMode, std::string_view songId);

    // The character just made, as its skin names in part order.
    static void SetCurrentSkin(const std::vector<std::string>& partNames);
    static std::vector<std::string> GetCurrentSkin();

    // The saved-character counter: an upper bound of the used slots.
    static int SkinCount();
    static void AddSkinCount();
    // Stores a character in the first empty slot up to SkinCount, else in the
    // next one (slot MaxSkinSave at most, which is then overwritten).
    static void SaveSkin(const std::vector<std::string>& partNames);
    // The text under a full slot key ("skin_save3"); "" when absent.
    static std::string GetSkinSave(std::string_view id);
    // Every non-empty slot from 1 up to SkinCount, in ascending slot order.
    static std::vector<SavedSkin> GetSkinSave();
    // Empties the slot; the key stays.
    static void DeleteSkin(std::string_view id);
    // The key of slot `slot`: "skin_save" and the number.
    static std::string SkinSaveKey(int slot);

    // The selected character's slot key (slot 1 when none was chosen).
    static std::string GetIDSelectedSkin();
    static void SetSelectedSkin(std::string_view id);
    static std::vector<std::string> GetSelectedSkins();

    static int BaseSelected();
    static void BaseSelected(int value);
    static int MusicSelected();
    static void MusicSelected(int value);

    // The three switches, stored as 1 (on) or 0 (off); any other stored value reads off.
    static bool Music();
    static void Music(bool value);
    static bool Sound();
    static void Sound(bool value);
    static bool Vibrate();
    static void Vibrate(bool value);

    static int ShowRateCount();
    static void ShowRateCount(int value);
    static int ShowRateLevel();
    static void ShowRateLevel(int value);

    // Stored with its default of 3 on the first read.
    static int NumPrevAdCurrent();
    static void NumPrevAdCurrent(int value);
};

} // namespace Game
