/*
 * Builds web requests and runs each on a routine of its own that ends in a callback. The verb
 * methods differ only in the request they build; all of them pass through Send, which adds the
 * default headers and starts the routine. That routine calls the hook before sending, waits, calls
 * the hook after, and then one callback at most. DownloadCSV goes around Send with a shorter
 * routine.
 */
#include "framework/services/network/WebRequestManager.h"

#include <algorithm>

#include "engine/net/UrlText.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/RoutineExtension.h"
#include "framework/services/network/NetworkTexts.h"

namespace Kivo {

namespace {

constexpr std::string_view kJsonContentType = "application/json";

// The text is sent as given, with no check that it is JSON. The content type is set before Send
// applies the default headers, so a default header of that name is set after it.
std::shared_ptr<engine::WebRequest> JsonRequest(std::string method, std::string url, std::string jsonData) {
    auto request = std::make_shared<engine::WebRequest>(std::move(method), std::move(url));
    request->SetBody(std::move(jsonData));
    request->SetRequestHeader("Content-Type", kJsonContentType);
    return request;
}

} // namespace

void WebRequestManager::Get(std::string url, Callback onSuccess, Callback onError) {
    Send(engine::WebRequest::Get(std::move(url)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::Post(std::string url, const engine::WWWForm& formData, Callback onSuccess, Callback onError) {
    Send(engine::WebRequest::Post(std::move(url), formData), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::PostJson(std::string url, std::string jsonData, Callback onSuccess, Callback onError) {
    Send(JsonRequest("POST", std::move(url), std::move(jsonData)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::Put(std::string url, std::string jsonData, Callback onSuccess, Callback onError) {
    Send(JsonRequest("PUT", std::move(url), std::move(jsonData)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::Delete(std::string url, Callback onSuccess, Callback onError) {
    Send(engine::WebRequest::Delete(std::move(url)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::AddDefaultHeader(const std::string& key, const std::string& value) {
    // Names are compared exactly, so "Accept" and "accept" are two entries. A replaced value keeps
    // its place in the order.
    const auto found = std::find_if(_defaultHeaders.begin(), _defaultHeaders.end(),
                                    [&](const auto& header) { return header.first == key; });
    if (found != _defaultHeaders.end()) {
        found->second = value;
    } else {
        _defaultHeaders.emplace_back(key, value);
    }
}

void WebRequestManager::RemoveDefaultHeader(const std::string& key) {
    // An unknown name changes nothing.
    std::erase_if(_defaultHeaders, [&](const auto& header) { return header.first == key; });
}

void WebRequestManager::ApplyDefaultHeaders(engine::WebRequest& request) const {
    for (const auto& [key, value] : _defaultHeaders) request.SetRequestHeader(key, value);
}

void WebRequestManager::Send(std::shared_ptr<engine::WebRequest> request, Callback onSuccess, Callback onError) {
    // The headers are read at this moment: one added later reaches only later requests.
    ApplyDefaultHeaders(*request);
    RoutineExtension::Run(HandleRequest(std::move(request), std::move(onSuccess), std::move(onError)));
}

// Adds no default headers; a caller that comes here directly has to call ApplyDefaultHeaders
// itself. The manager is passed as a Ref so that the routine can tell when it is gone.
engine::Routine WebRequestManager::HandleRequest(std::shared_ptr<engine::WebRequest> request, Callback onSuccess,
                                                 Callback onError) {
    return RequestRoutine(engine::Ref<WebRequestManager>(this), std::move(request), std::move(onSuccess),
                          std::move(onError));
}

engine::Routine WebRequestManager::RequestRoutine(engine::Ref<WebRequestManager> manager,
                                                  std::shared_ptr<engine::WebRequest> request, Callback onSuccess,
                                                  Callback onError) {
    // Runs before the send, so an override can still change the request, default headers included.
    if (WebRequestManager* alive = manager.Get()) alive->OnBeforeRequest(*request);
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;

    // The routine has no host: a module destroyed meanwhile skips its hooks,
    // but the caller still hears the outcome.
    const bool isSuccess = request->result() == engine::WebRequestResult::Success;
    // Asked for again, because the pointer from before the wait may be stale. The hook comes ahead
    // of the callbacks, so its log line precedes whatever they log.
    if (WebRequestManager* alive = manager.Get()) alive->OnAfterRequest(*request, isSuccess);
    // A failure without an onError callback shows up only in what the hook logs.
    if (isSuccess) {
        if (onSuccess) onSuccess(request->text());
    } else if (onError) {
        onError(request->error());
    }
}

void WebRequestManager::DownloadCSV(std::string url, Callback callback) {
    RoutineExtension::Run(CsvRoutine(engine::WebRequest::Get(std::move(url)), std::move(callback)));
}

// Takes no reference to the manager, so the download and its callback go on even when the module
// is destroyed meanwhile.
engine::Routine WebRequestManager::CsvRoutine(std::shared_ptr<engine::WebRequest> request, Callback callback) {
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;
    if (request->result() == engine::WebRequestResult::Success) {
        if (callback) callback(request->text());
    } else {
        Logg::LogError(std::string(Texts::kCsvErrorPrefix) + request->error());
    }
}

void WebRequestManager::OnBeforeRequest(engine::WebRequest& request) {
    // An override that does not call this one loses the line.
    Logg::Log(std::string(Texts::kWebSendingPrefix) + request.method() + " " + engine::UrlForLog(request.url()));
}

void WebRequestManager::OnAfterRequest(engine::WebRequest& request, bool isSuccess) {
    if (!isSuccess) {
        Logg::LogError(std::string(Texts::kWebFailedPrefix) + request.error());
        return;
    }
    // The length counts bytes, not characters: a body of 1500 bytes is logged as "1500 bytes".
    const std::string body = logResponseBodies
                                 ? request.text()
                                 : engine::Format(Texts::kWebBodyLengthFormat, static_cast<int>(request.text().size()));
    Logg::Log(std::string(Texts::kWebSuccessPrefix) + body);
}

} // namespace Kivo
