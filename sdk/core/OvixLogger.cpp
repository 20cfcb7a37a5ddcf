/*
 * Joins tag and message with one space and passes the line to the console call of matching
 * severity. Both exception overloads end in the text one, so they print alike.
 */
#include "sdk/core/OvixLogger.h"

#include <string>

#include "engine/base/Console.h"

namespace Ovix {

namespace {

std::string Tagged(std::string_view tag, std::string_view message) {
    std::string line;
    // Reserves the exact length, the 1 being the space, so the appends need no reallocation.
    line.reserve(tag.size() + 1 + message.size());
    line.append(tag).append(" ").append(message);
    return line;
}

} // namespace

void OvixLogger::Log(std::string_view message) { engine::Console::Log(Tagged(k_Tag, message)); }
void OvixLogger::LogWarning(std::string_view message) { engine::Console::LogWarning(Tagged(k_Tag, message)); }
void OvixLogger::LogError(std::string_view message) { engine::Console::LogError(Tagged(k_Tag, message)); }
void OvixLogger::LogException(const std::exception& exception) { LogException(exception.what()); }
void OvixLogger::LogException(std::string_view what) { engine::Console::LogException(Tagged(k_Tag, what)); }

} // namespace Ovix
