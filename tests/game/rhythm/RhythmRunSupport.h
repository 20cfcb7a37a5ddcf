/*
 * Supplies the rhythm tests with chart text and a dance run set up on it. Chart turns lists of
 * note positions into JSON, and StartDance wraps such text in an asset, hangs it on the song and
 * has the hub select and initialise the mode. Fixture members own the asset and the song because
 * the run is given their addresses. The spawner accessors go through dance, so StartDance has to
 * come first.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/SongInfor.h"
#include "game/rhythm/SpawnNote.h"
#include "tests/game/GameTestSupport.h"

namespace GameTest {

// A chart text: lane 0 gets `bars` (each a list of note positions in ticks,
// bar i at index i), lanes 1 and 2 as many empty bars.
inline std::string Chart(const std::vector<std::vector<float>>& bars, float len = 100.0f) {
    auto track = [&](bool withNotes) {
        std::string text = R"({"bars": [)";
        for (size_t i = 0; i < bars.size(); ++i) {
            if (i > 0) text += ",";
            text += R"({"index": )" + std::to_string(i) + R"(, "notes": [)";
            if (withNotes) {
                for (size_t j = 0; j < bars[i].size(); ++j) {
                    if (j > 0) text += ",";
                    // to_string writes six decimals, so a position of 400 becomes 400.000000,
                    // which is still a valid JSON number.
                    text += R"({"pos": )" + std::to_string(bars[i][j]) + R"(, "len": )" + std::to_string(len) + "}";
                }
            }
            text += "]}";
        }
        return text + "]}";
    };
    return R"({"tempo": 125, "tracks": [)" + track(true) + "," + track(false) + "," + track(false) + "]}";
}

// The game scene, started, with a dance run set up on a song made in code.
class DanceRunFixture : public GameSceneFixture {
protected:
    DanceRunFixture() {
        world.Step();
        hub = Game::GameManager::Instance();
        song.SongId = 0;
        song.SongName = "My Song Two";
        song.SoundID = Game::SoundID::Music01;
        song.NoteToPerfect = 5;
        song.BaseReward = 100;
    }

    Game::MusicDance* StartDance(const std::string& chartJson, int noteCount, bool isPlayInHome = true) {
        // The assignment frees the chart of an earlier call, so JsonData has to be pointed at the
        // new one before the hub gets the song.
        chart = std::make_unique<engine::TextAsset>(chartJson, "TestChart");
        song.JsonData = chart.get();
        song.NoteCount = noteCount;
        hub->SelectGameMusicDance();
        hub->InitGameMusicDance(nullptr, &song, isPlayInHome);
        // The cast gives null when the hub's current game is of another type, so a test can assert
        // on the result before using the accessors below.
        dance = dynamic_cast<Game::MusicDance*>(hub->CurrentGame());
        return dance;
    }

    Game::SpawnNote& spawner() { return *dance->spawnNote; }
    engine::Transform* container() { return spawner().NoteContain->transform(); }
    size_t Spawned() { return spawner().listNotes->size(); }

    Game::GameManager* hub = nullptr;
    Game::SongInfor song;
    std::unique_ptr<engine::TextAsset> chart;
    Game::MusicDance* dance = nullptr;
};

} // namespace GameTest
