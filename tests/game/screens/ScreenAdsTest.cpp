// The screens' ad requests as the mediation network receives them (which
// banner and MREC views each opening leaves on screen, and the rewarded ads
// of the result and makeover screens from the button to the reward), and
// the screens' layout beside the views they show.

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/ItemTab.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/TabsPart.h"
#include "game/rhythm/MusicDance.h"
#include "game/screens/LoseUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/SelectMusicUI.h"
#include "game/screens/WinUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/widgets/BannerBackground.h"
#include "tests/game/SdkGameSupport.h"

namespace {

using Game::GameData;
using Game::GameManager;

// Runs the screens against a fake ad network. A test sets the views, opens a screen or taps a
// button, steps some frames for the requests to arrive, and then asks the network what is showing.
// CallMark and CallsSince limit the call list to one action.
class ScreenAdsTest : public GameTest::SdkGameFixture {
protected:
    Kivo::UIManager* ui() { return Kivo::Main::UI(); }

    // Brings all three views to a known state and confirms it before a screen opens. A failed
    // ASSERT here leaves only this helper, so the calling test goes on and reports its own
    // failures as well.
    void SetViews(bool banner, bool top, bool bottom) {
        if (banner)
            Ovix::AdsManager::ShowBanner("test", "");
        else
            Ovix::AdsManager::HideBanner("");
        SetMRec("mrec_top", top);
        SetMRec("mrec_bottom", bottom);
        world.Step(3);
        ASSERT_EQ(BannerShown(), banner);
        ASSERT_EQ(TopMRecShown(), top);
        ASSERT_EQ(BottomMRecShown(), bottom);
    }

    static void SetMRec(const char* name, bool shown) {
        if (shown)
            Ovix::AdsManager::ShowMRec("test", name);
        else
            Ovix::AdsManager::HideMRec(name);
    }

    // The interstitial a screen asks for on opening, when the rules let it
    // show, is closed by the user.
    void CloseInterstitialIfShown() {
        // Whether an interstitial appears depends on the ad rules, so either outcome is accepted.
        // One left open would still be the overlay when a later step looks for its own ad.
        if (network->IsOverlayOpen()) CloseFullScreenAd();
    }

    // The user taps the rewarded-ad button: the network shows the reward
    // unit and the SDK logs the placement; watching it to the end earns it.
    void WatchRewardedAd(const std::function<void()>& tap, const std::string& placement) {
        // The wait comes before the mark, so the load calls stay out of the list and the "show"
        // call found there belongs to this tap.
        world.StepSeconds(1.5f);  // the unit is loaded (again)
        const size_t mark = CallMark();
        tap();
        world.Step(3);
        ASSERT_TRUE(network->IsOverlayOpen()) << placement;
        const std::vector<std::string> calls = CallsSince(mark);
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("show:Rewarded:") + GameTest::AdUnits::Reward),
                  calls.end())
            << placement;
        ASSERT_FALSE(Placements("ad_reward_show").empty());
        // Placements pile up over a test that watches several ads, so only the last one is
        // compared with this tap.
        EXPECT_EQ(Placements("ad_reward_show").back(), placement);
        CloseFullScreenAd();
    }

    void StartDanceRun() {
        GameManager* hub = GameManager::Instance();
        hub->GameMode = Game::GameMode::MusicDance;
        hub->SelectGame();
        world.Step();
    }
};

TEST_F(ScreenAdsTest, EachScreenLeavesTheViewsItNames) {
    // Each row opens its screen in its own way but returns a plain View, so one loop can check and
    // hide them all.
    struct Case {
        const char* screen;
        std::function<Kivo::View*()> open;
        bool banner, top, bottom;
    };
    const Case cases[] = {
        {"song list",
         [&] {
             // Set before the song list opens, so the screen starts in the dance mode.
             GameManager::Instance()->GameMode = Game::GameMode::MusicDance;
             return ui()->Open<Game::SelectMusicUI>();
         },
         false, false, true},
        {"revive", [&] { return ui()->Open<Game::ReviveUI>(); }, false, true, false},
        {"win", [&] { return ui()->Open<Game::WinUI>(engine::Args::Of(40, true)); }, false, true, false},
        {"lose", [&] { return ui()->Open<Game::LoseUI>(engine::Args::Of(40, true)); }, false, true, false},
        {"makeover",
         [&] {
             GameManager::Instance()->SelectGameMakeOver();
             // Starting the makeover game brings up its screen, so the row looks the screen up
             // instead of opening it a second time.
             return ui()->Get<Game::MakeOverUI>(true);
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each view starts the other way round, so every one the screen
        // names has to change. The result screens leave "mrec_bottom" alone.
        const bool keepsBottom = c.screen == std::string("win") || c.screen == std::string("lose");
        // For the song list, which ends with only the bottom MREC, the start is banner and top on,
        // bottom off. For win, the bottom view starts hidden and must still be hidden afterwards.
        SetViews(!c.banner, !c.top, keepsBottom ? c.bottom : !c.bottom);
        Kivo::View* screen = c.open();
        ASSERT_NE(screen, nullptr);
        world.Step(3);
        CloseInterstitialIfShown();
        EXPECT_EQ(BannerShown(), c.banner);
        EXPECT_EQ(TopMRecShown(), c.top);
        EXPECT_EQ(BottomMRecShown(), c.bottom);
        screen->Hide();
        // A row may have started a game, so it is ended here, and 30 frames pass before the next
        // row sets its views.
        GameManager::Instance()->DestroyCurrentGame();
        world.Step(30);
    }
}

TEST_F(ScreenAdsTest, TheResultScreensRewardedAdsReviveAndTriple) {
    StartDanceRun();
    auto* run = dynamic_cast<Game::MusicDance*>(GameManager::Instance()->CurrentGame());
    ASSERT_NE(run, nullptr);
    // Set to a value the revive never leaves behind, so the 3 read later must come from the
    // reward.
    run->currentHeart = -1;
    Game::ReviveUI* revive = ui()->Open<Game::ReviveUI>();
    world.Step();
    WatchRewardedAd([&] { revive->ClickBtnReviveAds(); }, "revive");
    EXPECT_FALSE(revive->IsShowing());
    EXPECT_EQ(run->currentHeart, 3);
    // Reviving goes back to the dance run, so the banner returns and the top MREC of the revive
    // screen goes away.
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(TopMRecShown());
    EXPECT_FALSE(BottomMRecShown());

    GameManager::Instance()->DestroyCurrentGame();
    world.Step();
    // Brings the balance to exactly 500, so the tripled reward of 3 * 40 must end at 620.
    GameData::AddCoin(500 - GameData::Coin());
    Game::WinUI* win = ui()->Open<Game::WinUI>(engine::Args::Of(40, true));
    world.Step(3);
    CloseInterstitialIfShown();
    WatchRewardedAd([&] { win->ClickBtnRewardAds(); }, "win");
    EXPECT_EQ(GameData::Coin(), 620);
    EXPECT_EQ(win->txtReward->text(), "120");
    // Once the triple is earned its button disappears, so it can't be claimed twice.
    EXPECT_FALSE(win->btnRewardAds->gameObject()->activeSelf());
}

// A makeover played as a player taps it: a gold card bought on one tab, an
// ad card on the last one, Done; and the Prev button's refill on the way.
TEST_F(ScreenAdsTest, TheMakeoverRewardedAdsStepBackAndUnlockAndDoneStillCompletes) {
    GameManager* hub = GameManager::Instance();
    hub->SelectGameMakeOver();
    auto* screen = ui()->Get<Game::MakeOverUI>(true);
    Game::TabsPart* tabs = screen->tabsPart.Get();
    world.Step();
    screen->OnPlayGame(0);
    tabs->OnClickNext();
    // Moving to another tab takes time, so the test waits 1.6 seconds after each step before it
    // reads the tab or taps again.
    world.StepSeconds(1.6f);
    ASSERT_EQ(tabs->tabIndex, 1);
    GameData::NumPrevAdCurrent(0);
    // The count was written straight into GameData, so the side buttons have to be refreshed to
    // match it before the tap.
    tabs->RefreshSideBtn();
    WatchRewardedAd([&] { tabs->OnClickPrevAds(); }, "prev_btn");
    EXPECT_EQ(tabs->tabIndex, 0);
    // With 0 steps left, the reward both refills the counter and takes the step back at once,
    // leaving 9, and the label shows the same number.
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 9);
    EXPECT_EQ(tabs->txtPrev->text(), "PREV(9)");

    // Skips inactive children and gives null when no card is active. The cards change with the
    // tab, so it is called again after each move rather than kept.
    auto firstCard = [&] {
        for (int i = 0; i < screen->PartContains->childCount(); ++i) {
            engine::GameObject* child = screen->PartContains->GetChild(i)->gameObject();
            if (child->activeSelf()) return child->GetComponent<Game::ItemPart>();
        }
        return static_cast<Game::ItemPart*>(nullptr);
    };
    GameData::AddCoin(500 - GameData::Coin());
    // Moves forward only, so it ends just because the Hat tab lies after the current one.
    while (tabs->PartType() != Game::PartType::Hat) {
        tabs->OnClickNext();
        world.StepSeconds(1.6f);
    }
    Game::ItemPart* hat = firstCard();
    ASSERT_EQ(hat->unLockType, Game::UnLockType::Gold);
    hat->SelectPart();
    // The price is read from the card itself, so the check holds whatever the hat costs, as long
    // as 500 coins cover it.
    EXPECT_EQ(GameData::Coin(), 500 - hat->Item().UnlockValue);
    tabs->OnClickNext();
    world.StepSeconds(1.6f);
    ASSERT_EQ(tabs->PartType(), Game::PartType::Wing);

    Game::ItemPart* wing = firstCard();
    ASSERT_EQ(wing->unLockType, Game::UnLockType::Ads);
    WatchRewardedAd([&] { wing->SelectPart(); }, "item_part");
    EXPECT_TRUE(wing->IsUnlocked());
    // Unlocking by ad also selects the card, so no second tap is needed before Done.
    EXPECT_EQ(screen->currentItemPart.Get(), wing);

    tabs->OnClickDone();
    world.StepSeconds(1.6f);
    EXPECT_TRUE(ui()->Get<Game::CompleteUI>(true)->IsShowing());
    // The wing was picked on the last tab, so its part name is the last entry of the saved skin.
    EXPECT_EQ(GameData::GetCurrentSkin().back(), wing->Item().PartName);
}

// Allows half a pixel of rounding on each side: with an outer left edge at 10, an inner edge at
// 9.6 passes and one at 9.4 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The revive and result screens share the screen with the top MREC: their
// panel stands below it at its authored size, with every control in view.
TEST_F(ScreenAdsTest, TheResultPanelsStandBelowTheTopMRec) {
    // The controls come from a function because they can be read only once the screen is open. Its
    // cast relies on the row's own open function returning that same screen type.
    struct Case {
        const char* screen;
        std::function<Kivo::View*()> open;
        float panelWidth;
        std::function<std::vector<engine::Component*>(Kivo::View*)> controls;
    };
    const Case cases[] = {
        {"revive", [&] { return ui()->Open<Game::ReviveUI>(); }, 820.0f,
         [](Kivo::View* view) -> std::vector<engine::Component*> {
             auto* revive = static_cast<Game::ReviveUI*>(view);
             return {revive->txtCD.Get(), revive->imgFill.Get(), revive->btnReviveAds.Get(), revive->btnNoThanks.Get()};
         }},
        {"win", [&] { return ui()->Open<Game::WinUI>(engine::Args::Of(40, true)); }, 860.0f,
         [](Kivo::View* view) -> std::vector<engine::Component*> {
             auto* win = static_cast<Game::WinUI*>(view);
             return {win->skel.Get(), win->txtReward.Get(), win->btnRewardAds.Get(), win->btnHome.Get(),
                     win->btnNext.Get()};
         }},
        {"lose", [&] { return ui()->Open<Game::LoseUI>(engine::Args::Of(40, true)); }, 860.0f,
         [](Kivo::View* view) -> std::vector<engine::Component*> {
             auto* lose = static_cast<Game::LoseUI*>(view);
             return {lose->skel.Get(), lose->txtReward.Get(), lose->btnHome.Get(), lose->btnNext.Get(),
                     lose->btnReplay.Get()};
         }},
    };
    const engine::Rect screenRect(0.0f, 0.0f, 1080.0f, 1920.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Kivo::View* screen = c.open();
        world.Step(3);
        CloseInterstitialIfShown();
        ASSERT_TRUE(TopMRecShown());
        // Measured after the screen has opened and the view is confirmed as showing, so the
        // overlap test below compares two rectangles that are really on screen.
        const engine::Rect mrec = ViewRect(ViewFormat::MRec, GameTest::AdUnits::MRecTop);
        engine::Transform* panel = screen->transform()->Find("Stack/Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Rect panelRect = ScreenRectOf(panel);
        // The width is measured on screen, so a panel scaled down to fit under the MREC would fail
        // here even if it overlapped nothing.
        EXPECT_NEAR(panelRect.width, c.panelWidth, 0.5f);
        EXPECT_FALSE(panelRect.Overlaps(mrec));
        EXPECT_TRUE(Inside(panelRect, screenRect));
        for (engine::Component* control : c.controls(screen)) {
            // Has to come before the trace, which reads the control's name through the pointer.
            ASSERT_NE(control, nullptr);
            SCOPED_TRACE(control->gameObject()->name());
            EXPECT_TRUE(Inside(ScreenRectOf(control), panelRect));
        }
        screen->Hide();
        GameManager::Instance()->DestroyCurrentGame();
        world.Step(30);
    }
}

// The makeover's tab bar and its buttons stay clear of the banner and the
// strip behind it, on the reference phone and on the narrowest one.
class MakeOverBannerTest : public GameTest::SdkGameFixture,
                           public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size goes to the base fixture, so the game starts at that resolution instead of being
    // resized later. GetParam is static and already set when the test object is built, so it can
    // be used this early.
    MakeOverBannerTest() : SdkGameFixture(GetParam().first, GetParam().second) {}
};

TEST_P(MakeOverBannerTest, TheTabBarStandsAboveTheBanner) {
    GameManager::Instance()->SelectGameMakeOver();
    world.Step();
    auto* screen = Kivo::Main::UI()->Get<Game::MakeOverUI>(true);
    screen->OnPlayGame(0);
    world.Step(3);
    ASSERT_TRUE(BannerShown());
    const auto* strip = engine::Object::FindObjectOfType<Ovix::BannerBackground>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->_canvasUI->gameObject()->activeSelf());
    const engine::Rect stripRect = ScreenRectOf(strip->_rectBackground.Get());
    const engine::Rect bannerRect = ViewRect(ViewFormat::Banner, GameTest::AdUnits::Banner);
    // A strip with no height would let the overlap checks below pass without proving anything.
    EXPECT_GT(stripRect.height, 0.0f);
    Game::TabsPart* tabs = screen->tabsPart.Get();
    // Both forms of the Prev button are measured, whichever one is showing, because either can
    // appear in the same bar.
    std::vector<engine::Component*> controls{tabs->btnPrev.Get(), tabs->btnPrevAds.Get(), tabs->btnNext.Get(),
                                             tabs->btnDone.Get()};
    for (const auto& tab : tabs->itemTabs) controls.push_back(tab.Get());
    for (engine::Component* control : controls) {
        SCOPED_TRACE(control->gameObject()->name());
        const engine::Rect rect = ScreenRectOf(control);
        EXPECT_FALSE(rect.Overlaps(stripRect));
        EXPECT_FALSE(rect.Overlaps(bannerRect));
        // The y axis points up, so the control's lower edge must be at or above the strip's upper
        // edge. This also rejects a control lying wholly below the strip, which the overlap checks
        // would let through.
        EXPECT_GE(rect.yMin(), stripRect.yMax());
    }
}

// Both sizes have the same 9:16 shape, the second at half the pixels, so the pair tests how the
// layout and the ad views scale against each other.
INSTANTIATE_TEST_SUITE_P(Phones, MakeOverBannerTest,
                         testing::Values(std::pair<int, int>{1080, 1920}, std::pair<int, int>{540, 960}));

} // namespace
