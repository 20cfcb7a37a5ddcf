#pragma once

#include <string>
#include <string_view>

namespace engine {

// Escapes text for a URL query in form style: letters, digits and "-_.~"
// stay, a space becomes '+', every other byte becomes %XX (upper-case hex).
std::string EscapeURL(std::string_view text);
// The reverse: '+' becomes a space and %XX its byte; a broken escape is kept
// as it stands.
std::string UnEscapeURL(std::string_view text);

// The address as it may appear in a log: scheme, host and path, without the
// query or fragment (which may carry tokens) and without credentials.
std::string UrlForLog(std::string_view url);

} // namespace engine
