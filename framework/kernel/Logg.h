#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/text/Format.h"

namespace engine {
class Object;
}

namespace Kivo {

class PerforInfo;

// The framework's logger. Every line starts with "[Kivo] ", is wrapped in a
// rich-text colour tag (serialised objects excepted) and goes to the engine
// console at the information level, so colour alone tells errors and
// warnings apart. One switch silences every level; it is on at start.
class Logg {
public:
    static constexpr engine::Color kWarningColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kErrorColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kFormatColor{0.0f, 1.0f, 0.0f, 1.0f};

    // "[Kivo] " + the message; the colour defaults to white (all channels 0
    // means not given). A missing message writes the tag alone.
    static void Log(std::string_view log, engine::Color color = {});
    static void Log(const char* log, engine::Color color = {});
    static void Log(const std::string& log, engine::Color color = {}) { Log(std::string_view(log), color); }
    static void Log(std::nullptr_t, engine::Color color = {});
    static void Log(const engine::Object* log, engine::Color color = {});
    // Numbers and booleans in their invariant text.
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, char>)
    static void Log(T log, engine::Color color = {}) {
        if (!IsLogEnabled()) return;
        Write(engine::ToText(log), color);
    }

    static void LogWarning(std::string_view log);
    static void LogError(std::string_view log);
    static void LogException(const std::exception& ex);

    // "[Kivo] " + the format filled with the arguments, in green. Nothing is
    // formatted while the switch is off.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (!IsLogEnabled()) return;
        Write(engine::Format(format, args...), kFormatColor);
    }
    template <class... Args>
    static void LogFormatTime(std::string_view format, const Args&... args) {
        LogFormat(format, args...);
    }

    // "[Kivo] " + the object as compact JSON, not wrapped. Callers mask
    // secrets before they hand an object over.
    static void LogSerializeObject(const nlohmann::json& obj);

    static void CheckNullRef(bool isNull, std::string_view name);

    static void SetLogEnabled(bool value);
    static bool IsLogEnabled();

    static void StartTest(PerforInfo& info);
    static void StopTest(const PerforInfo& info);

private:
    static void Write(std::string_view message, engine::Color color);
};

} // namespace Kivo
