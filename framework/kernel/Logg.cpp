/*
 * Builds tagged console lines and sends them out while one shared switch is on. The logging
 * methods test the switch, add a level prefix where they have one and meet in Write, which puts on
 * the tag and the colour. JSON goes to the console directly, so its text stays free of colour
 * markup.
 */
#include "framework/kernel/Logg.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/core/Object.h"
#include "engine/base/RuntimeReset.h"
#include "framework/kernel/ExLog.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/PerforInfo.h"

namespace Kivo {

namespace {

// The logger may be reached from the background worker too.
std::atomic<bool> g_isLogEnabled{true};

// A runtime reset turns logging back on, so a silenced run does not silence the next.
const engine::RuntimeResetRegistrar kReset{[] { g_isLogEnabled = true; }};

std::string Tagged(std::string_view text) {
    std::string line;
    line.reserve(Texts::kTag.size() + text.size());
    line += Texts::kTag;
    line += text;
    return line;
}

} // namespace

void Logg::Write(std::string_view message, engine::Color color) {
    engine::Console::Log(ExLog::Color(Tagged(message), color));
}

void Logg::Log(std::string_view log, engine::Color color) {
    if (!IsLogEnabled()) return;
    Write(log, color);
}

void Logg::Log(const char* log, engine::Color color) {
    // Building a string_view from a null pointer is undefined, so null becomes an empty view
    // first.
    Log(log ? std::string_view(log) : std::string_view(), color);
}

void Logg::Log(std::nullptr_t, engine::Color color) { Log(std::string_view(), color); }

void Logg::Log(const engine::Object* log, engine::Color color) {
    if (!IsLogEnabled()) return;
    Write(log ? log->ToString() : std::string(), color);
}

void Logg::LogWarning(std::string_view log) {
    if (!IsLogEnabled()) return;
    Write(std::string(Texts::kWarningPrefix) + std::string(log), kWarningColor);
}

void Logg::LogError(std::string_view log) {
    if (!IsLogEnabled()) return;
    Write(std::string(Texts::kErrorPrefix) + std::string(log), kErrorColor);
}

void Logg::LogException(const std::exception& ex) {
    if (!IsLogEnabled()) return;
    Write(std::string(Texts::kExceptionPrefix) + ex.what(), kErrorColor);
}

void Logg::LogSerializeObject(const nlohmann::json& obj) {
    if (!IsLogEnabled()) return;
    // Indent -1 keeps the JSON on one line, and the replace handler substitutes invalid UTF-8
    // where the default handler would throw.
    engine::Console::Log(Tagged(obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

void Logg::CheckNullRef(bool isNull, std::string_view name) {
    if (!IsLogEnabled() || !isNull) return;
    LogError(std::string(Texts::kNullReference) + std::string(name));
}

void Logg::SetLogEnabled(bool value) { g_isLogEnabled = value; }
bool Logg::IsLogEnabled() { return g_isLogEnabled; }

void Logg::StartTest(PerforInfo& info) { info.StartTest(info.label); }
void Logg::StopTest(const PerforInfo& info) { info.StopTest(); }

} // namespace Kivo
