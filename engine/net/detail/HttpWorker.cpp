/*
 * Runs HTTP transfers on one background thread through a libcurl multi handle. Submit() and
 * Abort() put work in the inbox and wake the thread; Run() takes the inbox, sets up each easy
 * handle with Prepare(), drives them all together and turns each finished one into an outcome with
 * Conclude(). Post() places outcomes in the outbox, which TakeFinished() empties. Inbox and outbox
 * have a mutex each, while the running transfers are local to Run() and need none. An easy handle
 * has to leave the multi handle before its Transfer is destroyed.
 */
#include "engine/net/detail/HttpWorker.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "engine/text/Format.h"

namespace engine::detail {

namespace {

// libcurl's global set-up must run before any thread exists: a namespace-scope
// static does it while the program starts.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
const CurlGlobal kCurlGlobal;

constexpr std::string_view kAborted = "Request aborted";
constexpr std::string_view kBodyTooLarge = "Reply body exceeds the size limit";

// One transfer on the worker: the easy handle and everything it points into.
struct Transfer {
    // Lives as long as the easy handle, since libcurl reads the upload body straight from
    // spec.body without copying it.
    HttpTransferSpec spec;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;             // the buffered reply
    std::FILE* file = nullptr;    // a download in progress
    std::string partPath;         // where the download is written until complete
    std::string statusVersion;    // from the last status line ("1.1")
    std::string statusReason;     // its reason phrase
    bool writeFailed = false;
    bool bodyTooLarge = false;
    std::int64_t bodyBytes = 0;   // reply bytes received so far

    // A partPath that is still set marks an unfinished download, so its file is deleted. The file
    // is closed first because some systems refuse to remove an open one.
    ~Transfer() {
        if (file) std::fclose(file);
        if (!partPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partPath, ignored);
        }
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body over the cap ends the transfer before it costs more memory or disk.
    const std::int64_t limit = transfer->spec.maxBodyBytes;
    // Counted before anything is stored, so the kept bytes stay within the cap. With a limit of
    // 100, chunks of 60 and 40 pass, and one further byte ends the transfer.
    transfer->bodyBytes += static_cast<std::int64_t>(bytes);
    if (limit > 0 && transfer->bodyBytes > limit) {
        transfer->bodyTooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    if (transfer->file) {
        if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
            // Both refusals reach Conclude() as the same curl code; the flags tell them apart.
            transfer->writeFailed = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        return bytes;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl calls this once per header line. It picks the version and reason phrase out of status
// lines and returns the full byte count each time, since any other value would fail the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line (a redirect or an interim reply came first).
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        line.remove_prefix(5);
        // "HTTP/1.1 404 Not Found" is now "1.1 404 Not Found": the version is "1.1", the rest "404
        // Not Found", and the reason is what follows the next space.
        const size_t space = line.find(' ');
        transfer->statusVersion = std::string(line.substr(0, space));
        // Cleared so that a final status line without a reason phrase does not inherit the one
        // from an earlier reply.
        transfer->statusReason.clear();
        if (space != std::string_view::npos) {
            std::string_view rest = line.substr(space + 1);
            const size_t reason = rest.find(' ');
            if (reason != std::string_view::npos) transfer->statusReason = std::string(rest.substr(reason + 1));
        }
    }
    return bytes;
}

// Compares names without regard to letter case, as HTTP header names require.
bool HasHeader(const HttpTransferSpec& spec, std::string_view name) {
    for (const auto& [key, value] : spec.headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return true;
    }
    return false;
}

std::string ConnectionErrorText(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
    case CURLE_URL_MALFORMAT: return "Malformed URL";
    case CURLE_GOT_NOTHING: return "Received no data in response";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR: return "Failed to receive data";
    case CURLE_SEND_ERROR: return "Failed to transmit data";
    case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return "Unable to complete SSL connection";
    // Codes without a text of their own use libcurl's description, including a write error that
    // set neither flag in Transfer.
    default: return std::string("Unknown Error: ") + curl_easy_strerror(code);
    }
}

// Builds the easy handle. A false return leaves an outcome to post at once.
bool Prepare(Transfer& transfer, HttpTransferOutcome& failure) {
    const HttpTransferSpec& spec = transfer.spec;
    if (!spec.downloadFile.empty()) {
        // Written beside the target under another name, so an existing file at the target path
        // stays untouched until Conclude() renames the finished download over it.
        transfer.partPath = spec.downloadFile + ".part";
        transfer.file = std::fopen(transfer.partPath.c_str(), "wb");
        if (!transfer.file) {
            // Nothing was opened, so the destructor must not delete whatever may already be at
            // that path.
            transfer.partPath.clear();
            failure = {spec.id, WebRequestResult::DataProcessingError, 0, "Cannot create the download file", {}};
            return false;
        }
    }
    CURL* easy = curl_easy_init();
    transfer.easy = easy;
    // Lets Run() get from a finished easy handle back to its Transfer. This pointer and the
    // callback pointers below need the Transfer to stay at one address, which is why it is held by
    // unique_ptr.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
    // do not suit a threaded program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are restricted separately, so a reply cannot lead the transfer to another
    // scheme such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host name; checking the peer alone would
    // accept a valid certificate issued for another host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Covers the whole transfer, from name lookup to the last byte. With 0 the option stays unset
    // and libcurl applies no overall limit.
    if (spec.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, spec.timeoutMs);
    // Refuses at once a reply whose announced length is over the cap.
    if (spec.maxBodyBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

    // POST and PUT count as sending a body even when it is empty; other methods need a non-empty
    // one. HEAD is excluded below, so a body set on it is not sent.
    const bool sendsBody = !spec.body.empty() || spec.method == "POST" || spec.method == "PUT";
    if (spec.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (spec.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else if (spec.method != "GET") {
        // Replaces only the method word in the request line; for PUT, the post fields below supply
        // the body.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
    }
    if (sendsBody && spec.method != "HEAD") {
        // The explicit size lets the body contain NUL bytes; otherwise libcurl would measure it
        // with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data());
        // libcurl would label any body a form post; an unlabelled body is bytes.
        if (!HasHeader(spec, "Content-Type"))
            transfer.headers = curl_slist_append(transfer.headers, "Content-Type: application/octet-stream");
        // A name with nothing after the colon removes libcurl's own header. Otherwise a larger
        // upload could pause for a "100 Continue" that some servers never send.
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    }
    for (const auto& [name, value] : spec.headers) {
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl_slist_append copies the text, so the local line may go out of scope.
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    // libcurl keeps the pointer and does not copy the list, so Transfer owns the list and frees it
    // when the transfer is over.
    if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return true;
}

// Tests the most specific causes first: size cap, failed write, other curl errors, HTTP status,
// then storing the file. Called while the easy handle is still alive, because the status is read
// from it.
HttpTransferOutcome Conclude(Transfer& transfer, CURLcode code) {
    HttpTransferOutcome outcome;
    outcome.id = transfer.spec.id;
    long status = 0;
    // Stays 0 when no status line arrived. A transfer that broke off mid-body reports a connection
    // error together with the status it had received.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    outcome.responseCode = status;
    if ((code == CURLE_WRITE_ERROR && transfer.bodyTooLarge) || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.result = WebRequestResult::DataProcessingError;
        outcome.error = std::string(kBodyTooLarge);
        return outcome;
    }
    if (code == CURLE_WRITE_ERROR && transfer.writeFailed) {
        outcome.result = WebRequestResult::DataProcessingError;
        outcome.error = "Cannot write the download file";
        return outcome;
    }
    if (code != CURLE_OK) {
        outcome.result = WebRequestResult::ConnectionError;
        outcome.error = ConnectionErrorText(code);
        return outcome;
    }
    // libcurl reports CURLE_OK for a 404 too, so the status needs its own test. In memory mode the
    // error page is kept as the body; for a download the body is empty and the destructor deletes
    // the partial file.
    if (status >= 400) {
        outcome.result = WebRequestResult::ProtocolError;
        outcome.error = StatusErrorText(transfer.statusVersion, status, transfer.statusReason);
        outcome.body = std::move(transfer.body);
        return outcome;
    }
    if (transfer.file) {
        // Buffered data may reach the disk only at fclose, so a full disk can first show up here.
        // The rename has to wait for that check.
        const bool closed = std::fclose(transfer.file) == 0;
        // Cleared even when closing failed, since the destructor would otherwise close the same
        // file twice.
        transfer.file = nullptr;
        std::error_code error;
        if (closed) std::filesystem::rename(transfer.partPath, transfer.spec.downloadFile, error);
        if (!closed || error) {
            outcome.result = WebRequestResult::DataProcessingError;
            outcome.error = "Cannot write the download file";
            return outcome;
        }
        // The file now has its final name, so nothing is left for the destructor to remove. After
        // a failed close or rename the path stays set and the partial file is deleted.
        transfer.partPath.clear();
    }
    outcome.result = WebRequestResult::Success;
    outcome.body = std::move(transfer.body);
    return outcome;
}

std::string_view StandardReason(long status) {
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

} // namespace

std::string StatusErrorText(std::string_view version, long status, std::string_view reason) {
    std::string text = "HTTP/";
    text += version.empty() ? std::string_view("1.1") : version;
    text += ' ';
    text += ToText(static_cast<int>(status));
    text += ' ';
    // Version "2", status 404 and no reason give "HTTP/2 404 Not Found"; a status missing from the
    // list, such as 418, ends in "Unknown".
    text += reason.empty() ? StandardReason(status) : reason;
    return text;
}

HttpWorker& HttpWorker::Instance() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::~HttpWorker() {
    // Without a started thread there is no multi handle to wake or clean up.
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_inboxMutex);
        _stop = true;
    }
    Wake();
    _thread.join();
    // Comes after the join because Run() uses the handle until it returns, and by then it has
    // detached and freed its easy handles.
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpWorker::EnsureStarted() {
    // Keeps two simultaneous first submissions from starting two threads.
    std::lock_guard lock(_startMutex);
    if (_thread.joinable()) return;
    // Created before the thread, because Run() reads _multi as its first step.
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
}

// curl_multi_wakeup may be called from any thread while another uses the handle. A wake sent
// before the worker begins to poll makes that poll return at once, so it is not lost.
void HttpWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(_multi)); }

void HttpWorker::Submit(HttpTransferSpec spec) {
    EnsureStarted();
    {
        std::lock_guard lock(_inboxMutex);
        // Queued before the wake, so the worker finds the request when it looks.
        _incoming.push_back(std::move(spec));
    }
    Wake();
}

void HttpWorker::Abort(std::uint64_t id) {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_inboxMutex);
        _aborts.push_back(id);
    }
    Wake();
}

void HttpWorker::AbortAll() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_inboxMutex);
        _abortAll = true;
        // Requests still in the inbox are discarded here; running transfers wait for the worker to
        // read the flag.
        _incoming.clear();
        _aborts.clear();
    }
    Wake();
    std::lock_guard lock(_outboxMutex);
    _finished.clear();
    _hasFinished.store(false, std::memory_order_release);
}

void HttpWorker::TakeFinished(std::vector<HttpTransferOutcome>& out) {
    out.clear();
    std::lock_guard lock(_outboxMutex);
    out.swap(_finished);
    // Cleared under the same lock as the swap. Outside it, an outcome posted in between could stay
    // in the queue with the flag down.
    _hasFinished.store(false, std::memory_order_release);
}

void HttpWorker::Post(HttpTransferOutcome outcome) {
    std::lock_guard lock(_outboxMutex);
    _finished.push_back(std::move(outcome));
    // The release store pairs with the acquire load in HasFinished(), which reads the flag without
    // the lock.
    _hasFinished.store(true, std::memory_order_release);
}

void HttpWorker::Run() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    // Detaches the easy handle before erasing, because the Transfer destructor frees that handle.
    // Returns false for an id that is not running.
    const auto drop = [&](std::uint64_t id) {
        const auto found = transfers.find(id);
        if (found == transfers.end()) return false;
        curl_multi_remove_handle(multi, found->second->easy);
        transfers.erase(found);
        return true;
    };

    std::vector<HttpTransferSpec> incoming;
    std::vector<std::uint64_t> aborts;
    for (;;) {
        bool abortAll = false;
        {
            // The lock covers only swaps and flag reads, so callers do not wait for network work.
            // Both local vectors are emptied on each pass, so the swap hands empty ones back.
            std::lock_guard lock(_inboxMutex);
            if (_stop) break;
            incoming.swap(_incoming);
            aborts.swap(_aborts);
            abortAll = std::exchange(_abortAll, false);
        }
        // Handled before the additions, so requests submitted after AbortAll() still start.
        if (abortAll) {
            for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
            transfers.clear();
        }
        for (HttpTransferSpec& spec : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->spec = std::move(spec);
            HttpTransferOutcome failure;
            if (!Prepare(*transfer, failure)) {
                // A failed set-up gets its outcome here and never enters the map, so an abort for
                // the same id adds no second one.
                Post(std::move(failure));
                continue;
            }
            curl_multi_add_handle(multi, transfer->easy);
            const std::uint64_t id = transfer->spec.id;
            transfers.emplace(id, std::move(transfer));
        }
        incoming.clear();
        // After the additions, so an abort sent right behind its request finds it.
        for (const std::uint64_t id : aborts) {
            // An id that has already finished is not found, and the outcome posted earlier stands.
            if (drop(id)) Post({id, WebRequestResult::ConnectionError, 0, std::string(kAborted), {}});
        }
        aborts.clear();

        int running = 0;
        // Does whatever work is ready on all transfers and returns without waiting; the waiting is
        // left to the poll below.
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* transfer = reinterpret_cast<Transfer*>(owner);
            // Copied out now because the message does not outlive the removal of its handle from
            // the multi handle.
            const CURLcode code = message->data.result;
            Post(Conclude(*transfer, code));
            // Destroys the Transfer, so the outcome has to be built first.
            drop(transfer->spec.id);
        }
        // Sleeps until a socket is ready, a wake arrives or at most 1000 ms pass, then the loop
        // reads the inbox again.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // On shutdown, running transfers end without an outcome. They are detached here, before the
    // map destroys them.
    for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
}

} // namespace engine::detail
