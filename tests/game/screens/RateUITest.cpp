/*
 * Drives the rating prompt through its screen and checks two effects: the stored schedule, a count
 * and a level in GameData, and the ad views hidden while the prompt is up. A test opens the
 * screen, answers by calling Hide with a star value on its popup, then reads the stored values or
 * the ad calls. The schedule lives in shared GameData, so a test writes its start values before
 * the step it measures.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameData.h"
#include "game/core/GameMode.h"
#include "game/screens/RateUI.h"
#include "sdk/ads/AdsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/SdkGameSupport.h"

namespace {

using Game::GameData;

class RateUITest : public GameTest::GameSceneFixture {
protected:
    RateUITest() { world.Step(); }

    // Runs one frame between opening and looking up, so callers get the screen after its first
    // update rather than straight from Open.
    Game::RateUI* Open() {
        Kivo::Main::UI()->Open<Game::RateUI>();
        world.Step();
        return Kivo::Main::UI()->Get<Game::RateUI>(true);
    }
    // Can only raise the play count, one play at a time. A target at or below the current count
    // changes nothing, so the makeover numbers in a case table must never go down.
    static void SetMakeovers(int count) {
        while (GameData::CountPlay(Game::GameMode::MakeOver) < count) GameData::InCreaseCountPlay(Game::GameMode::MakeOver);
    }
};

TEST_F(RateUITest, TheAnswerSetsTheStoredSchedule) {
    struct Case {
        int count, level, makeovers, star;
        int countAfter, levelAfter;
    };
    // Stars 4 and 5 end with count 3 and level 0. Lower answers, including -1, add one to the
    // count and set the level five makeovers ahead: 7 played gives 12, and 12 played gives 17.
    const Case cases[] = {
        {0, 0, 3, 5, 3, 0}, {0, 0, 3, 4, 3, 0}, {0, 1, 7, 2, 1, 12}, {0, 1, 7, -1, 1, 12}, {1, 12, 12, 3, 2, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " makeovers " << c.makeovers);
        GameData::ShowRateCount(c.count);
        GameData::ShowRateLevel(c.level);
        SetMakeovers(c.makeovers);
        Game::RateUI* rate = Open();
        ASSERT_NE(rate, nullptr);
        ASSERT_TRUE(rate->IsShowing());

        rate->_popupRating->Hide(c.star);

        EXPECT_EQ(GameData::ShowRateCount(), c.countAfter);
        EXPECT_EQ(GameData::ShowRateLevel(), c.levelAfter);
        EXPECT_FALSE(rate->IsShowing());
    }
}

// The prompt stays inside the reused screen, so a second opening in one
// session asks again.
TEST_F(RateUITest, ASecondPromptInOneSessionWorks) {
    Game::RateUI* rate = Open();
    ASSERT_NE(rate, nullptr);
    rate->_popupRating->Hide(-1);
    world.Step(2);
    ASSERT_TRUE(rate->_popupRating);

    rate = Open();
    EXPECT_TRUE(rate->IsShowing());
    EXPECT_TRUE(rate->_popupRating->gameObject()->activeInHierarchy());
    rate->_popupRating->Hide(-1);
    // Each -1 answer adds one, so two dismissals from a stored count of 0 give 2.
    EXPECT_EQ(GameData::ShowRateCount(), 2);
    EXPECT_FALSE(rate->IsShowing());
}

TEST_F(RateUITest, WithoutAPromptTheScreenHidesAtOnceAndLeavesTheSchedule) {
    Game::RateUI* rate = Open();
    ASSERT_NE(rate, nullptr);
    rate->Hide();
    // Destroyed at once, not at the end of the frame, so the next Open already finds no popup.
    engine::Object::DestroyImmediate(rate->_popupRating->gameObject());
    GameData::ShowRateCount(1);
    GameData::ShowRateLevel(9);

    rate = Open();

    EXPECT_FALSE(rate->IsShowing());
    EXPECT_EQ(GameData::ShowRateCount(), 1);
    EXPECT_EQ(GameData::ShowRateLevel(), 9);
}

// The prompt's dismiss and restore, as the ad network sees them: what was
// showing before the prompt shows again when it hides, and nothing else.
class RateUIAdsTest : public GameTest::SdkGameFixture {};

TEST_F(RateUIAdsTest, OnlyTheViewsShowingBeforeThePromptComeBack) {
    Ovix::AdsManager::ShowBanner("home", "");
    Ovix::AdsManager::ShowMRec("home", "mrec_bottom");
    Ovix::AdsManager::HideMRec("mrec_top");
    world.Step(3);
    ASSERT_TRUE(BannerShown());
    ASSERT_TRUE(BottomMRecShown());
    ASSERT_FALSE(TopMRecShown());

    Kivo::Main::UI()->Open<Game::RateUI>();
    world.Step(2);
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(BottomMRecShown());
    EXPECT_FALSE(TopMRecShown());

    // Taken while the prompt is up, so the list below holds just the calls made by its closing.
    const size_t mark = CallMark();
    Kivo::Main::UI()->Get<Game::RateUI>(true)->_popupRating->Hide(5);
    world.Step(2);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(BottomMRecShown());
    EXPECT_FALSE(TopMRecShown());
    std::vector<std::string> shownAgain;
    for (const std::string& call : CallsSince(mark))
        if (call.rfind("showView:", 0) == 0) shownAgain.push_back(call);
    // Sorted because the order in which the two views return is not part of the check.
    std::sort(shownAgain.begin(), shownAgain.end());
    EXPECT_EQ(shownAgain, (std::vector<std::string>{std::string("showView:Banner:") + GameTest::AdUnits::Banner,
                                                    std::string("showView:MRec:") + GameTest::AdUnits::MRecBottom}));
}

} // namespace
