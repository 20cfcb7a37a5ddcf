#pragma once

#include <string_view>

// The game's shared constants: stored keys, pool groups, effect names, screen
// texts, physics layers and tags.
namespace Game::Const {

namespace KeyData {
// Stored keys (see GameData for how each becomes a full key).
inline constexpr std::string_view ItemPart = "item_part";
inline constexpr std::string_view ItemSong = "item_song";
inline constexpr std::string_view CurrentSkin = "current_skin";
inline constexpr std::string_view SkinSave = "skin_save";
inline constexpr std::string_view SkinCount = "skin_count";
inline constexpr std::string_view SelectedSkin = "selected_skin";
inline constexpr std::string_view BaseSelected = "base_selected";
inline constexpr std::string_view MusicSelected = "music_selected";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view CountPlay = "count_play";
inline constexpr std::string_view CountMixDone = "count_mix_done";
inline constexpr std::string_view ScoreMiniGame = "score_mini_game";
inline constexpr std::string_view Music = "music";
inline constexpr std::string_view Sound = "sound";
inline constexpr std::string_view Vibrate = "vibrate";
inline constexpr std::string_view ShowRateCount = "show_rate_count";
inline constexpr std::string_view ShowRateLevel = "show_rate_level";

// Hearts of a dance run and of a piano run.
inline constexpr int HeartDance = 3;
inline constexpr int HeartPiano = 3;
// Cap of the saved-character counter.
inline constexpr int MaxSkinSave = 100;
// The skin a character without parts wears.
inline constexpr std::string_view BaseSkins = "char/Cat_3";
} // namespace KeyData

namespace KeyVFX {
// The flying-coin effect of the coin counter.
inline constexpr std::string_view CoinUI = "coin_ui";
} // namespace KeyVFX

namespace KeyPool {
inline constexpr std::string_view ItemPart = "item_part";
inline constexpr std::string_view ItemCollection = "item_collection";
inline constexpr std::string_view NoteMusicDance = "note_music_dance";
inline constexpr std::string_view VFXMusicDance = "vfx_music_dance";
inline constexpr std::string_view NotePiano = "note_piano";
inline constexpr std::string_view VFXPianoKeyBoard = "vfx_piano_keyboard";
// Declared with the others; no pool uses it.
inline constexpr std::string_view VFXPianoNote = "vfx_piano_note";
inline constexpr std::string_view VFXPianoLine = "vfx_piano_line";
inline constexpr std::string_view VFXPianoMiss = "vfx_piano_miss";
} // namespace KeyPool

namespace GameText {
inline constexpr std::string_view Select = "SELECT";
inline constexpr std::string_view Selected = "SELECTED";
inline constexpr std::string_view On = "ON";
inline constexpr std::string_view Off = "OFF";
// Spelt as the players have always seen it.
inline constexpr std::string_view NotGold = "Not enought gold!";
inline constexpr std::string_view Score = "SCORE";
} // namespace GameText

namespace Layer {
// The physics layer of the piano keys.
inline constexpr std::string_view KeyBoard = "KeyBoard";
} // namespace Layer

namespace Tag {
// Every note collider carries it.
inline constexpr std::string_view Note = "Note";
// Declared; no collider is compared with it.
inline constexpr std::string_view Player = "Player";
} // namespace Tag

} // namespace Game::Const
