#pragma once

#include <string_view>

// The native module's own texts, kept verbatim in one place.
namespace Kivo::Texts {

inline constexpr std::string_view kScreenShotFilePrefix = "ScreenShotImage_";
inline constexpr std::string_view kScreenShotFileExtension = ".png";
inline constexpr std::string_view kScreenShotSavedAt = "ScreenShot saved at ";
// Our own line for a screenshot that could not be written.
inline constexpr std::string_view kScreenShotFailedPrefix = "ScreenShot not saved at ";
// The stored vibration switch (1 = on).
inline constexpr std::string_view kVibrationKey = "Vibration";

} // namespace Kivo::Texts
