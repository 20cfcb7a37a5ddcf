/*
 * Drives the dance HUD in a started game scene and checks its hearts, combo, progress, effect
 * fades, countdown, tap hint and pause button. The fixture opens the HUD for each test and keeps a
 * start time; a test then calls the HUD or injects a touch, steps the world to a moment counted
 * from that start, and reads the widgets. These moments count from the start and not from the last
 * call, so within a test they have to rise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/InputDriver.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/screens/SettingUI.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::GameManager;
using Game::GameMode;
using Game::MusicDanceUI;

class RhythmHudTest : public GameTest::GameSceneFixture {
protected:
    RhythmHudTest() {
        world.Step();  // the hubs start: home and coins open
        // The mode is set before Open, so the HUD comes up for the dance; the hint tests count on
        // TutMusicDance being up and TutPiano being hidden.
        GameManager::Instance()->GameMode = GameMode::MusicDance;
        hud = Kivo::Main::UI()->Open<MusicDanceUI>();
        // Drops what the start wrote, so a check such as the zero error count after two countdowns
        // covers only the test's own steps.
        world.logs().Clear();
    }

    std::vector<bool> Hearts() const {
        std::vector<bool> shown;
        for (const auto& heart : hud->hearts) shown.push_back(heart->activeSelf());
        return shown;
    }
    // The picture the countdown shows, as its index in sprCD; -1 for another.
    int Countdown() const {
        for (size_t k = 0; k < hud->sprCD.size(); ++k)
            if (hud->imgCD->sprite() == hud->sprCD[k]) return static_cast<int>(k);
        return -1;
    }
    bool HintShown(Game::BaseTutorial* tutorial) const { return tutorial->objContent->activeSelf(); }
    // Steps until `seconds` of game time have passed since the HUD opened.
    void At(float seconds) {
        while (engine::Time::time() - opened + 1e-4f < seconds) world.Step();
    }

    MusicDanceUI* hud = nullptr;
    // Member initialisers run before the constructor body, so this is the time just before the
    // body's Step, slightly ahead of the HUD's opening. The tests leave a margin of about 0.05
    // seconds around each expected moment.
    float opened = engine::Time::time();
};

TEST_F(RhythmHudTest, OpeningResetsHeartsProgressAndColours) {
    ASSERT_NE(hud, nullptr);
    // Each widget is first moved off its opening state; otherwise the checks after ResetUI could
    // pass without it doing anything.
    hud->UpdateHeart(1);
    hud->UpdateProgress(0.7f);
    hud->SetCombo(5);
    hud->imgMiss->SetColor(engine::Color(1, 1, 1, 1));

    hud->ResetUI();

    EXPECT_EQ(Hearts(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(hud->progressBar->imgProgress->fillAmount(), 0.0f);
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(hud->txtCombo.Get()),
                                     static_cast<engine::Graphic*>(hud->imgCombo.Get()),
                                     static_cast<engine::Graphic*>(hud->imgMiss.Get())})
        EXPECT_EQ(graphic->color(), engine::Color(0, 0, 0, 0)) << graphic->gameObject()->name();
    EXPECT_EQ(hud->currentCd, 3);
}

TEST_F(RhythmHudTest, HeartsComboAndProgressShowWhatTheyAreTold) {
    struct Case {
        int count;
        std::vector<bool> shown;
    };
    // The count is how many hearts show from the left: 2 gives true, true, false. A count of -1
    // must behave like 0 and not reach outside the list.
    for (const Case& c : {Case{-1, {false, false, false}}, Case{0, {false, false, false}},
                          Case{2, {true, true, false}}, Case{3, {true, true, true}}}) {
        hud->UpdateHeart(c.count);
        EXPECT_EQ(Hearts(), c.shown) << c.count;
    }
    hud->SetCombo(12);
    EXPECT_EQ(hud->txtCombo->text(), "x12");
    hud->UpdateProgress(0.25f);
    EXPECT_EQ(hud->progressBar->imgProgress->fillAmount(), 0.25f);
}

// The second perfect at 1.0 restarts a wait of about 1.5 seconds. Counted from the first, the fade
// would be due at 1.5, so silence at 1.6 shows that it was dropped; the new one falls at 2.5,
// between the last two checks.
TEST_F(RhythmHudTest, APerfectFadesOnceAfterTheLastOne) {
    hud->ActivePerfect();
    At(1.0f);
    hud->ActivePerfect();
    At(1.6f);
    EXPECT_FALSE(hud->vfxPerfectEnd->isPlaying());
    At(2.45f);
    EXPECT_FALSE(hud->vfxPerfectEnd->isPlaying());
    At(2.55f);
    EXPECT_TRUE(hud->vfxPerfectEnd->isPlaying());
    EXPECT_FALSE(hud->IsInvoking("DeactivePerfect"));
}

TEST_F(RhythmHudTest, AMissFadesOnGameTime) {
    hud->ActiveMiss();
    At(0.5f);
    // Ten seconds of steps at scale 0 add nothing to game time, so the fade stays due one game
    // second after the miss.
    world.SetTimeScale(0.0f);
    world.StepSeconds(10.0f);
    EXPECT_FALSE(hud->vfxMiss->isPlaying());
    // At waits for game time to advance, so the scale has to be back at 1 first or its loop would
    // not end.
    world.SetTimeScale(1.0f);
    At(0.95f);
    EXPECT_FALSE(hud->vfxMiss->isPlaying());
    At(1.05f);
    EXPECT_TRUE(hud->vfxMiss->isPlaying());
}

TEST_F(RhythmHudTest, TheCountdownShowsThreeTwoOneZeroThenScalesOut) {
    hud->Ready2Play();
    EXPECT_EQ(Countdown(), 3);
    // The picture changes on whole seconds, so the checks fall just after them: 2 at 1.05, 1 at
    // 2.05 and 0 at 3.05.
    for (int k : {2, 1, 0}) {
        At(static_cast<float>(3 - k) + 0.05f);
        EXPECT_EQ(Countdown(), k);
    }
    engine::Transform* picture = hud->imgCD->transform();
    // The last picture keeps its full size until its own second is nearly over, and has shrunk to
    // nothing by 4.4.
    At(3.95f);
    EXPECT_NEAR(picture->localScale().x, 1.0f, 1e-3f);
    At(4.4f);
    EXPECT_NEAR(picture->localScale().x, 0.0f, 1e-3f);
}

// A replay during the countdown starts one clean countdown from its start.
TEST_F(RhythmHudTest, ASecondCountdownReplacesTheFirst) {
    hud->Ready2Play();
    At(1.5f);
    hud->ResetUI();
    hud->Ready2Play();
    EXPECT_EQ(Countdown(), 3);
    // Counted from the restart at 1.5, the pictures are checked at 1.55, 2.55, 3.55 and 4.55. A
    // first countdown still running would switch to 1 at 2.0 and spoil the 2 expected at 2.55.
    for (int k : {3, 2, 1, 0}) {
        At(1.5f + static_cast<float>(3 - k) + 0.05f);
        EXPECT_EQ(Countdown(), k);
        EXPECT_EQ(hud->currentCd, k);
    }
    // Long after both countdowns would have ended, the counter must rest at 0 and not have run on
    // below it.
    At(8.0f);
    EXPECT_EQ(hud->currentCd, 0);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(RhythmHudTest, TheHintIgnoresItsFirstSecondThenHidesTwoSecondsAfterATouch) {
    Game::BaseTutorial* hint = hud->TutMusicDance.Get();
    EXPECT_TRUE(HintShown(hint));
    EXPECT_FALSE(HintShown(hud->TutPiano.Get()));
    At(0.5f);
    world.input().Tap(engine::Vector2(500, 500));
    At(1.2f);
    EXPECT_TRUE(HintShown(hint));
    world.input().Tap(engine::Vector2(500, 500));
    // The tap at 1.2 puts the hide at 3.2, between the last two checks. Had the tap at 0.5
    // counted, the hint would have gone at 2.5.
    At(3.15f);
    EXPECT_TRUE(HintShown(hint));
    At(3.3f);
    EXPECT_FALSE(HintShown(hint));
}

TEST_F(RhythmHudTest, AHeldTouchHidesTheHintOnceItArms) {
    // The press is never released, so it counts as a touch when the first second ends, and the
    // hide follows at 1 + 2 = 3 seconds.
    world.input().Press(engine::Vector2(500, 500));
    At(2.95f);
    EXPECT_TRUE(HintShown(hud->TutMusicDance.Get()));
    At(3.1f);
    EXPECT_FALSE(HintShown(hud->TutMusicDance.Get()));
}

// The hide pending from the last song must not take down the replayed song's hint.
TEST_F(RhythmHudTest, AReplayKeepsItsHintUp) {
    At(1.2f);
    world.input().Tap(engine::Vector2(500, 500));
    At(2.0f);
    hud->ResetUI();
    // Beyond 3.2, when the hide from the tap at 1.2 was due; only a reset that cancels it leaves
    // the hint up.
    At(3.5f);
    EXPECT_TRUE(HintShown(hud->TutMusicDance.Get()));
}

TEST_F(RhythmHudTest, ThePauseButtonPausesTheRunningModeAndOpensTheSettings) {
    hud->ClickSetting();
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Warning, "no game running"));
    EXPECT_EQ(Kivo::Main::UI()->Get<Game::SettingUI>(true)->IsShowing(), false);

    // Without a running mode the button only warned. With one selected it pauses and stops game
    // time, and the settings open over the HUD, which stays shown.
    GameManager::Instance()->SelectGameMusicDance();
    hud->ClickSetting();
    EXPECT_EQ(GameManager::Instance()->GameState, Game::GameState::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Kivo::Main::UI()->Get<Game::SettingUI>(true)->IsShowing());
    EXPECT_TRUE(hud->IsShowing());
}

} // namespace
