/*
 * Builds and sends the analytics events that close a run. A mini-game is described by its mode,
 * song, level and duration, a makeover by its level, base and duration. LogEnd sends just the end
 * event with a given status, while LogResult follows it with a separate win or lose event. The
 * values are read from the live game state at the moment of the call, so logging has to happen
 * before the mode or the selected song changes.
 */
#include "game/screens/RunTracking.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SongInfor.h"
#include "sdk/services/AnalyticsManager.h"

namespace Game {

namespace {

using Params = TrackingData::Params;

constexpr const char* kNoSongForId = "No song in the catalogue has the selected id ";

Ovix::ParamDictionary MiniGameParams() {
    // Read once, so that the name and the play count in the same event belong to the same mode.
    const GameMode mode = GameManager::Instance()->GameMode;
    return {{std::string(Params::Name), engine::Enum<GameMode>::ToString(mode)},
            {std::string(Params::MusicName), RunTracking::MusicName()},
            {std::string(Params::LevelId), TrackingData::FormatLevel(GameData::CountPlay(mode))},
            {std::string(Params::Duration), std::to_string(TrackingData::TimePlay())}};
}

// Counts plays of MakeOver whatever mode is current, because makeover events are numbered by that
// mode alone.
std::string MakeOverLevel() { return TrackingData::FormatLevel(GameData::CountPlay(GameMode::MakeOver)); }

Ovix::ParamDictionary LevelEndParams(std::string_view status) {
    return {{std::string(Params::LevelId), MakeOverLevel()},
            {std::string(Params::Base), std::to_string(GameData::BaseSelected())},
            {std::string(Params::Status), std::string(status)},
            {std::string(Params::Duration), std::to_string(TrackingData::TimePlay())}};
}

// Carries no status, since the win or lose event already tells the outcome by its name.
Ovix::ParamDictionary LevelResultParams() {
    return {{std::string(Params::LevelId), MakeOverLevel()},
            {std::string(Params::Base), std::to_string(GameData::BaseSelected())},
            {std::string(Params::Duration), std::to_string(TrackingData::TimePlay())}};
}

// Takes its own copy of the parameters: the status added here must not show up in the dictionary
// LogResult uses again for the win or lose event.
void LogMiniEnd(Ovix::ParamDictionary params, std::string_view status) {
    params.emplace_back(std::string(Params::Status), std::string(status));
    Ovix::AnalyticsManager::LogEvent(TrackingData::MiniGame::mini_end, params);
}

} // namespace

std::string RunTracking::MusicName() {
    DataManager* data = DataManager::Instance();
    const SO_SongData* catalogue = data ? data->SongData.Get() : nullptr;
    const int id = GameData::MusicSelected();
    const SongInfor* song = catalogue ? catalogue->GetSongWithId(id) : nullptr;
    // A missing data manager, a missing catalogue and an unknown id all end here. The error is
    // logged and the name comes back empty, so the event is still sent.
    if (!song) {
        engine::Console::LogError(kNoSongForId + std::to_string(id));
        return {};
    }
    return song->MusicName();
}

void RunTracking::LogEnd(bool isMiniGame, std::string_view status) {
    if (isMiniGame) {
        LogMiniEnd(MiniGameParams(), status);
    } else {
        Ovix::AnalyticsManager::LogEvent(TrackingData::GamePlay::level_end, LevelEndParams(status));
    }
}

void RunTracking::LogResult(bool isMiniGame, bool isWin) {
    // A lost mini-game, for example, sends mini_end with the Lose status and then mini_lose; a
    // lost makeover sends level_end and then level_lose.
    const std::string_view status = isWin ? TrackingData::GameStatus::Win : TrackingData::GameStatus::Lose;
    if (isMiniGame) {
        // One look-up of the song for both events.
        const Ovix::ParamDictionary params = MiniGameParams();
        LogMiniEnd(params, status);
        const std::string_view event = isWin ? TrackingData::MiniGame::mini_win : TrackingData::MiniGame::mini_lose;
        Ovix::AnalyticsManager::LogEvent(event, params);
    } else {
        LogEnd(false, status);
        const std::string_view event = isWin ? TrackingData::GamePlay::level_win : TrackingData::GamePlay::level_lose;
        Ovix::AnalyticsManager::LogEvent(event, LevelResultParams());
    }
}

} // namespace Game
