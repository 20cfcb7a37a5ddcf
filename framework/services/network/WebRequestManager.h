#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/kernel/GameFrameworkComponent.h"

namespace engine {
class WebRequest;
class WWWForm;
}

namespace Kivo {

// The web-request module: GET, form POST, JSON POST, PUT and DELETE with a
// set of default headers, each on its own host-less routine, the outcome
// reported on the main thread through two callbacks (either may be empty).
// Only a request that ended in success reaches onSuccess; a connection,
// protocol or data-processing error reaches onError with the client's error
// text. Requests run side by side with no queue and no retry.
//
// The default hooks log the method and the address without its query (which
// may carry tokens) and the reply's length; the whole reply only when
// `logResponseBodies` is set. Default headers are never logged.
class WebRequestManager : public GameFrameworkComponent {
    ENGINE_OBJECT(WebRequestManager, GameFrameworkComponent, "Kivo", 0)

public:
    using Callback = std::function<void(const std::string&)>;

    WebRequestManager() = default;
    WebRequestManager(const WebRequestManager& other) = default;

    void OnInit() override {}

    void Get(std::string url, Callback onSuccess = {}, Callback onError = {});
    void Post(std::string url, const engine::WWWForm& formData, Callback onSuccess = {}, Callback onError = {});
    void PostJson(std::string url, std::string jsonData, Callback onSuccess = {}, Callback onError = {});
    void Put(std::string url, std::string jsonData, Callback onSuccess = {}, Callback onError = {});
    void Delete(std::string url, Callback onSuccess = {}, Callback onError = {});

    // Adds the header, or replaces its value when the name is already there.
    void AddDefaultHeader(const std::string& key, const std::string& value);
    void RemoveDefaultHeader(const std::string& key);
    const std::vector<std::pair<std::string, std::string>>& defaultHeaders() const { return _defaultHeaders; }

    // A plain GET (no hooks, no default headers); the body reaches `callback`
    // only on success, otherwise "⚠️ Error downloading CSV: " + error is logged.
    void DownloadCSV(std::string url, Callback callback);

    // Sets every default header on the request, in the order they were added.
    void ApplyDefaultHeaders(engine::WebRequest& request) const;
    // The request routine: hooks, send, wait, outcome.
    engine::Routine HandleRequest(std::shared_ptr<engine::WebRequest> request, Callback onSuccess, Callback onError);

    // Debug setting: the success line carries the whole reply body.
    bool logResponseBodies = false;

protected:
    virtual void OnBeforeRequest(engine::WebRequest& request);
    virtual void OnAfterRequest(engine::WebRequest& request, bool isSuccess);

private:
    void Send(std::shared_ptr<engine::WebRequest> request, Callback onSuccess, Callback onError);
    static engine::Routine RequestRoutine(engine::Ref<WebRequestManager> manager,
                                          std::shared_ptr<engine::WebRequest> request, Callback onSuccess,
                                          Callback onError);
    static engine::Routine CsvRoutine(std::shared_ptr<engine::WebRequest> request, Callback callback);

    // Insertion order, one entry per name.
    std::vector<std::pair<std::string, std::string>> _defaultHeaders;
};

} // namespace Kivo
