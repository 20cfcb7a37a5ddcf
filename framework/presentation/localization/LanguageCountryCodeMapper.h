#pragma once

#include <string>

#include "framework/presentation/localization/SystemLanguage.h"

namespace Kivo {

// Short codes for the languages ("EN", "ZH-Hans"); "XX" for one without a code.
class LanguageCountryCodeMapper {
public:
    static std::string GetCountryCode(SystemLanguage language);
};

} // namespace Kivo
