#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/SongInfor.h"
#include "game/rhythm/SpawnNote.h"
#include "tests/game/GameTestSupport.h"

// What the dance tests stand on: the game scene started, the dance mode
// selected (its template and the HUD up, state Pause), a song of the test's
// own chart and a sound list holding it.
namespace GameTest {

// One bar of a lane: its index and its notes as (pos, len) in chart ticks.
struct ChartBar {
    int index = 0;
    std::vector<std::pair<float, float>> notes;
};
using ChartLane = std::vector<ChartBar>;

// A chart of three tracks from up to three lanes (missing lanes are empty).
inline std::string ChartJson(const std::vector<ChartLane>& lanes) {
    std::string json = R"({"tempo": 125, "tracks": [)";
    for (size_t k = 0; k < 3; ++k) {
        json += k ? ", " : "";
        json += R"({"bars": [)";
        const ChartLane empty;
        const ChartLane& lane = k < lanes.size() ? lanes[k] : empty;
        for (size_t b = 0; b < lane.size(); ++b) {
            json += (b ? ", " : "") + std::string(R"({"index": )") + std::to_string(lane[b].index) + R"(, "notes": [)";
            for (size_t n = 0; n < lane[b].notes.size(); ++n) {
                json += (n ? ", " : "") + std::string(R"({"pos": )") + std::to_string(lane[b].notes[n].first) +
                        R"(, "len": )" + std::to_string(lane[b].notes[n].second) + "}";
            }
            json += "]}";
        }
        json += "]}";
    }
    return json + "]}";
}

class DanceFixture : public GameSceneFixture {
protected:
    DanceFixture() {
        world.Step();  // the hubs start
        music = engine::AudioClip::Create("Music01", 120.0f);
        soundList = std::make_unique<Kivo::ListSoundSO>();
        soundList->SetListSoundInfos({Sound("Music01", music, Kivo::SoundType::MUSIC)});
        sound->Setup(soundList.get());
        hub = Game::GameManager::Instance();
        hub->SetGameMode(Game::GameMode::MusicDance);
        hub->SelectGame();
        dance = dynamic_cast<Game::MusicDance*>(hub->CurrentGame());
        spawner = dance ? dance->spawnNote.Get() : nullptr;
        container = spawner ? spawner->NoteContain.Get() : nullptr;
        song.SongName = "Test Song";
        song.SoundID = Game::SoundID::Music01;
        song.NoteToPerfect = 5;
        song.BaseReward = 100;
    }

    // Starts a run of the given chart (not yet tapped): the mode holds the song.
    void Begin(const std::vector<ChartLane>& lanes, int noteCount, bool playInHome = true) {
        chart = std::make_unique<engine::TextAsset>(ChartJson(lanes), "Test");
        song.JsonData = chart.get();
        song.NoteCount = noteCount;
        hub->InitGameMusicDance(nullptr, &song, playInHome);
    }

    // The music being played: its source's position in seconds; -1 for none.
    float MusicTime() const {
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.IsPlaying()) return playing.audioSource->time();
        return -1.0f;
    }

    Kivo::UIManager* ui() const { return Kivo::Main::UI(); }

    engine::AudioClip* music = nullptr;
    std::unique_ptr<Kivo::ListSoundSO> soundList;
    std::unique_ptr<engine::TextAsset> chart;
    Game::SongInfor song;
    Game::GameManager* hub = nullptr;
    Game::MusicDance* dance = nullptr;
    Game::SpawnNote* spawner = nullptr;
    Game::NoteContain* container = nullptr;
};

} // namespace GameTest
