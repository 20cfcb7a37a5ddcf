#pragma once

#include <string_view>

// The online translator's own lines (ours: the service's failures are
// reported with the HTTP client's error text).
namespace Kivo::Texts {

inline constexpr std::string_view kTranslateBadReply = "Translation reply is not in the expected shape";
inline constexpr std::string_view kTranslateBadLanguage = "Translation refused: not a language code";
inline constexpr std::string_view kTranslateNoHost = "Translation needs the UI module to run its request";

} // namespace Kivo::Texts
