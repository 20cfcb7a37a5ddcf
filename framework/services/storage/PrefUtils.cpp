/*
 * Passes typed preference reads and writes on to engine::Prefs and holds the non-template half of
 * the JSON accessors, so the header's templates reach the store and the console through the
 * private helpers defined here. A JSON Set checks for null and converts first, then logs the
 * length, then stores; a failure in the first two steps leaves the stored text alone.
 */
#include "framework/services/storage/PrefUtils.h"

#include "engine/base/Console.h"
#include "engine/platform/Prefs.h"
#include "framework/services/storage/StorageTexts.h"

namespace Kivo {

int PrefUtils::GetInt(std::string_view key, int defaultValue) { return engine::Prefs::GetInt(key, defaultValue); }
void PrefUtils::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
float PrefUtils::GetFloat(std::string_view key, float defaultValue) { return engine::Prefs::GetFloat(key, defaultValue); }
void PrefUtils::SetFloat(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
std::string PrefUtils::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::Prefs::GetString(key, defaultValue);
}
void PrefUtils::SetString(std::string_view key, std::string_view value) { engine::Prefs::SetString(key, value); }

// The default takes the same 1 or 0 form as a stored switch. A stored 2 reads as false even when
// the default is true, because the default counts only for an absent key.
bool PrefUtils::GetBool(std::string_view key, bool defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PrefUtils::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

void PrefUtils::Delete(std::string_view key) { engine::Prefs::DeleteKey(key); }

std::string PrefUtils::StoredText(std::string_view key, std::string_view fallback) {
    return engine::Prefs::GetString(key, fallback);
}

void PrefUtils::StoreText(std::string_view key, const std::string& text) {
    engine::Prefs::SetString(key, text);
    // Save has to follow SetString, or the text just set would not be part of what is saved.
    engine::Prefs::Save();
}

void PrefUtils::LogWritten(std::string_view key, std::size_t length) {
    engine::Console::Log(std::string(Texts::kPrettyJsonString) + std::string(key) + " (" + std::to_string(length) +
                         " bytes)");
}

void PrefUtils::LogNull() { engine::Console::LogError(Texts::kValueIsNull); }

// Serves both directions: after a failed conversion in Set the key keeps its old text, and after a
// failed read in MapOr the caller gets the fallback.
void PrefUtils::LogUnmappable(std::string_view key, std::string_view reason) {
    engine::Console::LogError("PrefUtils: the value under '" + std::string(key) + "' does not map: " + std::string(reason));
}

} // namespace Kivo
