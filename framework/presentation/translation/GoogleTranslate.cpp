/*
 * Sends one text to a web translation endpoint and hands the outcome to a callback. TranslateText
 * finds the host object and starts TranslateTextRoutine on it; the routine checks both language
 * codes, builds the URL, yields until the request is done, then digs the translation out of the
 * JSON reply. Each failure path logs one line before it reports (false, ""). The service address
 * is shared by the whole process and is read when a routine builds its URL, so a change affects
 * later requests only.
 */
#include "framework/presentation/translation/GoogleTranslate.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "engine/net/UrlText.h"
#include "engine/net/WebRequest.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/translation/TranslationTexts.h"
#include "framework/services/network/ServiceAddress.h"

namespace Kivo {

namespace {

ServiceAddress& Address() {
    // Built on the first call, so it does not depend on the initialization order of statics in
    // other sources.
    static ServiceAddress address("https://translate.googleapis.com");
    return address;
}

// The cast matters because std::isalpha is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The translation: the first text of the first segment, [0][0][0].
const std::string* FirstSegment(const nlohmann::json& reply) {
    // The checks run from the outside in, so nothing is indexed before it is known to be a
    // non-empty array. The returned pointer points into `reply` and is valid only while that
    // object lives unchanged.
    if (!reply.is_array() || reply.empty() || !reply[0].is_array() || reply[0].empty()) return nullptr;
    const nlohmann::json& segment = reply[0][0];
    if (!segment.is_array() || segment.empty() || !segment[0].is_string()) return nullptr;
    return segment[0].get_ptr<const std::string*>();
}

} // namespace

std::string GoogleTranslate::serviceAddress() { return Address().Get(); }

void GoogleTranslate::SetServiceAddress(std::string address) { Address().Set(std::move(address)); }

bool GoogleTranslate::IsLanguageCode(std::string_view code) {
    // A primary tag of 2 or 3 letters, then optional subtags of 2 to 8
    // letters or digits ("zh-CN", "sr-Latn").
    size_t i = 0;
    while (i < code.size() && IsAlpha(code[i])) ++i;
    // "auto" has four letters, so the length check below would reject it.
    if (code == "auto") return true;
    if (i < 2 || i > 3) return false;
    while (i < code.size()) {
        if (code[i] != '-') return false;
        // Steps over the hyphen and marks the subtag's start. For "zh-CN", start is 3 and i ends
        // at 5, giving length 2; a trailing hyphen, as in "en-", gives length 0 and is refused.
        const size_t start = ++i;
        while (i < code.size() && IsAlnum(code[i])) ++i;
        if (i - start < 2 || i - start > 8) return false;
    }
    return true;
}

void GoogleTranslate::TranslateText(std::string sourceLanguage, std::string targetLanguage, std::string sourceText,
                                    Callback callback) {
    UIManager* host = Main::UI();
    if (!host) {
        Logg::LogError(Texts::kTranslateNoHost);
        if (callback) callback(false, "");
        return;
    }
    host->StartCoroutine(
        TranslateTextRoutine(std::move(sourceLanguage), std::move(targetLanguage), std::move(sourceText), std::move(callback)));
}

// Parameters are taken by value because the coroutine frame must own them across the yield;
// references could dangle by the time it resumes.
engine::Routine GoogleTranslate::TranslateTextRoutine(std::string sourceLanguage, std::string targetLanguage,
                                                      std::string sourceText, Callback callback) {
    if (!IsLanguageCode(sourceLanguage) || !IsLanguageCode(targetLanguage)) {
        Logg::LogError(Texts::kTranslateBadLanguage);
        if (callback) callback(false, "");
        co_return;
    }
    const std::string url = serviceAddress() + "/translate_a/single?client=gtx&sl=" + engine::EscapeURL(sourceLanguage) +
                            "&tl=" + engine::EscapeURL(targetLanguage) + "&dt=t&q=" + engine::EscapeURL(sourceText);
    auto request = engine::WebRequest::Get(url);
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;

    if (request->result() != engine::WebRequestResult::Success) {
        Logg::LogError(request->error());
        if (callback) callback(false, "");
        co_return;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is no array, so
    // FirstSegment returns null and the bad-reply branch handles it.
    const nlohmann::json reply = nlohmann::json::parse(request->text(), nullptr, false);
    const std::string* translation = FirstSegment(reply);
    if (!translation) {
        Logg::LogError(Texts::kTranslateBadReply);
        if (callback) callback(false, "");
        co_return;
    }
    if (callback) callback(true, *translation);
}

} // namespace Kivo
