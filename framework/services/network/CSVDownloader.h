#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

namespace Kivo {

// Downloads one CSV text on a routine hosted by itself, then destroys its own
// scene object whatever the outcome: one downloader serves one download. A
// failure goes straight to the engine console as "⚠️ Error downloading CSV: "
// + the error, and the callback is not called.
class CSVDownloader : public engine::Behaviour {
    ENGINE_OBJECT(CSVDownloader, engine::Behaviour, "Kivo", 0)

public:
    CSVDownloader() = default;

    void DownloadCSV(std::string url, std::function<void(const std::string&)> callback);

private:
    engine::Routine DownloadRoutine(std::shared_ptr<engine::WebRequest> request,
                                    std::function<void(const std::string&)> callback);
};

} // namespace Kivo
