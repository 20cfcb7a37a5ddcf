/*
 * Exercises the home screen and the screens around it: rating prompt, collection, coin counter,
 * settings and mini-game chooser. A test stores counters or switches through GameData, opens a
 * screen, presses a button or publishes a coin event, steps the world, and reads widgets and
 * stored values back. Stored values outlast a single step of a test, so cases that need an exact
 * count set or delete it first. Waits for delayed checks and switch moves use unscaled time,
 * because the settings can stop game time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/particle/UIParticle.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/makeover/CollectionUI.h"
#include "game/screens/CoinUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/RateUI.h"
#include "game/screens/SelectMiniGameUI.h"
#include "game/screens/SettingUI.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::CoinUI;
using Game::GameData;
using Game::GameMode;
using Game::HomeUI;
using Game::SettingUI;

class HomeSettingsTest : public GameTest::GameSceneFixture {
protected:
    HomeSettingsTest() {
        world.Step();  // the hubs start: home and coins open
        home = Kivo::Main::UI()->Get<HomeUI>(true);
        coins = Kivo::Main::UI()->Get<CoinUI>(true);
    }

    // Adds to the stored makeover count through the game's own counter and doesn't set it, so the
    // result depends on what was stored before.
    static void PlayMakeOvers(int count) {
        for (int i = 0; i < count; ++i) GameData::InCreaseCountPlay(GameMode::MakeOver);
    }
    // Runs on unscaled time, so the loop also ends while the time scale is 0. The small tolerance
    // keeps float rounding from costing an extra frame.
    void StepFor(float seconds) {
        const float end = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() + 1e-4f < end) world.Step();
    }

    HomeUI* home = nullptr;
    CoinUI* coins = nullptr;
};

TEST_F(HomeSettingsTest, TheRatingScheduleFollowsTheStoredCountersAndTheMakeoverCount) {
    // The remote level is its shipped value, 1.
    struct Case {
        int count, level, makeovers;
        bool due;
        int levelAfter;
    };
    // With a count of 2 nothing is due, even after 9 makeovers, and the level stays 0. With a
    // lower count, a stored level of 0 is replaced by the remote 1, and the rating is due when the
    // makeovers reach the level: 0 against 1 is too few, 1 is enough. A stored 12 is kept, so 11
    // makeovers are too few and 12 are enough.
    for (const Case& c : {Case{2, 0, 9, false, 0}, Case{0, 0, 0, false, 1}, Case{0, 0, 1, true, 1},
                          Case{1, 12, 11, false, 12}, Case{1, 12, 12, true, 12}}) {
        // With an argument these calls store the value; without one, the same names read it.
        GameData::ShowRateCount(c.count);
        GameData::ShowRateLevel(c.level);
        // PlayMakeOvers only adds, so without this each case would start from the total of the one
        // before.
        engine::Prefs::DeleteKey("count_play_MakeOver");
        PlayMakeOvers(c.makeovers);
        EXPECT_EQ(HomeUI::IsRateDue(), c.due) << c.count << " " << c.level << " " << c.makeovers;
        EXPECT_EQ(GameData::ShowRateLevel(), c.levelAfter) << c.count << " " << c.level << " " << c.makeovers;
    }
}

TEST_F(HomeSettingsTest, ARemoteLevelOutsideTheIntRangeStaysAtItsEnd) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 5000000000 does not fit a 32-bit int; cutting it to its low 32 bits would give 705032704, a
    // level that looks plausible. Values within the range, 0 and negatives included, pass
    // unchanged.
    EXPECT_EQ(HomeUI::ClampLevel(5000000000LL), kMax);
    EXPECT_EQ(HomeUI::ClampLevel(-5000000000LL), kMin);
    EXPECT_EQ(HomeUI::ClampLevel(0), 0);
    EXPECT_EQ(HomeUI::ClampLevel(-3), -3);
    EXPECT_EQ(HomeUI::ClampLevel(7), 7);
}

TEST_F(HomeSettingsTest, APendingRatingCheckDoesNothingOnceHomeWasLeft) {
    // Level 0 serves as a marker, because a rating check replaces it with the remote 1.
    GameData::ShowRateLevel(0);
    home->Open();
    home->Hide();
    StepFor(1.2f);
    // A check that ran would have taken the remote level.
    EXPECT_EQ(GameData::ShowRateLevel(), 0);

    // The same wait with home left open does change the level, which shows that 1.2 seconds is
    // long enough for the unchanged 0 above to mean something.
    home->Open();
    StepFor(1.2f);
    EXPECT_EQ(GameData::ShowRateLevel(), 1);
}

TEST_F(HomeSettingsTest, HomeOpensTheCollectionAndADueRatingHost) {
    home->OnClickCollection();
    auto* collection = Kivo::Main::UI()->Get<Game::CollectionUI>(true);
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->IsShowing());
    EXPECT_FALSE(home->IsShowing());

    // This is the due case of the schedule test: count 0, level 0 and one makeover. The values are
    // stored before Open, ahead of the delayed check it starts.
    GameData::ShowRateCount(0);
    GameData::ShowRateLevel(0);
    PlayMakeOvers(1);
    home->Open();
    StepFor(1.2f);
    auto* rating = Kivo::Main::UI()->Get<Game::RateUI>(true);
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(rating->IsShowing());
}

TEST_F(HomeSettingsTest, FirstLaunchShowsTheHintAndTheBlockingLayer) {
    EXPECT_TRUE(home->objBlock->activeSelf());
    EXPECT_TRUE(home->BaseTutorial->objContent->activeSelf());
    PlayMakeOvers(1);
    // Home is already open from the start, so it is opened again to take up the new makeover
    // count.
    home->Open();
    EXPECT_FALSE(home->objBlock->activeSelf());
}

TEST_F(HomeSettingsTest, ThePlayButtonSitsByTheBannerAndTheScreenHeight) {
    struct Case {
        bool removeBanner;
        int height;
        float y;
    };
    constexpr float kAuthored = -190.0f;
    // Without the banner the button sits at -400 on both heights tried. With it, a height of 1399
    // gives -100, while 1400 already keeps the authored place, so the limit itself belongs to the
    // taller side.
    for (const Case& c : {Case{true, 1000, -400.0f}, Case{true, 2400, -400.0f}, Case{false, 1399, -100.0f},
                          Case{false, 1400, kAuthored}})
        EXPECT_EQ(HomeUI::PlayButtonY(c.removeBanner, c.height, kAuthored), c.y) << c.removeBanner << " " << c.height;
    // The test screen is 1920 high: the authored place.
    EXPECT_EQ(home->_btnPlay->GetComponent<engine::RectTransform>()->anchoredPosition().y, kAuthored);
}

TEST_F(HomeSettingsTest, TheCountUpRisesOverASecondThenShowsTheStoredBalance) {
    // AddCoin takes a difference, so this brings the balance to exactly 160 whatever was stored,
    // in line with the event's target.
    GameData::AddCoin(160 - GameData::Coin());
    Game::AddCoinGameEvent e;
    e.preCoin = 100;
    e.targetCoin = 160;
    Kivo::Main::Event()->Publish(e);
    engine::Text* text = coins->_coinText.Get();
    EXPECT_EQ(text->text(), "100");
    int last = 100;
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 1.0f - 1e-4f) {
        world.Step();
        const int shown = std::stoi(text->text());
        // The step just taken may have crossed the one-second mark, where the text may already
        // read 160 and the scale is settling, so the limits apply only while the second is still
        // running.
        if (engine::Time::time() - start < 1.0f - 1e-4f) {
            EXPECT_GE(shown, last);
            EXPECT_LT(shown, 160);
            const float scale = text->transform()->localScale().x;
            EXPECT_GE(scale, 1.0f);
            EXPECT_LE(scale, 1.2f);
        }
        last = shown;
    }
    // One more frame lets the count end on the stored balance and return the scales to 1.
    world.Step();
    EXPECT_EQ(text->text(), "160");
    EXPECT_EQ(text->transform()->localScale().x, 1.0f);
    EXPECT_EQ(coins->_coinRoot->localScale().x, 1.0f);

    // A value that would fall below zero is shown as 0.
    EXPECT_EQ(CoinUI::CountValue(10, -50, 0.5f), 0);
    EXPECT_EQ(CoinUI::CountValue(0, 5, 0.5f), 2);  // 2.5 goes to the even neighbour
    EXPECT_EQ(CoinUI::CountValue(0, 7, 0.5f), 4);  // 3.5 as well
}

TEST_F(HomeSettingsTest, EarnedCoinsFlyToTheCounter) {
    Kivo::UIParticle* particles = Kivo::Main::UI()->UIParticle();
    ASSERT_NE(particles, nullptr);
    Game::AddCoinGameEvent e;
    e.preCoin = GameData::Coin();
    e.targetCoin = e.preCoin + 20;
    e.AddCoinEffect = true;
    e.PointSpawm = engine::Ref<engine::Transform>(home->transform());
    Kivo::Main::Event()->Publish(e);
    world.Step();
    // A running particle routine after a single step is the sign that the coins have taken off;
    // their arrival is not awaited.
    EXPECT_FALSE(particles->ActiveRoutines().empty());
}

TEST_F(HomeSettingsTest, AHiddenCounterKeepsItsText) {
    coins->Hide();
    world.Step();
    const std::string before = coins->_coinText->text();
    Game::AddCoinGameEvent e;
    e.preCoin = 0;
    e.targetCoin = 999;
    e.AddCoinEffect = true;
    e.PointSpawm = home->transform();
    Kivo::Main::Event()->Publish(e);
    // Thirty steps give a counter that still reacted the time to move toward 999, so unchanged
    // text means the event was ignored.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(coins->_coinText->text(), before);
}

TEST_F(HomeSettingsTest, SettingsFromHomeOrFromASongShowTheirOwnForm) {
    // The argument true marks an opening from home: no extra buttons, a popup 688 high, and the
    // game state stays Home.
    auto* settings = Kivo::Main::UI()->Open<SettingUI>(engine::Args::Of(true));
    EXPECT_TRUE(settings->isOpenInHome);
    EXPECT_FALSE(settings->objButton->activeSelf());
    EXPECT_EQ(settings->rtPopup->sizeDelta(), engine::Vector2(825.0f, 688.0f));
    EXPECT_EQ(Game::GameManager::Instance()->GameState, Game::GameState::Home);
    settings->Hide();
    world.Step();

    // Opened without the argument, the same screen takes its in-song form: the buttons show, the
    // popup grows to 855 and the game is paused.
    Kivo::Main::UI()->Open<SettingUI>();
    EXPECT_FALSE(settings->isOpenInHome);
    EXPECT_TRUE(settings->objButton->activeSelf());
    EXPECT_EQ(settings->rtPopup->sizeDelta(), engine::Vector2(825.0f, 855.0f));
    EXPECT_EQ(Game::GameManager::Instance()->GameState, Game::GameState::Pause);
}

TEST_F(HomeSettingsTest, ASwitchMovesOnRealTimeWhileTheGameIsPaused) {
    auto* settings = Kivo::Main::UI()->Open<SettingUI>(engine::Args::Of(true));
    GameData::Music(true);
    settings->UpdateMusic(true);
    // Lets the switch finish moving to its on side before time stops, so the next move starts from
    // a known place.
    StepFor(0.3f);
    engine::Time::SetTimeScale(0.0f);
    settings->OnClickMusic();
    EXPECT_FALSE(GameData::Music());
    EXPECT_EQ(settings->txtMusic->text(), "OFF");
    // Game time stands still here, so a move timed by it would not have left its start.
    StepFor(0.26f);
    EXPECT_FLOAT_EQ(settings->objTogle[0]->transform()->localPosition().x, -settings->posInitTogle);
    EXPECT_FLOAT_EQ(settings->txtMusic->transform()->localPosition().x, settings->posInitTxt);
    // The switch is off when its x is the negative of the stored one. At 0 both sides would be the
    // same place and the check above would prove nothing.
    EXPECT_GT(settings->posInitTogle, 0.0f);

    // Closing must let game time run again and pass the changed switch on to the sound service.
    settings->OnClickClose();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sound->IsEnableMusic);
}

TEST_F(HomeSettingsTest, AModeWithoutAScoreReadsQuestionMarks) {
    // Only the piano gets a score, so the second text shows it while the first, whose mode has
    // none, keeps its question marks.
    GameData::AddScore(GameMode::Piano, 120);
    auto* chooser = Kivo::Main::UI()->Open<Game::SelectMiniGameUI>();
    EXPECT_EQ(chooser->txtScore1->text(), "SCORE:???");
    EXPECT_EQ(chooser->txtScore2->text(), "SCORE:120");
}

TEST_F(HomeSettingsTest, MusicSwitchedOffDuringAPausedSongStaysPausedAfterClose) {
    UseSongAndClick();
    GameData::Music(true);
    Game::GameManager* game = Game::GameManager::Instance();
    game->GameMode = GameMode::MusicDance;
    game->SelectGame();
    world.Step();
    sound->Play("Song");
    // The song is paused before the settings open, so switching the music off meets an entry that
    // is already paused.
    game->CurrentGame()->PauseGame();
    auto* settings = Kivo::Main::UI()->Open<SettingUI>();

    settings->OnClickMusic();
    settings->OnClickClose();

    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->GameState, Game::GameState::Play);
    // Closing resumes the game, but with music off the song has to keep its paused entry and
    // neither vanish nor sound. The assertion on one entry also guards the index 0 in the next
    // line.
    ASSERT_EQ(PlayingMusic(), 1u);
    EXPECT_TRUE(sound->GetListMusicInfos()[0].isPaused);
}

} // namespace
