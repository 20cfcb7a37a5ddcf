// Where the home flow's screens put their controls beside the banner and
// MREC views they share the screen with, on the reference phone and on a
// phone half its size: every control stays inside the screen, clear of each
// view the network shows, and a popup keeps the size its screen gives it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/makeover/CompleteUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/RateUI.h"
#include "game/screens/SelectMiniGameUI.h"
#include "game/screens/SettingUI.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/widgets/PopupRating.h"
#include "tests/game/SdkGameSupport.h"

namespace {

using Game::GameManager;

class ScreenLayoutTest : public GameTest::SdkGameFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    ScreenLayoutTest() : SdkGameFixture(GetParam().first, GetParam().second) {}

    Kivo::UIManager* ui() { return Kivo::Main::UI(); }

    // Screen pixels per canvas unit: the canvas is 1080 units wide.
    float Scale() const { return static_cast<float>(GetParam().first) / 1080.0f; }
    engine::Rect Screen() const {
        return engine::Rect(0.0f, 0.0f, static_cast<float>(GetParam().first), static_cast<float>(GetParam().second));
    }

    // The views the network shows now, as drawn.
    std::vector<engine::Rect> ShownViews() const {
        std::vector<engine::Rect> views;
        if (BannerShown()) views.push_back(ViewRect(ViewFormat::Banner, GameTest::AdUnits::Banner));
        if (TopMRecShown()) views.push_back(ViewRect(ViewFormat::MRec, GameTest::AdUnits::MRecTop));
        if (BottomMRecShown()) views.push_back(ViewRect(ViewFormat::MRec, GameTest::AdUnits::MRecBottom));
        return views;
    }

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float kSlack = 0.5f;
        return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }

    // Each control is on screen, inside `area` and clear of every shown view.
    void ExpectReachable(const std::vector<engine::Component*>& controls, const engine::Rect& area) {
        const std::vector<engine::Rect> views = ShownViews();
        for (engine::Component* control : controls) {
            ASSERT_NE(control, nullptr);
            SCOPED_TRACE(control->gameObject()->name());
            const engine::Rect rect = ScreenRectOf(control);
            EXPECT_TRUE(Inside(rect, Screen()));
            EXPECT_TRUE(Inside(rect, area));
            for (const engine::Rect& view : views) EXPECT_FALSE(rect.Overlaps(view));
        }
    }

    void ExpectPopupSize(engine::Component* popup, float width, float height) {
        const engine::Rect rect = ScreenRectOf(popup);
        EXPECT_NEAR(rect.width, width * Scale(), 1.0f);
        EXPECT_NEAR(rect.height, height * Scale(), 1.0f);
    }
};

TEST_P(ScreenLayoutTest, HomeKeepsPlayAndItsButtonsAboveTheBottomMRec) {
    Game::HomeUI* home = ui()->Get<Game::HomeUI>(true);
    ASSERT_TRUE(home->IsShowing());
    ASSERT_TRUE(BottomMRecShown());
    ExpectReachable({home->_btnPlay.Get(), home->_btnSetting.Get(), home->_btnMiniGame.Get(),
                     home->_btnCollection.Get()},
                    Screen());
    // The character stands above Play, whichever y the screen gives it.
    EXPECT_GE(ScreenRectOf(home->skel.Get()).yMin(), ScreenRectOf(home->_btnPlay.Get()).yMax() - 0.5f);
}

// Opened from home the popup is the short form beside the home MREC; opened
// from a song it is the pause form with Home and Replay beside the banner.
TEST_P(ScreenLayoutTest, SettingsShowsItsPopupAtTheSizeOfEachForm) {
    auto* settings = ui()->Open<Game::SettingUI>(engine::Args::Of(true));
    world.Step(3);
    ASSERT_TRUE(BottomMRecShown());
    const auto controls = [&] {
        return std::vector<engine::Component*>{settings->BtnClose.Get(), settings->BtnMusic.Get(),
                                               settings->BtnSound.Get(), settings->BtnVibrate.Get(),
                                               settings->txtVersion.Get()};
    };
    ExpectPopupSize(settings->rtPopup.Get(), 825.0f, 688.0f);
    ExpectReachable(controls(), ScreenRectOf(settings->rtPopup.Get()));
    settings->OnClickClose();
    world.Step(30);

    GameManager* hub = GameManager::Instance();
    hub->GameMode = Game::GameMode::MusicDance;
    hub->SelectGame();
    Ovix::AdsManager::HideAllMrec();
    Ovix::AdsManager::ShowBanner("music_dance", "");
    world.Step(3);
    ASSERT_TRUE(BannerShown());
    settings = ui()->Open<Game::SettingUI>();
    world.Step(3);
    ExpectPopupSize(settings->rtPopup.Get(), 825.0f, 855.0f);
    std::vector<engine::Component*> pause = controls();
    pause.push_back(settings->BtnHome.Get());
    pause.push_back(settings->BtnReplay.Get());
    ExpectReachable(pause, ScreenRectOf(settings->rtPopup.Get()));
}

TEST_P(ScreenLayoutTest, TheMiniGameChooserStandsBelowTheTopMRec) {
    Game::HomeUI* home = ui()->Get<Game::HomeUI>(true);
    home->OnClickMiniGame();
    world.Step(3);
    auto* chooser = ui()->Get<Game::SelectMiniGameUI>(true);
    ASSERT_TRUE(TopMRecShown());
    engine::Transform* popup = chooser->transform()->Find("Stack/Popup");
    ASSERT_NE(popup, nullptr);
    ExpectPopupSize(popup, 900.0f, 900.0f);
    ExpectReachable({popup}, Screen());
    ExpectReachable({chooser->BtnClose.Get(), chooser->BtnPlay1.Get(), chooser->BtnPlay2.Get(),
                     chooser->txtScore1.Get(), chooser->txtScore2.Get()},
                    ScreenRectOf(popup));
}

TEST_P(ScreenLayoutTest, TheCompletionScreensPlayStandsAboveTheBottomMRec) {
    auto* complete = ui()->Open<Game::CompleteUI>();
    world.Step(3);
    ASSERT_TRUE(BottomMRecShown());
    ExpectReachable({complete->btnPlay.Get()}, Screen());
    EXPECT_GE(ScreenRectOf(complete->skel.Get()).yMin(), ScreenRectOf(complete->btnPlay.Get()).yMax() - 0.5f);
}

// The prompt dismisses the views it finds; a home MREC shown after it (the
// splash shows one at its end) still leaves every control of the prompt free,
// also once a low rating has grown the panel by the feedback field.
TEST_P(ScreenLayoutTest, TheRatingPromptStaysClearOfALateHomeMRec) {
    auto* rate = ui()->Open<Game::RateUI>();
    world.Step(3);
    Ovix::AdsManager::ShowMRec("home", "mrec_bottom");
    world.Step(3);
    ASSERT_TRUE(BottomMRecShown());
    Ovix::PopupRating* prompt = rate->_popupRating.Get();
    const auto controls = [&] {
        std::vector<engine::Component*> found{prompt->_closeButton.Get(), prompt->_submitButton.Get()};
        for (const auto& star : prompt->_starButtons) found.push_back(star.Get());
        return found;
    };
    ExpectReachable(controls(), Screen());
    prompt->OnStarButtonClicked(1);
    world.Step(3);
    ASSERT_TRUE(prompt->_feedbackInput->gameObject()->activeSelf());
    std::vector<engine::Component*> low = controls();
    low.push_back(prompt->_feedbackInput.Get());
    ExpectReachable(low, Screen());
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayoutTest,
                         testing::Values(std::pair<int, int>{1080, 1920}, std::pair<int, int>{540, 960}));

} // namespace
