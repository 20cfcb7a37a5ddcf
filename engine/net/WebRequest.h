#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class WWWForm;
class WebRequestOperation;

// How a request ended. A reply with a status of 400 or more is a protocol
// error; a transfer that never got a whole reply is a connection error; a
// reply that arrived but could not be stored (a download file that cannot be
// written) is a data-processing error.
enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,
    ProtocolError,
    DataProcessingError,
};

// One HTTP request and, once it is done, its reply. Built and read on the main
// thread; the transfer runs on the HTTP client's worker and its outcome is
// copied in during the frame's hand-off step, so a routine that yields the
// operation from SendWebRequest() resumes in the same frame.
//
// TLS peer and host verification are always on; nothing in a request can turn
// them off. Only http:// and https:// addresses are fetched.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    WebRequest(std::string method, std::string url);

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A HEAD request reads the status and headers only, never a body.
    static std::shared_ptr<WebRequest> Head(std::string url);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    // A form post: the fields URL-encoded, content type
    // "application/x-www-form-urlencoded".
    static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
    // A raw-body post; an empty content type leaves the header to the caller.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body);

    const std::string& method() const { return _method; }
    void SetMethod(std::string method) { _method = std::move(method); }
    const std::string& url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }

    // Headers go out in the order they were first set; setting a name that is
    // already there (letter case ignored) replaces its value in place. A name
    // or value carrying a line break or NUL is refused with a console error,
    // so data cannot add headers of its own.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return _headers; }

    // The upload body, sent as raw bytes.
    void SetBody(std::string bytes) { _body = std::move(bytes); }
    const std::string& body() const { return _body; }

    // Writes the reply body to this file instead of keeping it in memory. The
    // file is replaced only when the whole body has arrived.
    void SetDownloadFile(std::string path) { _downloadFile = std::move(path); }
    const std::string& downloadFile() const { return _downloadFile; }

    // Seconds the whole transfer may take; 0 uses the client's default
    // (HttpClient::defaultTimeout()).
    float timeout = 0.0f;
    // The most reply-body bytes accepted; a longer body (announced or
    // arriving) ends the transfer as a data-processing error. 0: no limit.
    std::int64_t maxResponseBytes = 0;

    // Hands the request to the client (a request made with std::make_shared).
    // A request is sent once: a later call returns the first operation, or a
    // completed one when that is gone.
    std::shared_ptr<WebRequestOperation> SendWebRequest();
    // Ends a transfer in flight; it completes as a connection error "Request aborted".
    void Abort();

    bool isDone() const { return _result != WebRequestResult::InProgress; }
    WebRequestResult result() const { return _result; }
    long responseCode() const { return _responseCode; }
    // Empty on success; otherwise "HTTP/1.1 404 Not Found", "Cannot resolve
    // destination host", "Request timeout" and the like.
    const std::string& error() const { return _error; }
    // The buffered reply body (empty for HEAD and file downloads).
    const std::string& text() const { return _replyBody; }
    std::span<const std::uint8_t> data() const {
        return {reinterpret_cast<const std::uint8_t*>(_replyBody.data()), _replyBody.size()};
    }

    // Client side: the transfer's id, then its outcome.
    void AttachTransfer(std::uint64_t transferId);
    void Finish(WebRequestResult result, long responseCode, std::string error, std::string body);

private:
    std::string _method;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    std::string _downloadFile;
    std::weak_ptr<WebRequestOperation> _operation;
    std::uint64_t _transferId = 0;

    WebRequestResult _result = WebRequestResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _replyBody;
};

// The completion a routine waits on: yield it, and read the request once it
// is done.
class WebRequestOperation : public AsyncOperation {
public:
    explicit WebRequestOperation(std::shared_ptr<WebRequest> request) : webRequest(std::move(request)) {}
    std::shared_ptr<WebRequest> webRequest;
};

} // namespace engine
