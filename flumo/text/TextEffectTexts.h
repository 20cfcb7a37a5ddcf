#pragma once

namespace Flumo::TextEffectTexts {

// Streak label: "× 3 + 2", or "× 3" when there is no bonus.
inline constexpr const char* StreakPrefix = "\xC3\x97 ";
inline constexpr const char* StreakBonusSeparator = " + ";

// Rich-text tags written by TextUtils.
inline constexpr const char* SizeOpen = "<size=";
inline constexpr const char* SizeClose = "</size>";
inline constexpr const char* ColorOpen = "<color=";
inline constexpr const char* ColorClose = "</color>";
inline constexpr const char* TagEnd = ">";

} // namespace Flumo::TextEffectTexts
