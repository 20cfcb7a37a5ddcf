// The game's own frames, next to the dense frame of engine objects: the real
// game, started from its first scene through the splash, then
//   dance       the dance mode with its HUD on the densest chart of the song
//               catalogue (most notes per grid step), mid-song with notes on
//               screen, the dancer led under each note so every note is caught
//               and the run goes on as a good player's would
//   collection  the collection screen with 100 saved characters, each card a
//               dancing UISkeleton
//
// Each reports the same figures as the dense frame, with its allocations per
// frame: simulate (`Player::Step` with no renderer attached, target 1 ms),
// render (the CPU side of the render step, target 0.5 ms), finished (the render
// step waiting for the finished image, at 540 x 960 and 1080 x 1920) and whole
// (`Player::Step` with the renderer and the audio output attached, target 0
// allocations). Every run plays the same 600 frames (10 s of the song), so the
// repetitions measure the same stretch of play. Placing the dancer's pointer
// (a walk over the run's notes) counts in the frame, as input would.

#include <benchmark/benchmark.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/FrameTimings.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavFileAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/makeover/CollectionUI.h"
#include "game/rhythm/DataSong.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SpawnNote.h"
#include "game/splash/SplashManager.h"
#include "sdk/services/AnalyticsManager.h"

namespace {

using engine::Vector2;

constexpr int kFrames = 600;
constexpr int kCards = 100;

enum class GameScreen { Dance, Collection };

// A mouse whose left button is held where the bench puts it: the dancer's
// pointer, without the scripted driver's queue of steps (which allocates).
class HeldMouse final : public engine::InputBackend {
public:
    void Hold(Vector2 position) { _position = position; }
    void Poll(engine::InputFrame& frame) override {
        frame.hasMouse = true;
        frame.mousePosition = _position;
        frame.mouseButtons[0] = true;
    }

private:
    Vector2 _position;
};

// Plays from the first scene until the splash has handed over to the game
// scene with analytics up (at most 40 s of frames), the stand-ins answering
// at once.
bool StartTheGame(engine::testing::World& world) {
    std::ofstream(world.dataPath() + "/mediation.json") << R"({"latencySeconds": 0, "startSeconds": 0})";
    engine::SceneManager::LoadFirstScene();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (Ovix::AnalyticsManager::IsInitialized() == true && !engine::Object::FindObjectOfType<Game::SplashManager>())
            break;
        world.Step();
    }
    world.Step(3);
    return Game::GameManager::Instance() != nullptr;
}

// The song whose chart has the most notes per grid step of the run.
const Game::SongInfor* DensestSong() {
    const Game::DataManager* data = Game::DataManager::Instance();
    const Game::SO_SongData* catalogue = data ? data->SongData.Get() : nullptr;
    if (!catalogue) return nullptr;
    const Game::SongInfor* densest = nullptr;
    double best = -1.0;
    for (const Game::SongInfor& song : catalogue->ListSong) {
        if (!song.JsonData || song.NoteCount <= 0) continue;
        std::size_t notes = 0;
        for (const Game::track& lane : Game::DataSong::Parse(song.JsonData->text(), song.SongName).tracks)
            for (const Game::bar& bar : lane.bars) notes += bar.notes.size();
        const double density = static_cast<double>(notes) / song.NoteCount;
        if (density > best) {
            best = density;
            densest = &song;
        }
    }
    return densest;
}

// One of the rig's real skins per part, varied from card to card.
std::vector<std::string> CharacterSkins(int i) {
    static const char* const heads[] = {"head_cat_1", "head_cat_2", "head_cat_3", "head_dog_1", "head_fox_1"};
    const std::string n = std::to_string(i % 6 + 1);
    return {"body_" + n, heads[i % 5], "arm_" + n, "leg_" + n, "hat_" + std::to_string(i % 4 + 1),
            "wing_" + std::to_string(i % 4 + 1)};
}

class GameFrameFixture {
public:
    GameFrameFixture(benchmark::State& state, GameScreen screen, bool attach) {
        const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
        engine::Screen::SetResolution(width, height);
        engine::AudioOutput::Set(std::make_shared<engine::WavFileAudioOutput>(_world.tempPath() + "/game.wav"));
        if (!StartTheGame(_world)) {
            state.SkipWithError("the game did not start");
            return;
        }
        const bool shown = screen == GameScreen::Dance ? StartDance() : OpenCollection();
        if (!shown) {
            state.SkipWithError(screen == GameScreen::Dance ? "no dance run" : "no collection screen");
            return;
        }
        if (attach && !(_surface = bench::AttachHeadless(state, width, height))) return;
        Step(30);  // uploads, buffers and pools settle
        _ready = true;
    }

    bool ready() const { return _ready; }
    const std::shared_ptr<engine::RenderSurface>& surface() const { return _surface; }

    // One frame, the dancer's pointer placed first as a player's finger would be.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (_dance) LeadTheDancer();
            _world.Step();
        }
    }

    // What shows the frame is the one asked for: the notes on screen and the
    // hearts left (a caught note costs none) or the cards.
    void Report(benchmark::State& state) const {
        if (_dance) {
            state.counters["notes"] = static_cast<double>(LiveNotes());
            state.counters["hearts"] = _dance->currentHeart;
        } else if (Game::CollectionUI* collection = Game::CollectionUI::Find()) {
            state.counters["cards"] = static_cast<double>(collection->_listItem.size());
        }
    }

private:
    bool StartDance() {
        const Game::SongInfor* song = DensestSong();
        Game::GameManager* hub = Game::GameManager::Instance();
        if (!song) return false;
        hub->SelectGameMusicDance();
        hub->InitGameMusicDance(nullptr, song, true);
        _dance = dynamic_cast<Game::MusicDance*>(hub->CurrentGame());
        if (!_dance || !_dance->spawnNote) return false;
        engine::Input::SetBackend(_mouse);  // held from the first frame: the tap that starts the run
        // A third of the song in, where the chart is in full flow.
        const float songSeconds = static_cast<float>(song->NoteCount) * Game::SpawnNote::kTimePerNote;
        const int into = static_cast<int>(songSeconds / 3.0f * 60.0f);
        Step(into);
        // The settling and the bench's frames stay inside the song.
        const bool songLeft = static_cast<float>(into + 30 + kFrames) < songSeconds * 60.0f;
        return songLeft && hub->GameState == Game::GameState::Play && LiveNotes() > 0;
    }

    bool OpenCollection() {
        for (int i = 0; i < kCards; ++i) {
            Game::GameData::SaveSkin(CharacterSkins(i));
            Game::GameData::AddSkinCount();
        }
        Kivo::UIManager* ui = Kivo::Main::UI();
        Game::CollectionUI* collection = ui ? ui->Open<Game::CollectionUI>() : nullptr;
        _world.Step();
        return collection && collection->_listItem.size() == static_cast<std::size_t>(kCards);
    }

    int LiveNotes() const {
        int live = 0;
        for (const engine::Ref<Game::BaseNote>& note : *_dance->spawnNote->listNotes)
            if (note && note->gameObject()->activeInHierarchy()) ++live;
        return live;
    }

    // Holds the pointer under the lowest note not yet caught.
    void LeadTheDancer() {
        const engine::Camera* camera = engine::Camera::main();
        const Game::BaseNote* lowest = nullptr;
        float lowestY = std::numeric_limits<float>::max();
        for (const engine::Ref<Game::BaseNote>& ref : *_dance->spawnNote->listNotes) {
            const Game::BaseNote* note = ref.Get();
            if (!note || note->IsCollision || !note->gameObject()->activeInHierarchy()) continue;
            const float y = note->transform()->position().y;
            if (y < lowestY) {
                lowestY = y;
                lowest = note;
            }
        }
        float x = static_cast<float>(engine::Screen::width()) * 0.5f;
        if (lowest && camera) x = camera->WorldToScreenPoint(lowest->transform()->position()).x;
        _mouse->Hold(Vector2(x, static_cast<float>(engine::Screen::height()) * 0.3f));
    }

    engine::testing::World _world;
    std::shared_ptr<HeldMouse> _mouse = std::make_shared<HeldMouse>();
    std::shared_ptr<engine::RenderSurface> _surface;
    Game::MusicDance* _dance = nullptr;
    bool _ready = false;
};

void BM_GameSimulate(benchmark::State& state, GameScreen screen) {
    GameFrameFixture fixture(state, screen, false);
    if (!fixture.ready()) return;
    bench::TimeFrames(state, fixture);
    fixture.Report(state);
}

void GameRenderBench(benchmark::State& state, GameScreen screen, bool finish) {
    GameFrameFixture fixture(state, screen, true);
    if (!fixture.ready()) return;
    bench::TimeRenderStep(state, fixture, finish);
    state.counters["drawCalls"] = engine::SceneRenderer::lastDrawCalls();
    fixture.Report(state);
}

void BM_GameRenderCpuSide(benchmark::State& state, GameScreen screen) { GameRenderBench(state, screen, false); }
void BM_GameRenderFinishedFrame(benchmark::State& state, GameScreen screen) { GameRenderBench(state, screen, true); }

// Everything a steady frame of the game does with a renderer attached.
void BM_GameWholeFrame(benchmark::State& state, GameScreen screen) {
    GameFrameFixture fixture(state, screen, true);
    if (!fixture.ready()) return;
    bench::TimeFrames(state, fixture);
    state.counters["drawCalls"] = engine::SceneRenderer::lastDrawCalls();
    fixture.Report(state);
}

BENCHMARK_CAPTURE(BM_GameSimulate, dance, GameScreen::Dance)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameRenderCpuSide, dance, GameScreen::Dance)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameRenderFinishedFrame, dance, GameScreen::Dance)
    ->Args({540, 960})->Args({1080, 1920})->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameWholeFrame, dance, GameScreen::Dance)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_GameSimulate, collection, GameScreen::Collection)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameRenderCpuSide, collection, GameScreen::Collection)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameRenderFinishedFrame, collection, GameScreen::Collection)
    ->Args({540, 960})->Args({1080, 1920})->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameWholeFrame, collection, GameScreen::Collection)->Args({540, 960})->Iterations(kFrames)->Unit(benchmark::kMillisecond);

} // namespace
