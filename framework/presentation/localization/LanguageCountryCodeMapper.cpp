/*
 * Turns a language into a short text code by looking it up in a fixed hash table, which one
 * accessor builds and hands out by reference. A language without an entry gives the same "XX" as
 * the Unknown entry, so the result alone does not tell the two cases apart.
 */
#include "framework/presentation/localization/LanguageCountryCodeMapper.h"

#include <unordered_map>

namespace Kivo {

namespace {

// Built once on first use; never changed, so it needs no reset. Basque and
// Spanish share "ES".
const std::unordered_map<SystemLanguage, std::string>& CountryCodes() {
    // Initialisation of a local static is thread-safe in C++: concurrent first callers wait until
    // the table is complete. The values mix language codes such as "CS" and "DA" with country
    // codes such as "BY" and "UA", so they fit neither set as a whole.
    static const std::unordered_map<SystemLanguage, std::string> _countryCodes = {
        {SystemLanguage::Afrikaans, "AF"},
        {SystemLanguage::Arabic, "AR"},
        {SystemLanguage::Basque, "ES"},
        {SystemLanguage::Belarusian, "BY"},
        {SystemLanguage::Bulgarian, "BG"},
        {SystemLanguage::Catalan, "CA"},
        {SystemLanguage::Chinese, "ZH"},
        {SystemLanguage::Czech, "CS"},
        {SystemLanguage::Danish, "DA"},
        {SystemLanguage::Dutch, "NL"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Estonian, "ET"},
        {SystemLanguage::Faroese, "FO"},
        {SystemLanguage::Finnish, "FI"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},
        {SystemLanguage::Greek, "EL"},
        {SystemLanguage::Hebrew, "HE"},
        {SystemLanguage::Hungarian, "HU"},
        {SystemLanguage::Icelandic, "IS"},
        {SystemLanguage::Indonesian, "ID"},
        {SystemLanguage::Italian, "IT"},
        {SystemLanguage::Japanese, "JA"},
        {SystemLanguage::Korean, "KO"},
        {SystemLanguage::Latvian, "LV"},
        {SystemLanguage::Lithuanian, "LT"},
        {SystemLanguage::Norwegian, "NO"},
        {SystemLanguage::Polish, "PL"},
        {SystemLanguage::Portuguese, "PT"},
        {SystemLanguage::Romanian, "RO"},
        {SystemLanguage::Russian, "RU"},
        {SystemLanguage::SerboCroatian, "SH"},
        {SystemLanguage::Slovak, "SK"},
        {SystemLanguage::Slovenian, "SL"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Swedish, "SV"},
        {SystemLanguage::Thai, "TH"},
        {SystemLanguage::Turkish, "TR"},
        {SystemLanguage::Ukrainian, "UA"},
        {SystemLanguage::Vietnamese, "VI"},
        {SystemLanguage::ChineseSimplified, "ZH-Hans"},
        {SystemLanguage::ChineseTraditional, "ZH-Hant"},
        {SystemLanguage::Hindi, "HI"},
        {SystemLanguage::Unknown, "XX"},
    };
    // The reference stays valid after the call because the table has static storage; no copy is
    // made per look-up.
    return _countryCodes;
}

} // namespace

std::string LanguageCountryCodeMapper::GetCountryCode(SystemLanguage language) {
    const auto& codes = CountryCodes();
    auto it = codes.find(language);
    // The result is a fresh string in both cases, so a caller may change it without touching the
    // table.
    return it == codes.end() ? std::string("XX") : it->second;
}

} // namespace Kivo
