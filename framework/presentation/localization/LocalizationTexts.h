#pragma once

#include <string_view>

// The localization module's own texts: its observer topic, its log lines and
// the fixed parts of its resource path.
namespace Kivo::LocalizationTexts {

// Notified without data whenever the language is switched.
inline constexpr std::string_view kTopicUpdateLanguage = "UpdateLanguage";

// Removed from the front of the configured table path before loading.
inline constexpr std::string_view kResourcesPrefix = "Resources/";

inline constexpr std::string_view kSetLanguage = "Set language to: {0}";
inline constexpr std::string_view kLoadLanguage = "Load localization data for language: {0}";
inline constexpr std::string_view kFileNotFound = "Not found localization file: ";
inline constexpr std::string_view kLanguageNotFound = "Language '{0}' not found in localization file.";
inline constexpr std::string_view kInvalidLine = "Invalid or missing data at line {0} in localization file.";
inline constexpr std::string_view kSetDefaultFirst = "Please set default language first.";
inline constexpr std::string_view kKeyNotFoundStart = "Key '";
inline constexpr std::string_view kKeyNotFoundEnd = "' not found in localization data.";
inline constexpr std::string_view kNoTextComponent = "No suitable text component found on ";

// Our own lines for a table that cannot be read and a configured default
// language that names no language.
inline constexpr std::string_view kUnterminatedQuote =
    "Unterminated quoted field starting at line {0} in localization file: {1}";
inline constexpr std::string_view kUnknownDefaultLanguage =
    "Unknown default language '{0}' in the configuration; using English.";

// Size of the tag around the module's information lines.
inline constexpr int kLogSize = 15;

} // namespace Kivo::LocalizationTexts
