/*
 * Checks the dance mode's rewards, combos, hearts, sliding, pausing, note catching and logging.
 * The first group starts a run on a chart of its own through StartDance, which has to come before
 * dance is used, and then mostly calls the mode or the hub directly. The analytics group boots
 * from the first scene with a fake service in place and reads the logged events back. The last
 * group plays a catalogue song frame by frame to a win or a loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/InputDriver.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SO_SongData.h"
#include "game/splash/SplashManager.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/WinUI.h"
#include "sdk/services/AnalyticsManager.h"
#include "tests/game/rhythm/RhythmRunSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;
using Game::GameState;

class DanceModeTest : public GameTest::DanceRunFixture {
protected:
    std::vector<bool> Hearts() {
        std::vector<bool> shown;
        for (const auto& heart : Kivo::Main::UI()->Get<Game::MusicDanceUI>(true)->hearts)
            shown.push_back(heart->activeSelf());
        return shown;
    }
    bool ReviveOpen() { return Kivo::Main::UI()->Get<Game::ReviveUI>(true)->IsShowing(); }
};

TEST_F(DanceModeTest, TheRewardPaysHeartsPerfectsAndTheBase) {
    struct Case {
        bool inHome;
        bool win;
        int hearts;
        int perfects;
        int base;
        int coins;
        int score;
    };
    // A win pays the base plus, for each heart and each perfect, 5 at home and 10 elsewhere: 100 +
    // 15 + 20 = 135 and 100 + 30 + 40 = 170. A loss pays half the base rounded down and the
    // perfects, with nothing for hearts: 75 / 2 gives 37, so 37 + 10 = 47 and 37 + 20 = 57. The
    // score is the same in both places.
    const Case cases[] = {
        {true, true, 3, 4, 100, 135, 330},
        {false, true, 3, 4, 100, 170, 330},
        {true, false, 3, 2, 75, 47, 50},
        {false, false, 3, 2, 75, 57, 50},
    };
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 100), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inHome " << c.inHome << " win " << c.win);
        dance->isPlayInHome = c.inHome;
        dance->currentHeart = c.hearts;
        dance->Perfect = c.perfects;
        // Changed after the run has started and still expected in the payout, so the mode has to
        // read the song itself and not a copy taken at the start.
        song.BaseReward = c.base;
        // The saved score grows from row to row, so each row compares the gain.
        const int before = GameData::Score(GameMode::MusicDance);

        const Game::RewardGameResult result = dance->RewardGame(c.win);

        EXPECT_EQ(result.coins, c.coins);
        EXPECT_EQ(result.isPlayInHome, c.inHome);
        EXPECT_EQ(GameData::Score(GameMode::MusicDance) - before, c.score);
    }
    EXPECT_FALSE(engine::Prefs::HasKey("score_mini_gamePiano"));
    EXPECT_FALSE(engine::Prefs::HasKey("score_mini_gameMakeOver"));
}

TEST_F(DanceModeTest, EveryFifthHitInARowIsAPerfect) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 100), nullptr);
    std::vector<int> perfectAt;
    for (int hit = 1; hit <= 15; ++hit) {
        const int before = dance->Perfect;
        dance->IncreaseCombo();
        if (dance->Perfect > before) perfectAt.push_back(hit);
    }
    EXPECT_EQ(perfectAt, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(Kivo::Main::UI()->Get<Game::MusicDanceUI>(true)->txtCombo->text(), "x15");

    // A miss starts the count again.
    dance->ResetCombo();
    // Seven hits bring the fourth perfect and leave two over. The miss drops those two: without it
    // the third hit that follows would already be the tenth and pay.
    for (int hit = 0; hit < 7; ++hit) dance->IncreaseCombo();
    dance->CheckLose(0);
    for (int hit = 0; hit < 4; ++hit) dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 4);
    dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 5);

    // An interval of 0 turns perfects off: twenty more hits add none.
    song.NoteToPerfect = 0;
    for (int hit = 0; hit < 20; ++hit) dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 5);
}

TEST_F(DanceModeTest, TheFourthMissEndsTheRunAndARevivePaysThreeMore) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 100), nullptr);
    dance->OnStartGame();
    const std::vector<std::vector<bool>> shown = {
        {true, true, false}, {true, false, false}, {false, false, false}, {false, false, false}};
    // Hearts go out from the end of the list. The third miss leaves none lit but the run goes on,
    // as the check at the top of the loop shows on its last pass; the fourth opens the revive
    // screen.
    for (size_t miss = 0; miss < 4; ++miss) {
        EXPECT_FALSE(ReviveOpen()) << miss;
        hub->CheckLose(1);
        EXPECT_EQ(Hearts(), shown[miss]) << miss;
    }
    EXPECT_TRUE(ReviveOpen());
    EXPECT_EQ(hub->GameState, GameState::Over);

    Kivo::Main::UI()->Get<Game::ReviveUI>(true)->Hide();
    hub->OnRevive();
    EXPECT_EQ(Hearts(), (std::vector<bool>{true, true, true}));
    for (int miss = 0; miss < 3; ++miss) hub->CheckLose(0);
    EXPECT_FALSE(ReviveOpen());
    hub->CheckLose(0);
    EXPECT_TRUE(ReviveOpen());
}

TEST_F(DanceModeTest, TheDancerSlidesSidewaysWithinTheLanes) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 100), nullptr);
    engine::Transform* dancer = dance->slideUnit->unit.Get();
    const engine::Vector3 start = dancer->position();
    world.Step();
    // The target 2.7 lies outside the lanes, so the dancer stops at 1.5. One call covers part of
    // the way, hence the repeats below, and the 9.0 in y and z must leave no trace.
    dance->SlideChar(engine::Vector3(2.7f, 9.0f, 9.0f));
    EXPECT_GT(dancer->position().x, 0.0f);
    EXPECT_LT(dancer->position().x, 1.5f);
    for (int frame = 0; frame < 60; ++frame) dance->SlideChar(engine::Vector3(2.7f, 9.0f, 9.0f));
    EXPECT_NEAR(dancer->position().x, 1.5f, 1e-3f);
    EXPECT_EQ(dancer->position().y, start.y);
    EXPECT_EQ(dancer->position().z, start.z);
}

TEST_F(DanceModeTest, APauseStopsSlidingTheContainerTheLanesAndTheSounds) {
    ASSERT_NE(StartDance(GameTest::Chart({{0.0f, 400.0f, 800.0f, 1200.0f}, {0.0f, 800.0f}}), 100), nullptr);
    world.input().Press(engine::Vector2(100.0f, 960.0f));
    world.StepSeconds(0.3f);
    ASSERT_EQ(hub->GameState, GameState::Play);
    dance->PauseGame();
    // Taken after the pause, so whatever still moves in the following second shows up as a
    // difference. The pointer stays pressed and crosses the screen to try to drag the dancer.
    const float x = dance->slideUnit->unit->position().x;
    const float y = container()->localPosition().y;
    const size_t spawned = Spawned();
    world.input().MoveTo(engine::Vector2(1000.0f, 960.0f));
    world.StepSeconds(1.0f);

    EXPECT_EQ(dance->slideUnit->unit->position().x, x);
    EXPECT_EQ(container()->localPosition().y, y);
    EXPECT_EQ(Spawned(), spawned);
    for (const auto& playing : sound->GetListMusicInfos()) EXPECT_TRUE(playing.isPaused);
}

// Notes going back up through the dancer during a rewind are no catches.
TEST_F(DanceModeTest, OnlyNotesMetInPlayAreCaught) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 400), nullptr);
    dance->OnStartGame();
    world.Step();
    // A note placed on the dancer, in the container's space.
    const engine::Vector3 onDancer = container()->InverseTransformPoint(dance->slideUnit->unit->position());
    Game::note data;
    for (GameState state : {GameState::Over, GameState::Play}) {
        hub->GameState = state;
        spawner().OnSpawnNote(onDancer, 1, data);
        world.Step(3);
    }
    EXPECT_EQ(dance->Combo, 1);
}

// The song picked from the menu counts a play and says so; a replay of a
// follow-up song does neither.
class DanceAnalyticsTest : public ::testing::Test {
protected:
    // The fake has to be in place, with its answer ready, before the first scene loads, since the
    // splash waits for the SDK to come up.
    DanceAnalyticsTest() {
        analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        engine::outside::AnalyticsService::Use(analytics);
        engine::Screen::SetResolution(1080, 1920);
        // The wait below ends after 2400 frames at the latest, so a start that hangs shows up as a
        // failed AnalyticsReady check in the test.
        engine::SceneManager::LoadFirstScene();
        // The splash hands over to the game scene once the SDK is up.
        for (int frame = 0; frame < 60 * 40 && (AnalyticsReady() != true || engine::Object::FindObjectOfType<Game::SplashManager>());
             ++frame)
            world.Step();
        world.Step(3);
        hub = Game::GameManager::Instance();
    }
    static std::optional<bool> AnalyticsReady() { return Ovix::AnalyticsManager::IsInitialized(); }
    std::vector<engine::outside::FakeAnalyticsService::Logged> MiniStarts() const {
        std::vector<engine::outside::FakeAnalyticsService::Logged> found;
        for (const auto& event : analytics->events())
            if (event.name == "mini_start") found.push_back(event);
        return found;
    }

    engine::testing::World world;
    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics =
        std::make_shared<engine::outside::FakeAnalyticsService>();
    Game::GameManager* hub = nullptr;
};

TEST_F(DanceAnalyticsTest, AMenuSongLogsOneMiniStartAndAReplayNone) {
    ASSERT_EQ(AnalyticsReady(), true);
    const Game::SongInfor* song = Game::DataManager::Instance()->SongData->GetSongWithId(0);
    ASSERT_NE(song, nullptr);

    hub->SelectGameMusicDance();
    // The last argument marks a song picked from the menu; it is what sets this call apart from
    // the replay below.
    hub->InitGameMusicDance(nullptr, song, true);
    world.Step();

    std::vector<engine::outside::FakeAnalyticsService::Logged> logged = MiniStarts();
    ASSERT_EQ(logged.size(), 1u);
    std::vector<std::pair<std::string, std::string>> parameters;
    for (const auto& parameter : logged[0].parameters) {
        ASSERT_TRUE(std::holds_alternative<std::string>(parameter.value)) << parameter.name;
        parameters.emplace_back(parameter.name, std::get<std::string>(parameter.value));
    }
    EXPECT_EQ(parameters, (std::vector<std::pair<std::string, std::string>>{
                              {"name", "MusicDance"}, {"music_name", song->MusicName()}, {"level_id", "1"}}));
    EXPECT_EQ(GameData::CountPlay(GameMode::MusicDance), 1);

    hub->SelectGameMusicDance();
    hub->InitGameMusicDance(nullptr, song, false);
    world.Step();
    EXPECT_EQ(MiniStarts().size(), 1u);
    EXPECT_EQ(GameData::CountPlay(GameMode::MusicDance), 1);
}

// Song 0 of the catalogue from start to end: led under every note the dancer
// wins with the formula's coins; left alone it loses its hearts.
class ScriptedRunTest : public GameTest::DanceRunFixture {
protected:
    // The lowest note still coming, as the dancer would see it.
    const Game::BaseNote* NextNote() {
        const Game::BaseNote* next = nullptr;
        const float catchY = dance->slideUnit->unit->position().y;
        for (const auto& ref : *spawner().listNotes) {
            const Game::BaseNote* note = ref.Get();
            if (!note || !note->isActiveAndEnabled() || note->IsCollision) continue;
            const float y = note->transform()->position().y;
            // A note is given up once it is more than 0.3 below the dancer. With the dancer at -3,
            // one at -3.2 is still followed and one at -3.4 is not, so a lost note can't hold the
            // dancer back from the next.
            if (y < catchY - 0.3f) continue;
            if (!next || y < next->transform()->position().y) next = note;
        }
        return next;
    }
    // The hub makes the mode here, so dance is taken from it afterwards. The base reward is kept
    // for the win check, which comes after the run is over.
    void StartCatalogueSong() {
        const Game::SongInfor* catalogued = Game::DataManager::Instance()->SongData->GetSongWithId(0);
        ASSERT_NE(catalogued, nullptr);
        hub->SelectGameMusicDance();
        hub->InitGameMusicDance(nullptr, catalogued, true);
        dance = dynamic_cast<Game::MusicDance*>(hub->CurrentGame());
        ASSERT_NE(dance, nullptr);
        expectedBase = catalogued->BaseReward;
        noteToPerfect = catalogued->NoteToPerfect;
    }
    int expectedBase = 0;
    int noteToPerfect = 0;
};

TEST_F(ScriptedRunTest, LedUnderEveryNoteTheDancerWins) {
    StartCatalogueSong();
    world.input().Tap(engine::Vector2(540.0f, 960.0f));
    world.Step(2);
    ASSERT_TRUE(dance->isStartGame);
    int perfects = 0;
    // Ends when the hub no longer has a current game, or after 7200 frames, so a run that never
    // finishes fails at the win screen check.
    for (int frame = 0; frame < 60 * 120 && hub->CurrentGame(); ++frame) {
        if (const Game::BaseNote* note = NextNote()) {
            engine::Vector3 position = dance->slideUnit->unit->position();
            position.x = note->transform()->position().x;
            dance->slideUnit->unit->SetPosition(position);
        }
        // Read before the step, because the step that ends the run can take the mode away; the
        // last value read here serves the reward check.
        perfects = dance->Perfect;
        ASSERT_EQ(dance->currentHeart, 3) << "frame " << frame;
        world.Step();
    }
    auto* win = Kivo::Main::UI()->Get<Game::WinUI>(true);
    ASSERT_TRUE(win->IsShowing());
    EXPECT_GT(perfects, 0);
    // Three hearts, as asserted in each frame, at 5 coins each and the same for each perfect, plus
    // the base: 4 perfects on a base of 100 would pay 135.
    EXPECT_EQ(win->rewardValue, 5 * 3 + 5 * perfects + expectedBase);
    EXPECT_TRUE(win->isPlayInHome);
}

TEST_F(ScriptedRunTest, LeftAloneTheDancerLosesAfterTheFourthMiss) {
    StartCatalogueSong();
    dance->OnStartGame();
    // Hearts run 3, 2, 1, 0 and then -1 at the fourth miss, so the loop has to go on while the
    // value is still 0.
    for (int frame = 0; frame < 60 * 120 && dance->currentHeart >= 0; ++frame) world.Step();
    EXPECT_EQ(dance->currentHeart, -1);
    EXPECT_TRUE(Kivo::Main::UI()->Get<Game::ReviveUI>(true)->IsShowing());
    EXPECT_EQ(hub->GameState, GameState::Over);
}

} // namespace
