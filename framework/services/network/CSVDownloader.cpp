/*
 * Sends one GET from the component's own routine and, once it has ended, passes on the body or
 * logs the error.
 */
#include "framework/services/network/CSVDownloader.h"

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/services/network/NetworkTexts.h"

namespace Kivo {

void CSVDownloader::DownloadCSV(std::string url, std::function<void(const std::string&)> callback) {
    StartCoroutine(DownloadRoutine(engine::WebRequest::Get(std::move(url)), std::move(callback)));
}

// The request is held by value, which keeps it alive across the wait.
engine::Routine CSVDownloader::DownloadRoutine(std::shared_ptr<engine::WebRequest> request,
                                               std::function<void(const std::string&)> callback) {
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;
    if (request->result() == engine::WebRequestResult::Success) {
        if (callback) callback(request->text());
    } else {
        engine::Console::LogError(std::string(Texts::kCsvErrorPrefix) + request->error());
    }
    // Takes the whole scene object, other components on it included; the callback has already run.
    Destroy(gameObject());
}

} // namespace Kivo
