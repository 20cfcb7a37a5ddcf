#include "game/devtools/GameCsvDownloader.h"

#include "engine/base/Console.h"
#include "engine/net/WebRequest.h"

namespace Game {

namespace {

// A download abandoned with its routine (the host deactivated or destroyed)
// ends its transfer instead of running on for nobody.
struct AbortUnlessDone {
    std::shared_ptr<engine::WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->isDone()) request->Abort();
    }
};

} // namespace

void GameCsvDownloader::DownloadCSV(std::string url, std::function<void(const std::string&)> callback) {
    StartCoroutine(Download(std::move(url), std::move(callback)));
}

engine::Routine GameCsvDownloader::Download(std::string url, std::function<void(const std::string&)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    const AbortUnlessDone guard{request};
    std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
    co_yield operation;
    if (request->result() == engine::WebRequestResult::Success) {
        if (callback) callback(request->text());
    } else {
        engine::Console::LogError("⚠️ Error downloading CSV: " + request->error());
    }
}

} // namespace Game
