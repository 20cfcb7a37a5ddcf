/*
 * Defines string constants for pool names, log lines and category keys as inline constexpr
 * pointers, so several sources can include them without a separate definition. They are plain C
 * strings, so == between two of them compares addresses, not characters.
 */
#pragma once

// Texts and keys of the sound module, kept in one place.
namespace Kivo::SoundTexts {

inline constexpr const char* kPoolGroup = "AudioSound";
inline constexpr const char* kPrototypeName = "AudioSource";
inline constexpr const char* kEmptyList = "SoundInfos is empty";
inline constexpr const char* kNoSoundInfo = "[Sound] No Sound Info with id: ";
inline constexpr const char* kNoCamera = "Camera.main is null";
inline constexpr const char* kNoParentGroup = "ParentGroup Sound is null. Please set it before calling this method.";
inline constexpr const char* kNoPool = "[Sound] No pool module, cannot play id: ";
inline constexpr const char* kNoPooledSource = "[Sound] No audio source from the pool for id: ";
inline constexpr const char* kMusicKey = "MUSIC";
inline constexpr const char* kSfxKey = "SFX";
// Same text as the initial SoundData::group, which is spelled out separately in SoundTypes.h, so
// changing one leaves the other as it was.
inline constexpr const char* kDefaultGroup = "Default";
inline constexpr const char* kEventTopic = "SoundEvent";

} // namespace Kivo::SoundTexts
