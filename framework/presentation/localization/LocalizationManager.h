#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/presentation/localization/SystemLanguage.h"

namespace Kivo {

// The localization module (slot Main::Localization()). It reads one CSV text
// resource (a key column, then one column per language, the header naming
// the languages), keeps the texts of the chosen language and answers
// look-ups by key. Nothing is loaded until a caller sets a language.
//
// Table format: fields are separated by commas and records by line breaks
// (CR, LF or CR-LF); blank lines are dropped. A field may be quoted, or hold
// a quoted part: inside quotes, commas and line breaks belong to the text and
// a doubled quote stands for one quote character. A quote left open at the
// end of the text makes the whole table unreadable. Keys and texts are
// trimmed of white space (Unicode's, the no-break space included). Line
// numbers in messages count the non-blank records, the header being line 1.
class LocalizationManager : public GameFrameworkComponent {
    ENGINE_OBJECT(LocalizationManager, GameFrameworkComponent, "Kivo", 0)

public:
    // One record of the table: its fields in order.
    using CsvRecord = std::vector<std::string>;

    LocalizationManager() = default;
    LocalizationManager(const LocalizationManager& other) = default;

    void OnInit() override {}

    // Loads the language's texts and makes it the current language. A table
    // that is missing or unreadable, or has no column for the language, logs
    // its line and keeps the current language and its texts (false). Marks
    // the default language as set even when the load fails.
    bool SetLanguage(SystemLanguage languageCode);
    // SetLanguage, then, when it took, notifies the "UpdateLanguage" topic
    // without data.
    void SwitchLanguage(SystemLanguage language);
    // SetLanguage with the configuration's default language (English when
    // the configuration is missing or names no language).
    void SetLanguageConfigs();

    // The key's text in the current language, or "" (with an error line)
    // before any language was set or for a key the table lacks.
    std::string GetKey(std::string_view key) const;

    bool IsSetDefaultLanguage() const { return _isSetDefaultLanguage; }
    SystemLanguage GetCurrentLanguage() const { return _currentLanguage; }
    // The languages named in every header read so far, each once.
    std::vector<SystemLanguage> GetAllLanguages() const { return _listLanguagesCvs; }

    // ---- loading steps ----
    // Replaces the table with the language's texts; false (the table as it
    // was) when the file is missing, unreadable or lacks the language.
    bool LoadLocalizationData(SystemLanguage languageCode);
    // The fields of one record's text (line breaks inside count as text).
    static CsvRecord ParseCsvLine(std::string_view line);
    // Every record of a table's text; nothing when a quote is left open, with
    // the 1-based line of the record where it opened in `errorLine`.
    static std::optional<std::vector<CsvRecord>> ParseCsv(std::string_view text, int* errorLine = nullptr);
    void GetListLanguageCsv(const CsvRecord& columns);
    void GetValueFormLanguage(const CsvRecord& columns, int languageColumnIndex, int i);

    // The resource path of the table, as configured, without "Resources/".
    static std::string TablePath();

private:
    std::unordered_map<std::string, std::string> k_LocalizedText;
    std::vector<SystemLanguage> _listLanguagesCvs;
    SystemLanguage _currentLanguage = SystemLanguage::English;
    bool _isSetDefaultLanguage = false;
};

} // namespace Kivo
