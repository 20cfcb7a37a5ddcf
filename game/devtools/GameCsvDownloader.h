#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Game {

// Fetches a CSV text over HTTP (http and https only, TLS verified) and hands
// the body to a callback as text; it is never run. Deactivating or destroying
// the downloader's object abandons a download in progress.
class GameCsvDownloader : public engine::Behaviour {
    ENGINE_OBJECT(GameCsvDownloader, engine::Behaviour, "Game", 0)

public:
    GameCsvDownloader() = default;
    GameCsvDownloader(const GameCsvDownloader& other) = default;

    void DownloadCSV(std::string url, std::function<void(const std::string&)> callback);

private:
    engine::Routine Download(std::string url, std::function<void(const std::string&)> callback);
};

} // namespace Game
