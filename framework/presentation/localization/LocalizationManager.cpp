/*
 * Loads a CSV table of texts into a key-to-text map for one language and answers look-ups from
 * that map. SetLanguage drives the load: the path is worked out, the text is parsed character by
 * character, the language's column is found in the header, and each later record then supplies one
 * key and its text. The map and the current language change only once parsing and the column
 * search have succeeded. SwitchLanguage adds a notification for listeners, and GetKey refuses to
 * look anything up until SetLanguage has been called.
 */
#include "framework/presentation/localization/LocalizationManager.h"

#include <algorithm>

#include "engine/core/EnumRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/ExLog.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/services/events/ObserverManager.h"
#include "framework/presentation/localization/LocalizationTexts.h"

namespace Kivo {

namespace {

// The registered enumerator name serves both the log lines and the header search, so a column
// heading has to spell it exactly.
std::string LanguageName(SystemLanguage language) { return engine::Enum<SystemLanguage>::ToString(language); }

// The module's information lines: size-15 tag, green.
void LogInfo(std::string_view format, SystemLanguage language) {
    Logg::Log(ExLog::Size(engine::Format(format, LanguageName(language)), LocalizationTexts::kLogSize),
              Logg::kFormatColor);
}

// Walks a table's text. `recordBreaks` off treats line breaks as text (one
// record's text). Records without a single character, comma or quote are
// blank lines and are dropped. A quote still open at the end sets
// `openQuoteLine` to the 1-based record where it opened (0: none).
std::vector<LocalizationManager::CsvRecord> Parse(std::string_view text, bool recordBreaks, int& openQuoteLine) {
    std::vector<LocalizationManager::CsvRecord> records;
    LocalizationManager::CsvRecord record;
    std::string field;
    bool quoted = false;
    // Tells a blank line from a record whose fields are all empty: a line holding only a comma
    // gives two empty fields, and a pair of quotes gives one.
    bool touched = false;  // the current record holds anything at all
    int quoteLine = 0;

    // Runs at every break character. In a CR-LF pair the LF finds nothing touched and adds no
    // record, so the pair acts as one break. The clears bring the moved-from strings and vectors
    // back to a known empty state.
    auto endRecord = [&] {
        if (touched) {
            record.push_back(std::move(field));
            records.push_back(std::move(record));
        }
        record.clear();
        field.clear();
        touched = false;
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Looks one character ahead and skips the second quote of a pair, so "a""b" in the
                // table becomes a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    // Ends only the quoted part, not the field: text after it up to the next comma
                    // is appended, so "a"b gives ab.
                    quoted = false;
                }
            } else {
                field.push_back(c);
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            touched = true;
            // Only finished, non-blank records are counted so far, hence the one added for the
            // current record. Each opening quote overwrites the value, so at the end it belongs to
            // the last one opened.
            quoteLine = static_cast<int>(records.size()) + 1;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            touched = true;
        } else if (recordBreaks && (c == '\r' || c == '\n')) {
            endRecord();
        } else {
            // Bytes are copied unchanged. In UTF-8 no byte of a multi-byte character equals a
            // comma, quote or line break, so such characters are never split.
            field.push_back(c);
            touched = true;
        }
    }
    openQuoteLine = quoted ? quoteLine : 0;
    if (!recordBreaks) touched = true;  // one record's text always gives at least one field
    // Flushes a last record that has no line break after it.
    endRecord();
    return records;
}

} // namespace

std::string LocalizationManager::TablePath() {
    std::string path(Texts::kDefaultCsvPath);
    if (GameConfigsManager* configs = Main::Configs())
        if (ConfigInit* init = configs->init()) path = init->path.pathLoadFileCsv;
    const std::string_view prefix = LocalizationTexts::kResourcesPrefix;
    // Only a leading prefix is cut, and only once: "Resources/Data/Table" becomes "Data/Table",
    // while a path without it passes unchanged.
    if (path.starts_with(prefix)) path.erase(0, prefix.size());
    return path;
}

bool LocalizationManager::SetLanguage(SystemLanguage languageCode) {
    // Set before the load, so after a failed first load GetKey reports missing keys instead of
    // asking for a default language.
    _isSetDefaultLanguage = true;
    if (!LoadLocalizationData(languageCode)) return false;
    _currentLanguage = languageCode;
    LogInfo(LocalizationTexts::kSetLanguage, languageCode);
    return true;
}

void LocalizationManager::SwitchLanguage(SystemLanguage language) {
    // A refused switch changed nothing the labels could show.
    if (!SetLanguage(language)) return;
    // The new texts are already in the map here, so a listener that calls GetKey receives the new
    // language.
    if (ObserverManager* observer = Main::Observer()) observer->Notify(LocalizationTexts::kTopicUpdateLanguage);
}

void LocalizationManager::SetLanguageConfigs() {
    std::string name(Texts::kDefaultLanguage);
    if (GameConfigsManager* configs = Main::Configs())
        if (ConfigInit* init = configs->init()) name = init->setting.languageDefault;
    SystemLanguage language = SystemLanguage::English;
    const auto value = engine::Enum<SystemLanguage>::Info().ValueOf(name);
    if (value)
        language = static_cast<SystemLanguage>(*value);
    else
        Logg::LogError(engine::Format(LocalizationTexts::kUnknownDefaultLanguage, name));
    // Reached for an unknown name too, in which case English is loaded after the error line.
    SetLanguage(language);
}

std::string LocalizationManager::GetKey(std::string_view key) const {
    if (!_isSetDefaultLanguage) {
        Logg::LogError(std::string(LocalizationTexts::kSetDefaultFirst) + std::string(key));
        return {};
    }
    // Keys are trimmed when loaded but not here, so the argument must match exactly. A key whose
    // stored text is empty returns "" without an error line.
    auto it = k_LocalizedText.find(std::string(key));
    if (it != k_LocalizedText.end()) return it->second;
    Logg::LogError(std::string(LocalizationTexts::kKeyNotFoundStart) + std::string(key) +
                   std::string(LocalizationTexts::kKeyNotFoundEnd));
    return {};
}

bool LocalizationManager::LoadLocalizationData(SystemLanguage languageCode) {
    const std::string path = TablePath();
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        Logg::LogError(std::string(LocalizationTexts::kFileNotFound) + path);
        return false;
    }

    // The table is read whole and its column found before anything is
    // replaced, so a table or language that cannot serve leaves the texts
    // of the current language in place.
    int errorLine = 0;
    const auto records = ParseCsv(asset->text(), &errorLine);
    if (!records) {
        Logg::LogError(engine::Format(LocalizationTexts::kUnterminatedQuote, errorLine, path));
        return false;
    }

    const std::string name = LanguageName(languageCode);
    int column = -1;
    // A table without records has no header; the column then stays -1 and the load ends as
    // language not found.
    if (!records->empty()) {
        const CsvRecord& header = records->front();
        auto it = std::find(header.begin(), header.end(), name);
        if (it != header.end()) column = static_cast<int>(it - header.begin());
    }
    if (column < 0) {
        Logg::LogError(engine::Format(LocalizationTexts::kLanguageNotFound, name));
        return false;
    }

    // No step below returns early: a bad record is skipped with a warning and the remaining ones
    // still load.
    k_LocalizedText.clear();
    for (size_t i = 0; i < records->size(); ++i) {
        if (i == 0)
            GetListLanguageCsv((*records)[i]);
        else
            GetValueFormLanguage((*records)[i], column, static_cast<int>(i));
    }
    LogInfo(LocalizationTexts::kLoadLanguage, languageCode);
    return true;
}

LocalizationManager::CsvRecord LocalizationManager::ParseCsvLine(std::string_view line) {
    // A quote left open runs to the end of the line: its text is kept.
    int openQuoteLine = 0;
    auto records = Parse(line, false, openQuoteLine);
    // Taking the front is valid even for an empty line, because Parse with record breaks off
    // yields one record with at least one field.
    return std::move(records.front());
}

std::optional<std::vector<LocalizationManager::CsvRecord>> LocalizationManager::ParseCsv(std::string_view text,
                                                                                        int* errorLine) {
    int openQuoteLine = 0;
    auto records = Parse(text, true, openQuoteLine);
    // Written on success as well, as 0. An empty text is no failure: it gives an empty list, not
    // nullopt.
    if (errorLine) *errorLine = openQuoteLine;
    if (openQuoteLine != 0) return std::nullopt;
    return records;
}

void LocalizationManager::GetListLanguageCsv(const CsvRecord& columns) {
    for (const std::string& field : columns) {
        const auto value = engine::Enum<SystemLanguage>::Info().ValueOf(field);
        // Headings that name no language, such as that of a key column, are passed over.
        if (!value) continue;
        const auto language = static_cast<SystemLanguage>(*value);
        if (std::find(_listLanguagesCvs.begin(), _listLanguagesCvs.end(), language) == _listLanguagesCvs.end())
            _listLanguagesCvs.push_back(language);
    }
}

void LocalizationManager::GetValueFormLanguage(const CsvRecord& columns, int languageColumnIndex, int i) {
    // A record may be shorter than the header: with column index 2, a record of two fields is
    // skipped with a warning.
    const bool hasColumn = languageColumnIndex >= 0 && static_cast<size_t>(languageColumnIndex) < columns.size();
    const std::string key = columns.empty() ? std::string() : engine::Utf8::Trim(columns.front());
    if (!hasColumn || key.empty()) {
        Logg::LogWarning(engine::Format(LocalizationTexts::kInvalidLine, i + 1));
        return;
    }
    // Assignment through the index operator lets a later record with the same key replace the
    // earlier text.
    k_LocalizedText[key] = engine::Utf8::Trim(columns[static_cast<size_t>(languageColumnIndex)]);
}

} // namespace Kivo
