/*
 * Builds HTTP requests, checks their headers and starts their transfers. The factories set method,
 * address and body; SendWebRequest() wraps the request in an operation and passes it to the HTTP
 * client. AttachTransfer() and Finish() bring the transfer's id and outcome back into the request,
 * and Abort() relies on both.
 */
#include "engine/net/WebRequest.h"

#include <cctype>

#include "engine/base/Console.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WWWForm.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool SafeHeaderText(std::string_view text) {
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
}

} // namespace

WebRequest::WebRequest(std::string method, std::string url) : _method(std::move(method)), _url(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>("HEAD", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return std::make_shared<WebRequest>("DELETE", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
    return Post(std::move(url), form.Encode(), WWWForm::kContentType);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
    auto request = std::make_shared<WebRequest>("POST", std::move(url));
    request->SetBody(std::move(body));
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    auto request = std::make_shared<WebRequest>("PUT", std::move(url));
    request->SetBody(std::move(body));
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (name.empty() || !SafeHeaderText(name) || !SafeHeaderText(value) || name.find(':') != std::string_view::npos) {
        Console::LogError("Refused a request header with a line break, NUL or colon in its name or value");
        return;
    }
    for (auto& [key, current] : _headers) {
        if (SameName(key, name)) {
            current = std::string(value);
            return;
        }
    }
    _headers.emplace_back(std::string(name), std::string(value));
}

// An absent header and one set to an empty value both return an empty string.
std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : _headers) {
        if (SameName(key, name)) return value;
    }
    return {};
}

std::shared_ptr<WebRequestOperation> WebRequest::SendWebRequest() {
    if (auto sent = _operation.lock()) return sent;
    // An id with no living operation means the request was already submitted, so the caller gets
    // an operation that is complete from the start.
    if (_transferId != 0) {
        auto done = std::make_shared<WebRequestOperation>(shared_from_this());
        done->Complete();
        return done;
    }
    // shared_from_this() throws std::bad_weak_ptr if no shared_ptr owns the request.
    auto operation = std::make_shared<WebRequestOperation>(shared_from_this());
    // Kept as a weak reference: the operation owns the request, and a strong link back would keep
    // both alive for good.
    _operation = operation;
    HttpClient::Submit(operation);
    return operation;
}

void WebRequest::Abort() {
    // Does nothing before an id is attached or after an outcome has been stored.
    if (_transferId != 0 && !isDone()) HttpClient::Abort(_transferId);
}

void WebRequest::AttachTransfer(std::uint64_t transferId) { _transferId = transferId; }

// Any result other than InProgress makes isDone() true, so the final outcome belongs in this one
// call.
void WebRequest::Finish(WebRequestResult result, long responseCode, std::string error, std::string body) {
    _result = result;
    _responseCode = responseCode;
    _error = std::move(error);
    _replyBody = std::move(body);
}

} // namespace engine
