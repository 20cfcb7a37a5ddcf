#pragma once

#include <string_view>

// The network services' own texts, kept verbatim in one place so that code
// and tests agree on them.
namespace Kivo::Texts {

// Web requests (through Logg).
inline constexpr std::string_view kWebSendingPrefix = "[WebRequestManager] Sending request to: ";
inline constexpr std::string_view kWebSuccessPrefix = "[WebRequestManager] Request successful: ";
inline constexpr std::string_view kWebFailedPrefix = "[WebRequestManager] Request failed: ";
// The success line names the body's length unless whole bodies are logged.
inline constexpr std::string_view kWebBodyLengthFormat = "{0} bytes";
inline constexpr std::string_view kCsvErrorPrefix = "⚠️ Error downloading CSV: ";

// Connectivity check.
inline constexpr std::string_view kIsOnlineFormat = "Is online: {0}";

} // namespace Kivo::Texts
