/*
 * Plays the end of a run through the revive, win and lose screens and checks countdown, coins,
 * buttons and logged events. The first fixture calls the screens' click and ad-result methods
 * directly, so a test picks the ad outcome itself, and it gathers coin events from the event bus.
 * The second fixture starts the game from the splash with a fake analytics service and reads back
 * what was logged. Coins, play counts and the selected song sit in shared GameData, so tests set
 * them before opening a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/TrackingData.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/LoseUI.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/RunTracking.h"
#include "game/screens/WinUI.h"
#include "sdk/services/AnalyticsManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::GameData;
using Game::GameManager;
using Game::GameMode;
using Game::LoseUI;
using Game::ReviveUI;
using Game::WinUI;

// Keeps a copy of each event, so a test can read the fields after the handler has returned.
struct CoinEvents {
    void OnCoin(Game::AddCoinGameEvent& e) { seen.push_back(e); }
    std::vector<Game::AddCoinGameEvent> seen;
};

class ResultScreensTest : public GameTest::GameSceneFixture {
protected:
    ResultScreensTest() {
        world.Step();  // the hubs start: home and coins open
        Kivo::Main::Event()->Subscribe<Game::AddCoinGameEvent>(
            Kivo::EventBusManager::Callback<Game::AddCoinGameEvent>::Bind(&coinEvents, &CoinEvents::OnCoin));
    }

    // A dance run in progress, as the song list starts one.
    void StartDanceRun() {
        // The mode has to be set first, because SelectGame takes no argument that says which game
        // to start.
        GameManager* game = GameManager::Instance();
        game->GameMode = GameMode::MusicDance;
        game->SelectGame();
        world.Step();
    }
    ReviveUI* OpenRevive() {
        return Kivo::Main::UI()->Open<ReviveUI>();
    }
    LoseUI* Lose() const { return Kivo::Main::UI()->Get<LoseUI>(true); }
    // Counts the toasts that exist now, not those raised by one action, so earlier toasts must be
    // gone before a test expects exactly one.
    size_t Toasts() const { return engine::Object::FindObjectsOfType<Game::NotificationUI>().size(); }
    // AddCoin takes a difference, so the target is turned into one: going from 540 to 500 adds
    // -40.
    static void SetCoins(int coins) { GameData::AddCoin(coins - GameData::Coin()); }
    static float X(const engine::Ref<engine::Button>& button) { return button->transform()->localPosition().x; }

    CoinEvents coinEvents;
};

TEST_F(ResultScreensTest, TheReviveCountdownRunsFiveToZeroThenSettlesTheRunOnce) {
    StartDanceRun();
    ReviveUI* revive = OpenRevive();
    struct Shown {
        std::string text;
        bool red, noThanks;
    };
    std::vector<Shown> seen;
    // Adds an entry only when the text changes. Each number therefore appears once, with the
    // colour and button state of the first frame that showed it.
    auto record = [&] {
        const std::string text = revive->txtCD->text();
        if (!seen.empty() && seen.back().text == text) return;
        seen.push_back({text, revive->txtCD->color() == engine::Color(1, 0, 0, 1),
                        revive->btnNoThanks->gameObject()->activeSelf()});
    };
    record();
    const float start = engine::Time::time();
    int loseOpenings = 0;
    // Six seconds cover the count from five and leave about one more, in which a second opening of
    // the lose screen would still be counted.
    while (engine::Time::time() - start < 6.0f) {
        // Visibility is read before and after the frame, so only a change from hidden to showing
        // counts, not each frame the screen stays up.
        const bool wasShowing = Lose() && Lose()->IsShowing();
        world.Step();
        if (!wasShowing && Lose() && Lose()->IsShowing()) ++loseOpenings;
        record();
    }
    std::vector<std::string> texts;
    for (const Shown& s : seen) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    for (const Shown& s : seen) {
        // From 3 down to 0 the number is red and the No Thanks button is visible; at 5 and 4
        // neither holds.
        const bool low = s.text != "5" && s.text != "4";
        EXPECT_EQ(s.red, low) << s.text;
        EXPECT_EQ(s.noThanks, low) << s.text;
    }
    EXPECT_EQ(loseOpenings, 1);
    EXPECT_TRUE(revive->IsSettled());
    EXPECT_EQ(GameManager::Instance()->CurrentGame(), nullptr);
    EXPECT_EQ(revive->txtCD->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(ResultScreensTest, ASecondSettlementOfTheSameOfferDoesNothing) {
    StartDanceRun();
    ReviveUI* revive = OpenRevive();
    int loseOpenings = 0;
    // The listener is added before the first settlement, so it hears each opening, including one
    // that would happen inside the click itself.
    Kivo::Main::UI()->Get<LoseUI>(true)->EventAfterOpened.AddListener([&] { ++loseOpenings; });
    revive->ClickNoThanks();
    // No frame runs between the two calls, so the second one meets the offer just after it was
    // settled.
    revive->OnLose();  // the countdown reaching 0 under a closing transition
    world.Step();
    EXPECT_EQ(loseOpenings, 1);
    EXPECT_TRUE(Lose()->IsShowing());
}

TEST_F(ResultScreensTest, ThePendingReviveAdFreezesTheOfferAndALateAnswerRevivesNothing) {
    StartDanceRun();
    ReviveUI* revive = OpenRevive();
    revive->ClickBtnReviveAds();
    const float frozen = revive->currentCD;
    for (int i = 0; i < 120; ++i) world.Step();
    EXPECT_FLOAT_EQ(revive->currentCD, frozen);

    // A failed ad gives the time back where it stood.
    revive->OnReviveAdsDone(Ovix::AdShowStatus::ShowOk, false);
    // The status is ShowOk but the reward flag is false: an ad that was shown yet not earned still
    // brings one toast and no revive.
    EXPECT_EQ(Toasts(), 1u);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_LT(revive->currentCD, frozen);

    // Declined while a second ad is up: its reward comes too late.
    revive->ClickBtnReviveAds();
    revive->ClickNoThanks();
    // Cleared here so that the error count below covers the late reward and the frame after it,
    // nothing earlier.
    world.logs().Clear();
    revive->OnReviveAdsDone(Ovix::AdShowStatus::ShowOk, true);
    world.Step();
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(revive->IsShowing());
    EXPECT_TRUE(Lose()->IsShowing());
}

TEST_F(ResultScreensTest, TheWinScreenPaysOnceAndTheTripleRewardReplacesThePlainOne) {
    struct Case {
        const char* name;
        bool tripleTried;
        Ovix::AdShowStatus status;
        bool earned;
        int coinsAfter;
        std::string shown;
    };
    // Starting from 500, the plain reward gives 500 + 40 = 540 and the triple gives 500 + 3 * 40 =
    // 620. Without internet the plain 40 is still paid, and the button stays usable for another
    // try.
    for (const Case& c : {Case{"home", false, Ovix::AdShowStatus::ShowOk, false, 540, "40"},
                          Case{"triple", true, Ovix::AdShowStatus::ShowOk, true, 620, "120"},
                          Case{"offline", true, Ovix::AdShowStatus::NoInternet, false, 540, "40"}}) {
        SetCoins(500);
        coinEvents.seen.clear();
        WinUI* win = Kivo::Main::UI()->Open<WinUI>(engine::Args::Of(40, true));
        if (c.tripleTried) win->OnRewardAdsDone(c.status, c.earned);
        EXPECT_EQ(win->txtReward->text(), c.shown) << c.name;
        if (!c.earned && c.tripleTried) {
            EXPECT_EQ(Toasts(), 1u) << c.name;
            EXPECT_TRUE(win->btnRewardAds->interactable()) << c.name;
        }
        win->ClickBtnHome();
        // Read after the Home click, which closes the reward: the total must hold one payment,
        // either 40 or 120, never both.
        EXPECT_EQ(GameData::Coin(), c.coinsAfter) << c.name;
        ASSERT_EQ(coinEvents.seen.size(), 1u) << c.name;
        EXPECT_TRUE(coinEvents.seen[0].AddCoinEffect);
        // The event's numCoin is 20 in all three cases, whether 40 or 120 coins were paid, so it
        // can't be read as the amount.
        EXPECT_EQ(coinEvents.seen[0].numCoin, 20);
        // Without this wait a toast from one case could still exist in the next and break its
        // count of one.
        for (int i = 0; i < 200; ++i) world.Step();  // toasts and transitions end
    }
}

TEST_F(ResultScreensTest, TheLoseButtonsFollowWhereTheSongCameFrom) {
    struct Case {
        bool isPlayInHome;
        engine::Vector2 nextSize;
        float nextX, homeX;
        bool replay;
    };
    LoseUI* lose = Kivo::Main::UI()->Open<LoseUI>(engine::Args::Of(40, true));
    // A song not started from home leaves Next and Home mirrored at 125 and -125 with no Replay.
    // One started from home centres a wider Next, moves Home to -272 and shows Replay.
    for (const Case& c : {Case{false, {205.0f, 123.0f}, 125.0f, -125.0f, false},
                          Case{true, {250.0f, 123.0f}, 0.0f, -272.0f, true}}) {
        lose->RefreshButton(c.isPlayInHome);
        EXPECT_EQ(lose->rectBtnNext->sizeDelta(), c.nextSize) << c.isPlayInHome;
        EXPECT_EQ(X(lose->btnNext), c.nextX) << c.isPlayInHome;
        EXPECT_EQ(X(lose->btnHome), c.homeX) << c.isPlayInHome;
        EXPECT_EQ(lose->btnReplay->gameObject()->activeSelf(), c.replay) << c.isPlayInHome;
    }
    // Opened again without data: the coins and the flag stay.
    lose->Hide();
    world.Step();
    Kivo::Main::UI()->Open<LoseUI>();
    // The 40 comes from the first opening's arguments; the second opening passes none and must not
    // reset it.
    EXPECT_EQ(lose->rewardValue, 40);
    EXPECT_TRUE(lose->isPlayInHome);
    EXPECT_EQ(lose->txtReward->text(), "40");
}

TEST_F(ResultScreensTest, TheWinButtonsStartOppositeAndNextAfterAMakeoverStartsOne) {
    WinUI* win = Kivo::Main::UI()->Open<WinUI>(engine::Args::Of(10, false));
    // Read before any frame runs, so these are the starting positions: Home left of the centre and
    // Next the same distance to the right.
    EXPECT_EQ(X(win->btnHome), -win->posInitButton);
    EXPECT_EQ(X(win->btnNext), win->posInitButton);
    win->ClickNext();
    EXPECT_EQ(GameManager::Instance()->GameMode, GameMode::MakeOver);
    EXPECT_NE(GameManager::Instance()->CurrentGame(), nullptr);
}

TEST_F(ResultScreensTest, ASelectedSongMissingFromTheCatalogueLogsAnEmptyName) {
    GameData::MusicSelected(999);
    world.logs().Clear();
    // An unknown id yields an empty name and one logged error, so callers still get a usable
    // string.
    EXPECT_EQ(Game::RunTracking::MusicName(), "");
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
}

} // namespace

namespace {

// The end-of-run events as the analytics back end receives them.
class ResultAnalyticsTest : public ::testing::Test {
protected:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The fake must be set to answer and be put in use before the splash starts the game, since
    // start-up is when analytics asks for its dependencies. The members are already built when
    // this body runs.
    ResultAnalyticsTest() {
        analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        engine::outside::AnalyticsService::Use(analytics);
        engine::Screen::SetResolution(1080, 1920);
        GameTest::StartFromTheSplash(world);
    }
    // Returns the named events in the order they were logged, with parameters in their logged
    // order too. It reads each value as a string, and std::get throws for any other type, so it
    // suits only events whose parameters are all strings.
    std::vector<std::pair<std::string, Params>> Logged(const std::vector<std::string>& names) const {
        std::vector<std::pair<std::string, Params>> found;
        for (const auto& event : analytics->events()) {
            if (std::find(names.begin(), names.end(), event.name) == names.end()) continue;
            Params params;
            for (const auto& parameter : event.parameters)
                params.emplace_back(parameter.name, std::get<std::string>(parameter.value));
            found.emplace_back(event.name, params);
        }
        return found;
    }

    engine::testing::World world;
    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics =
        std::make_shared<engine::outside::FakeAnalyticsService>();
};

TEST_F(ResultAnalyticsTest, AWonPianoMiniGameLogsItsEndThenItsWin) {
    ASSERT_EQ(Ovix::AnalyticsManager::IsInitialized(), true);
    // The catalogue hands out a const song; the cast lets the test give it a name with a capital
    // and a space, which the log must turn into "my_song".
    auto* song = const_cast<Game::SongInfor*>(Game::DataManager::Instance()->SongData->GetSongWithId(0));
    song->SongName = "My Song";
    GameData::MusicSelected(0);
    GameManager::Instance()->GameMode = GameMode::Piano;
    // Seven plays become the level id "0007", padded with zeros to four digits.
    for (int i = 0; i < 7; ++i) GameData::InCreaseCountPlay(GameMode::Piano);
    // Restarts the run's clock, so the time spent in start-up stays out of the duration. The loop
    // below then runs just past 12.2 seconds, which is logged as "12".
    Game::TrackingData::ResetTracking();
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 12.2f) world.Step();

    Kivo::Main::UI()->Open<WinUI>(engine::Args::Of(40, true));

    const Params base{{"name", "Piano"}, {"music_name", "my_song"}, {"level_id", "0007"}, {"duration", "12"}};
    // Both events share the same parameters, and the end event adds its status last; the
    // comparison is sensitive to that position.
    Params end = base;
    end.emplace_back("status", "win");
    EXPECT_EQ(Logged({"mini_end", "mini_win"}),
              (std::vector<std::pair<std::string, Params>>{{"mini_end", end}, {"mini_win", base}}));
}

} // namespace
