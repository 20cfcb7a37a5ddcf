#pragma once

#include <string_view>

// The time module's own texts, kept verbatim in one place.
namespace Kivo::Texts {

inline constexpr std::string_view kGettingRealDateTime = "Getting real datetime...";
inline constexpr std::string_view kGetTimeSuccessPrefix = "Get time success: ";
// Our own line for a reply the service should not send.
inline constexpr std::string_view kWorldTimeBadReplyPrefix = "World time reply has no usable datetime: ";

} // namespace Kivo::Texts
