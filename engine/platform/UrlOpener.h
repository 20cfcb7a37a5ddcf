#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The replaceable step that hands an address to the system. Tests and
// backends install their own; the default runs xdg-open.
class UrlOpener {
public:
    using Opener = std::function<bool(const std::string& url)>;

    static void Set(Opener opener);
    // Back to the default opener (also run by the runtime reset).
    static void Reset();

    // Calls the current opener; false when it refused or failed.
    static bool Open(const std::string& url);

    // Only web and store addresses may leave the app: http://, https:// and
    // market:// (scheme in any case), with something after the "://", and no
    // spaces or control characters.
    static bool IsAllowed(std::string_view url);

    // The default opener: checks IsAllowed, then starts xdg-open with the
    // address as its only argument (no shell) and does not wait for it.
    static bool OpenWithSystem(const std::string& url);
};

} // namespace engine
