// The game at the desktop as the player sets it up: SDL's dummy window with
// the player's input over it (keys 1, 2 and 3 as the piano's fingers), events
// pushed into SDL's queue, and the frame loop paced on a fake wall clock.
// The dummy driver has no OpenGL: nothing is drawn, which neither input nor
// pacing needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/DesktopKeys.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/FakeFrameClock.h"
#include "game/core/GameManager.h"
#include "game/rhythm/BaseNote.h"
#include "game/rhythm/KeyBoard.h"
#include "game/rhythm/Piano.h"
#include "game/rhythm/SongInfor.h"
#include "game/rhythm/SpawnNote.h"
#include "game/scenes/GameScene.h"
#include "game/splash/SplashManager.h"
#include "tests/engine/desktop/DesktopTestSupport.h"

namespace desktopgametest {

class DesktopGameTest : public desktoptest::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        player::InstallWindowInput(window);
        // No hand closes a test ad here.
        engine::outside::MediationStandIn::SetClosesByItselfByDefault(true);
    }
};

// --- the piano's keys ---

// Three lanes with no notes of their own: the test places the notes.
constexpr const char* kEmptyChart =
    R"({"tempo": 125, "tracks": [{"bars": [{"index": 0, "notes": []}]}, {"bars": [{"index": 0, "notes": []}]},)"
    R"( {"bars": [{"index": 0, "notes": []}]}]})";

class DesktopPianoTest : public DesktopGameTest {
protected:
    void SetUp() override {
        DesktopGameTest::SetUp();
        engine::SceneManager::LoadScene(Game::kGameSceneIndex);
        world.Step(2);
        Game::GameManager* hub = Game::GameManager::Instance();
        ASSERT_NE(hub, nullptr);
        chart = std::make_unique<engine::TextAsset>(kEmptyChart, "EmptyChart");
        song.SongName = "Test Song";
        song.SoundID = Game::SoundID::Music01;
        song.JsonData = chart.get();
        song.NoteCount = 100;
        hub->SelectGamePiano();
        hub->InitGamePiano(nullptr, &song, true);
        piano = dynamic_cast<Game::Piano*>(hub->CurrentGame());
        ASSERT_NE(piano, nullptr);
        world.Step();
    }

    Game::KeyBoard& Key(int index) { return *piano->keyBoards[static_cast<size_t>(index)]; }

    // A note of the key's lane lying right over the key.
    Game::BaseNote* NoteOver(int index) {
        Game::SpawnNote& spawner = *piano->spawnNote;
        const engine::Vector3 over = Key(index).transform()->position();
        spawner.OnSpawnNote(spawner.NoteContain->transform()->InverseTransformPoint(over), index, Game::note{});
        for (const auto& note : *spawner.listNotes)
            if (note && note->gameObject()->activeSelf() && note->transform()->position() == over) return note.Get();
        return nullptr;
    }

    Game::SongInfor song;
    std::unique_ptr<engine::TextAsset> chart;
    Game::Piano* piano = nullptr;
};

TEST_F(DesktopPianoTest, EachNumberKeyPressesItsPianoKeyAndHitsTheNoteOverIt) {
    // The first press starts the song, as a first tap does.
    PushKey(SDL_SCANCODE_2, true);
    world.Step();
    PushKey(SDL_SCANCODE_2, false);
    world.Step(2);
    ASSERT_TRUE(piano->isStartGame);
    ASSERT_EQ(Game::GameManager::Instance()->GameState, Game::GameState::Play);

    struct Case {
        SDL_Scancode key;
        int index;
    };
    const Case cases[] = {{SDL_SCANCODE_1, 0}, {SDL_SCANCODE_2, 1}, {SDL_SCANCODE_3, 2}, {SDL_SCANCODE_KP_1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        const int combo = piano->Combo;
        PushKey(c.key, true);
        world.Step();
        for (int index = 0; index < 3; ++index) EXPECT_EQ(Key(index).isPress, index == c.index) << "key " << index;

        Game::BaseNote* note = NoteOver(c.index);
        ASSERT_NE(note, nullptr);
        world.Step(2);
        EXPECT_TRUE(note->IsCollision);
        EXPECT_EQ(Key(c.index)._currentNote.Get(), note);
        EXPECT_EQ(piano->Combo, combo + 1);

        PushKey(c.key, false);
        world.Step(2);
        EXPECT_FALSE(Key(c.index).isPress) << "letting go of the key lifts the finger";
    }
}

// --- pacing ---

// Each frame's start on the fake clock, and whether the splash was up then.
struct FrameStart {
    int64_t ticks = 0;
    bool splash = false;
    bool game = false;  // the game scene's hub exists
};

// Kept across scene loads, it writes down every frame and ends the run two
// seconds after the splash has gone (or after two minutes).
class FrameRecorder : public engine::Behaviour {
    ENGINE_OBJECT(FrameRecorder, engine::Behaviour, "DesktopGameTest", 0)

public:
    const engine::testing::FakeFrameClock* clock = nullptr;
    std::vector<FrameStart> frames;
    int framesAfterSplash = 0;

protected:
    void Update() override {
        const bool splash = engine::Object::FindObjectOfType<Game::SplashManager>() != nullptr;
        frames.push_back({clock->now, splash, engine::Object::FindObjectOfType<Game::GameManager>() != nullptr});
        if (!frames.front().splash || (!splash && ++framesAfterSplash == 120) || frames.size() == 120 * 60)
            engine::Application::Quit();
    }
};

TEST_F(DesktopGameTest, TheSplashRunsAtThirtyFramesASecondAndTheGameAtSixty) {
    engine::testing::FakeFrameClock clock;
    engine::GameObject* recorderObject = engine::GameObject::Create("FrameRecorder");
    engine::Object::DontDestroyOnLoad(recorderObject);
    FrameRecorder* recorder = recorderObject->AddComponent<FrameRecorder>();
    recorder->clock = &clock;
    engine::SceneManager::LoadFirstScene();
    engine::Player::Run(clock);

    const std::vector<FrameStart>& frames = recorder->frames;
    ASSERT_FALSE(frames.empty());
    ASSERT_TRUE(frames.front().splash) << "the first scene is the splash";
    ASSERT_EQ(recorder->framesAfterSplash, 120) << "the splash hands over to the game";
    constexpr double kSplashPeriod = 1e9 / 30.0;
    constexpr double kGamePeriod = 1e9 / 60.0;
    constexpr double kSlack = 20.0 * engine::testing::FakeFrameClock::kTicksPerReading;
    int splashFrames = 0;
    int gameFrames = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const double period = double(frames[i].ticks - frames[i - 1].ticks);
        // The splash alone, before the game scene has started behind it.
        if (frames[i].splash && !frames[i].game) {
            ++splashFrames;
            ASSERT_NEAR(period, kSplashPeriod, kSlack) << "splash frame " << i;
        } else if (!frames[i - 1].splash) {
            ++gameFrames;
            ASSERT_NEAR(period, kGamePeriod, kSlack) << "game frame " << i;
        }
    }
    EXPECT_GT(splashFrames, 30);
    EXPECT_EQ(gameFrames, 119);
}

} // namespace desktopgametest
