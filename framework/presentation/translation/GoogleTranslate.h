#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/kernel/SingletonComponent.h"

namespace Kivo {

// Translates one text through an online translation service with a single
// GET. The request runs on a routine hosted by the UI module (Main::UI()), so
// it goes on whatever happens to the translator's own object. The callback
// gets (true, the first segment's translation), or (false, "") on a network
// or HTTP failure, a time-out, a reply without the expected shape, or a
// language code that is no language code. Every query value is escaped, so
// caller text cannot add or override query keys.
class GoogleTranslate : public SingletonComponent<GoogleTranslate> {
    ENGINE_OBJECT(GoogleTranslate, SingletonComponent<GoogleTranslate>, "Kivo", 0)

public:
    using Callback = std::function<void(bool, const std::string&)>;

    GoogleTranslate() = default;

    void TranslateText(std::string sourceLanguage, std::string targetLanguage, std::string sourceText,
                       Callback callback);
    static engine::Routine TranslateTextRoutine(std::string sourceLanguage, std::string targetLanguage,
                                                std::string sourceText, Callback callback);

    // The service's secure address (scheme and host). A setting.
    static std::string serviceAddress();
    static void SetServiceAddress(std::string address);

    // "en", "vi", "zh-CN", "auto" and the like.
    static bool IsLanguageCode(std::string_view code);
};

} // namespace Kivo
