/*
 * Tests the hub that switches between the game's modes: it stops the music, destroys the running
 * mode, loads the new one from its template and opens the matching screen. To see the order inside
 * one such call, a probe component is put on a template and writes to a shared journal when its
 * copy wakes. Destroyed objects stay findable until the next step, so many checks come in pairs,
 * before and after world.Step(). The hub starts in a step too, so stored settings must be written
 * before StartHub().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/Prefabs.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/MakeOverUI.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/Piano.h"
#include "game/screens/SelectMusicUI.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::GameManager;
using Game::GameMode;
using Game::GameState;

// What a mode's copy saw when it woke, and how often a copy was destroyed.
struct ProbeJournal {
    // Kept in the order they happened, since the order is what the test compares.
    std::vector<std::string> events;
    size_t musicPlayingAtWake = 0;
    int destroyed = 0;
};

ProbeJournal& Journal() {
    // One journal for the whole program, because the probes that write to it sit on copies the hub
    // makes and hold no link to the test.
    static ProbeJournal journal;
    return journal;
}

// Put on a mode template: the copy tells when it wakes, what was playing and
// whether the previous mode was already on its way out.
class ModeProbe : public engine::Behaviour {
    ENGINE_OBJECT(ModeProbe, engine::Behaviour, "Tests", 0)

public:
    ModeProbe() = default;
    ModeProbe(const ModeProbe& other) = default;

    // Set on the template and carried over to its copy, whose load event then names the path it
    // came from.
    std::string templateName;

protected:
    void Awake() override {
        // Counts only entries of the music type, as effects may go on playing while a mode is
        // loaded.
        if (Kivo::SoundManager* sound = Kivo::Main::Sound()) {
            for (const auto& playing : sound->GetListMusicInfos())
                if (playing.soundData.type == Kivo::SoundType::MUSIC) ++Journal().musicPlayingAtWake;
        }
        // A destroyed object can still be found until the step ends, so its mark, not its absence,
        // shows that it was destroyed before this copy woke.
        for (auto* mode : engine::Object::FindObjectsOfType<Game::MusicDance>())
            if (mode->gameObject()->IsMarkedForDestroy()) Journal().events.push_back("old destroyed");
        Journal().events.push_back("load " + templateName);
    }
    void OnDestroy() override { ++Journal().destroyed; }
};

// A template of a mode that is no game mode at all.
engine::GameObject* BuildNotAMode() { return engine::GameObject::Create("NotAMode"); }
// Gives mode number 7 a template that loads but holds no mode, while number 8, also used below,
// gets none here.
ENGINE_PREFAB("GamePlay/7", BuildNotAMode);

class GameManagerTest : public GameTest::GameSceneFixture {
protected:
    // The journal outlives a test, so it is emptied before each one.
    GameManagerTest() { Journal() = {}; }

    // The scene's hub, started.
    GameManager* StartHub() {
        world.Step();
        return GameManager::Instance();
    }

    // Changes the template itself, so it has to run before the hub makes the copy that is to be
    // watched.
    static void Probe(const std::string& path) {
        engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_NE(prototype, nullptr) << path;
        prototype->AddComponent<ModeProbe>()->templateName = path;
    }

    Kivo::UIManager* ui() const { return Kivo::Main::UI(); }
};

TEST_F(GameManagerTest, StartAppliesTheStoredSwitchesAndOpensHomeThenCoins) {
    UseSongAndClick();
    engine::Prefs::SetInt("music", 0);
    engine::Prefs::SetInt("sound", 1);
    // A song already playing shows that the switches are only assigned.
    sound->Play("Song");
    ASSERT_EQ(PlayingMusic(), 1u);

    GameManager* hub = StartHub();

    EXPECT_FALSE(sound->IsEnableMusic);
    EXPECT_TRUE(sound->IsEnableSoundSFX);
    // The home screen that opens stops every sound; the switches paused nothing before.
    EXPECT_TRUE(sound->GetListMusicInfos().empty());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The home screen opens the counter while it opens, so the counter is listed first.
    EXPECT_EQ(GameTest::HistoryTypes(*root), (std::vector<std::string>{"CoinUI", "HomeUI"}));
    EXPECT_EQ(hub->GameState, GameState::Home);
    EXPECT_EQ(hub->CurrentGame(), nullptr);
}

TEST_F(GameManagerTest, SelectingAModeStopsTheMusicAndDestroysTheOldModeBeforeLoadingTheNew) {
    UseSongAndClick();
    GameManager* hub = StartHub();
    hub->SetGameMode(GameMode::MusicDance);
    hub->SelectGame();
    ASSERT_NE(dynamic_cast<Game::MusicDance*>(hub->CurrentGame()), nullptr);
    world.Step();
    sound->Play("Song");
    sound->Play("Click");
    // Added after the first mode was created, so the journal holds nothing but the switch to the
    // piano.
    Probe("GamePlay/Piano");

    hub->SetGameMode(GameMode::Piano);
    hub->SelectGame();

    // Both events come from the new copy's wake-up: the old mode was already marked by then, and
    // the count below shows that no music was playing.
    EXPECT_EQ(Journal().events, (std::vector<std::string>{"old destroyed", "load GamePlay/Piano"}));
    EXPECT_EQ(Journal().musicPlayingAtWake, 0u);
    // Only the music stops.
    EXPECT_EQ(sound->GetListMusicInfos().size(), 1u);
    EXPECT_NE(dynamic_cast<Game::Piano*>(hub->CurrentGame()), nullptr);
    EXPECT_EQ(hub->GameState, GameState::Pause);
    // The piano shares its in-game screen with the dance mode.
    auto* hud = ui()->Get<Game::MusicDanceUI>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsShowing());
    // One step completes the destruction, leaving the new mode as the only one.
    world.Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::MusicDance>().empty());
    EXPECT_EQ(engine::Object::FindObjectsOfType<Game::Piano>().size(), 1u);
}

TEST_F(GameManagerTest, TheMakeOverOpensItsOwnScreenAndTakesItsBase) {
    GameManager* hub = StartHub();
    hub->SetGameMode(GameMode::MakeOver);
    hub->SelectGame();
    auto* makeOver = dynamic_cast<Game::MakeOver*>(hub->CurrentGame());
    ASSERT_NE(makeOver, nullptr);
    EXPECT_TRUE(ui()->Get<Game::MakeOverUI>(true)->IsShowing());

    // Comes before StartGame, after which the mode must hold the data of base 2.
    hub->InitGameMakeOver(2);
    hub->CurrentGame()->StartGame();
    ASSERT_NE(makeOver->GetPartData(), nullptr);
    EXPECT_EQ(makeOver->GetPartData()->BaseID, 2);
    EXPECT_EQ(hub->GameState, GameState::Play);
}

TEST_F(GameManagerTest, DestroyingTheModeTwiceDestroysItOnce) {
    GameManager* hub = StartHub();
    Probe("GamePlay/MusicDance");
    hub->SelectGameMusicDance();
    ASSERT_NE(hub->CurrentGame(), nullptr);

    // Called twice in the same frame, while the object still exists. A hub that kept its reference
    // would try to destroy it again.
    hub->DestroyCurrentGame();
    hub->DestroyCurrentGame();
    world.Step();

    EXPECT_EQ(Journal().destroyed, 1);
    EXPECT_EQ(hub->CurrentGame(), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::MusicDance>().empty());
}

TEST_F(GameManagerTest, TheModeReadsEmptyOnceItsObjectIsGone) {
    GameManager* hub = StartHub();
    hub->SelectGamePiano();
    auto* piano = dynamic_cast<Game::Piano*>(hub->CurrentGame());
    ASSERT_NE(piano, nullptr);

    // Destroyed directly, without telling the hub. The hub must then report no mode, and asking it
    // to destroy the mode again must do nothing.
    engine::Object::Destroy(piano->gameObject());
    world.Step();

    EXPECT_EQ(hub->CurrentGame(), nullptr);
    hub->DestroyCurrentGame();
}

TEST_F(GameManagerTest, TheMusicModesTakeTheirSongAndPauseTheGameClock) {
    GameManager* hub = StartHub();
    hub->SelectGameMusicDance();
    // The song and its data may be null here, since the test looks at the flag and the clock.
    hub->InitGameMusicDance(nullptr, nullptr, true);
    auto* dance = dynamic_cast<Game::MusicDance*>(hub->CurrentGame());
    ASSERT_NE(dance, nullptr);
    EXPECT_TRUE(dance->isPlayInHome);

    dance->StartGame();
    EXPECT_EQ(hub->GameState, GameState::Play);
    dance->PauseGame();
    EXPECT_EQ(hub->GameState, GameState::Pause);
    // Pausing stops the game clock as well as changing the state, so continuing has to bring both
    // back.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    dance->ContinuteGame();
    EXPECT_EQ(hub->GameState, GameState::Play);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, BackToTheSongListDropsTheModeAndTheHud) {
    GameManager* hub = StartHub();
    hub->SelectGameMusicDance();

    hub->SelectMiniGame();

    EXPECT_EQ(hub->CurrentGame(), nullptr);
    EXPECT_FALSE(ui()->Get<Game::MusicDanceUI>(true)->IsShowing());
    EXPECT_TRUE(ui()->Get<Game::SelectMusicUI>(true)->IsShowing());
    // The mode that was chosen stays remembered although its object is gone.
    EXPECT_EQ(hub->GameMode, GameMode::MusicDance);
}

// A template that is missing, or that carries no mode, leaves no mode running;
// the operations that need one say so and do nothing.
TEST_F(GameManagerTest, ABrokenTemplateLeavesNoModeAndNothingCrashes) {
    GameManager* hub = StartHub();
    hub->SelectGamePiano();
    struct Case {
        int mode;
        std::string path;
    };
    for (const Case& c : {Case{7, "GamePlay/7"}, Case{8, "GamePlay/8"}}) {
        SCOPED_TRACE(c.path);
        world.logs().Clear();
        // Sets the field directly, as these numbers are not members of the enum. The first case
        // also has to remove the piano that is still running.
        hub->GameMode = static_cast<GameMode>(c.mode);
        hub->CreateGame();

        EXPECT_EQ(hub->CurrentGame(), nullptr);
        EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, c.path));
        world.Step();
        EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::Piano>().empty());
    }

    // Cleared so that the total below counts these calls alone: five operations without a mode,
    // one error each.
    world.logs().Clear();
    hub->InitGameMusicDance(nullptr, nullptr, true);
    hub->InitGamePiano(nullptr, nullptr, true);
    hub->InitGameMakeOver(0);
    hub->OnRevive();
    hub->CheckLose(1);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 5);
}

// The running mode is the make-over, so the call for the piano must log an error with its own name
// and leave the hub's song unset.
TEST_F(GameManagerTest, AModeOfTheWrongClassIsNotStarted) {
    GameManager* hub = StartHub();
    hub->SelectGameMakeOver();

    hub->InitGamePiano(nullptr, nullptr, true);

    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "InitGamePiano"));
    EXPECT_EQ(hub->SongInfor, nullptr);
}

} // namespace
