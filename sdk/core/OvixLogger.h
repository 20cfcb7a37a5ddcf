#pragma once

#include <exception>
#include <string_view>

namespace Ovix {

// The SDK's logger: the engine's console with the tag "[SDK] " before each
// message. Safe from any thread. It has no switch of its own; callers guard
// their verbose lines with the settings' debug switches.
class OvixLogger {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
    static void LogException(std::string_view what);

private:
    static constexpr std::string_view k_Tag = "[SDK]";
};

} // namespace Ovix
