#pragma once

#include <string_view>

// Resource paths of the SDK's overlay and prompt templates. The settings name
// the first two (NETWORK_CHECK_NOTIFY_TEMPLATE, SPLASH_LOADING_LITE_TEMPLATE);
// the game's splash instantiates the age prompt and its rating screen holds a
// rating prompt of either type.
namespace Ovix::PromptTemplates {

inline constexpr std::string_view NetworkCheckNotify = "Ovix/NetworkCheckNotify";
inline constexpr std::string_view SplashLoadingLite = "Ovix/SplashLoadingLite";
inline constexpr std::string_view PopupAgeConsent = "Ovix/PopupAgeConsent";
inline constexpr std::string_view PopupRatingStar = "Ovix/PopupRatingStar";
inline constexpr std::string_view PopupRatingTwoButtons = "Ovix/PopupRatingTwoButtons";

} // namespace Ovix::PromptTemplates
