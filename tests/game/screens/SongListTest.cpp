/*
 * Opens the song list in the game scene and checks how its cards are ordered, laid out, unlocked,
 * previewed and played. The fixture starts the hubs, sets the mode, opens the list and steps once
 * more, and the tests then work on the cards the list holds. Some tests send taps and drags
 * through the input driver to prove that the layout and the hit areas agree; others call a card's
 * handlers directly. Unlocks and coins live in GameData and the mode in GameManager, so after
 * changing those from outside a test calls InitItemSong to refresh the cards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/ItemSong.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/SelectMusicUI.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;
using Game::ItemSong;
using Game::SelectMusicUI;

class SongListTest : public GameTest::GameSceneFixture {
protected:
    SongListTest() {
        world.Step();  // the hubs start: home and coins open
        // Set before the list opens, so the cards are filled for this mode.
        Game::GameManager::Instance()->GameMode = GameMode::MusicDance;
        list = Kivo::Main::UI()->Open<SelectMusicUI>();
        world.Step();  // the cards start and bind their buttons
    }

    // The index is the card's place in the list, not the song's id; at() throws when it is out of
    // range.
    ItemSong* Card(size_t i) const { return list->listSong().at(i).Get(); }
    // The card of a song id.
    ItemSong* CardOf(int songId) const {
        for (const auto& card : list->listSong())
            if (card->songInfor()->SongId == songId) return card.Get();
        // Null when no card has the id; the tests pass only ids they expect in the list and use
        // the result unchecked.
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> messages;
        for (Game::NotificationUI* toast : engine::Object::FindObjectsOfType<Game::NotificationUI>())
            messages.push_back(toast->message->GetComponent<engine::Text>()->text());
        return messages;
    }
    // Being in the sound list is not enough: the entry must also still be playing.
    bool Playing(const std::string& id) const {
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.soundData.id == id && playing.IsPlaying()) return true;
        return false;
    }
    // Runs on scaled time, so it would not return at time scale 0. The small margin keeps a float
    // sum that lands just short of the goal from costing one more frame.
    void StepUntil(float seconds) {
        while (engine::Time::time() + 1e-4f < seconds) world.Step();
    }

    // Where an object lies on the screen, in pixels.
    static engine::Rect ScreenRectOf(const engine::Component* component) {
        // The cast needs a component on a UI object, whose transform is a RectTransform.
        return engine::RectTransformUtility::ScreenRect(static_cast<const engine::RectTransform*>(component->transform()));
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Half a pixel of slack absorbs rounding in the layout.
        constexpr float kSlack = 0.5f;
        return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }
    engine::ScrollRect* Scroll() const { return list->songContain->GetComponentInParent<engine::ScrollRect>(); }
    engine::Rect Viewport() const { return ScreenRectOf(Scroll()); }
    // Every song of the mode unlocked, so every card shows Play.
    void UnlockEverySong() {
        // Writes the unlocks straight into GameData, which does not touch the cards; InitItemSong
        // then makes them read it again, and the step lets the layout settle before a test
        // measures it.
        for (const auto& card : list->listSong())
            GameData::UnLockSong("MusicDance", std::to_string(card->songInfor()->SongId));
        list->InitItemSong();
        world.Step();
    }
    // A finger's tap at a point, and the frames the event system needs to take it.
    void TapAt(engine::Vector2 point) {
        world.input().Tap(point);
        world.Step(3);
    }

    SelectMusicUI* list = nullptr;
};

TEST_F(SongListTest, CardsFollowSongIndexTheFirstIsSelectedAndReopeningReusesThem) {
    ASSERT_NE(list, nullptr);
    std::vector<int> indexes;
    for (const auto& card : list->listSong()) indexes.push_back(card->songInfor()->SongIndex);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(list->curremtSong(), Card(0));
    EXPECT_TRUE(Card(0)->imgSelected->gameObject()->activeSelf());
    EXPECT_FALSE(Card(1)->imgSelected->gameObject()->activeSelf());

    std::vector<ItemSong*> first;
    for (const auto& card : list->listSong()) first.push_back(card.Get());
    // Moves the selection away from the first card, so that the checks after reopening show it was
    // reset and not merely left alone.
    Card(3)->SelectSong();
    EXPECT_FALSE(Card(0)->imgSelected->gameObject()->activeSelf());
    list->Hide();
    world.Step();
    Kivo::Main::UI()->Open<SelectMusicUI>();
    std::vector<ItemSong*> again;
    for (const auto& card : list->listSong()) again.push_back(card.Get());
    // The same pointers in the same order: reopening fills the old cards again instead of making
    // new ones.
    EXPECT_EQ(again, first);
    EXPECT_EQ(list->curremtSong(), Card(0));
    EXPECT_FALSE(Card(3)->imgSelected->gameObject()->activeSelf());
}

TEST_F(SongListTest, CardsStackWithoutOverlapAndATapReachesTheCardUnderTheFinger) {
    UnlockEverySong();
    const size_t count = list->listSong().size();
    // Written as i + 1 < count because count is unsigned: count - 1 would wrap round on an empty
    // list.
    for (size_t i = 0; i + 1 < count; ++i) {
        const engine::Rect upper = ScreenRectOf(Card(i)), lower = ScreenRectOf(Card(i + 1));
        EXPECT_NEAR(upper.height, 260.0f, 0.5f) << i;
        // Screen y grows upwards, so the upper card's lower edge must not lie below the lower
        // card's upper edge.
        EXPECT_GE(upper.yMin(), lower.yMax()) << "card " << i + 1 << " covers card " << i;
        EXPECT_NEAR(upper.center().x, lower.center().x, 0.5f) << i;
    }

    // The list starts at its top; each card that shows whole takes the taps on its own row.
    std::vector<size_t> whole;
    for (size_t i = 0; i < count; ++i)
        if (Inside(ScreenRectOf(Card(i)), Viewport())) whole.push_back(i);
    ASSERT_GE(whole.size(), 3u);
    EXPECT_EQ(whole.front(), 0u);
    for (size_t k : whole) {
        // Try selects a card without leaving the list, so the loop can go on to the next one. The
        // selected card tells which one really took the tap.
        TapAt(ScreenRectOf(Card(k)->btnTry.Get()).center());
        EXPECT_EQ(list->curremtSong(), Card(k)) << "a tap on the Try of card " << k;
    }
    // Play closes the list, so it is tapped only once and after all the Try taps; the lowest whole
    // card is the one furthest from the top of the list.
    const size_t k = whole.back();
    TapAt(ScreenRectOf(Card(k)->btnPlay.Get()).center());
    EXPECT_EQ(GameData::MusicSelected(), Card(k)->songInfor()->SongId);
    EXPECT_FALSE(list->IsShowing());
}

TEST_F(SongListTest, ADragScrollsTheListTheLastCardShowsAboveTheAdSpaceAndReopeningShowsTheTop) {
    UnlockEverySong();
    const engine::Rect top = ScreenRectOf(Card(0));
    // Dragging from the third card to where the first one stood is a pull of at least two card
    // heights, 2 x 260 = 520 pixels. The check below asks for only 200, which leaves room for the
    // way the scroll takes up a drag.
    world.input().Drag(ScreenRectOf(Card(2)).center(), top.center(), 20);
    world.Step(40);
    EXPECT_GT(ScreenRectOf(Card(0)).yMin(), top.yMin() + 200.0f);

    // Position 0 is the bottom end of the list, where the last card must show whole.
    Scroll()->SetVerticalNormalizedPosition(0.0f);
    world.Step(3);
    const ItemSong* last = list->listSong().back().Get();
    EXPECT_TRUE(Inside(ScreenRectOf(last), Viewport()));
    EXPECT_GE(Viewport().yMin(), ScreenRectOf(list->_adsLayout.Get()).yMax() - 0.5f)
        << "the list runs under the MREC's space";
    // A tap after scrolling proves that the hit areas moved along with the cards.
    TapAt(ScreenRectOf(last->btnTry.Get()).center());
    EXPECT_EQ(list->curremtSong(), last);

    list->Hide();
    world.Step();
    Kivo::Main::UI()->Open<SelectMusicUI>();
    world.Step(3);
    // Compared with the place measured before any scrolling: the reopened list must not keep its
    // old position.
    EXPECT_NEAR(ScreenRectOf(Card(0)).yMax(), top.yMax(), 0.5f);
}

TEST_F(SongListTest, ButtonsFollowTheUnlockOfTheCurrentMode) {
    // Song 1 is free, 3 costs 200 coins, 7 needs an ad.
    GameData::UnLockSong("MusicDance", "3");
    // The unlock is stored per mode, which is why song 3 shows Play in MusicDance but still its
    // coin price in Piano.
    struct Case {
        GameMode mode;
        int songId;
        bool play, coin, ads;
    };
    for (const Case& c : {Case{GameMode::MusicDance, 1, true, false, false},
                          Case{GameMode::MusicDance, 3, true, false, false},
                          Case{GameMode::MusicDance, 7, false, false, true}, Case{GameMode::Piano, 3, false, true, false},
                          Case{GameMode::Piano, 1, true, false, false}}) {
        // Changing the mode does not redraw the cards, so InitItemSong has to follow before the
        // buttons are read.
        Game::GameManager::Instance()->GameMode = c.mode;
        list->InitItemSong();
        ItemSong* card = CardOf(c.songId);
        EXPECT_EQ(Shown(card->btnPlay), c.play) << c.songId;
        EXPECT_EQ(Shown(card->btnUnlockCoin), c.coin) << c.songId;
        EXPECT_EQ(Shown(card->btnUnlockAds), c.ads) << c.songId;
        EXPECT_TRUE(Shown(card->btnTry));
    }
}

struct CoinEvents {
    // Keeps a copy, so the fields can still be checked after the callback has returned.
    void OnCoin(Game::AddCoinGameEvent& e) { seen.push_back(e); }
    std::vector<Game::AddCoinGameEvent> seen;
};

TEST_F(SongListTest, BuyingWithCoinsTakesThePriceOrToastsWhenShort) {
    CoinEvents events;
    Kivo::Main::Event()->Subscribe<Game::AddCoinGameEvent>(
        Kivo::EventBusManager::Callback<Game::AddCoinGameEvent>::Bind(&events, &CoinEvents::OnCoin));
    ItemSong* card = CardOf(3);

    // Adds the difference, so the purse holds 199 whatever it held before: one coin short of the
    // price of 200.
    GameData::AddCoin(199 - GameData::Coin());
    card->ClickUnlockCoin();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Not enought gold!"}));
    EXPECT_EQ(GameData::Coin(), 199);
    EXPECT_FALSE(GameData::IsSongUnlock("MusicDance", "3"));
    EXPECT_TRUE(events.seen.empty());
    // The toast lasts one second; once it is gone, the purchase below starts with an empty screen.
    StepUntil(engine::Time::time() + 1.05f);
    EXPECT_TRUE(Toasts().empty());

    // Brings the purse to exactly 200, the smallest amount that may buy. The purchase leaves 0,
    // and the single event seen is the card's own, since AddCoin raises none.
    GameData::AddCoin(1);
    card->ClickUnlockCoin();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].preCoin, 200);
    EXPECT_EQ(events.seen[0].targetCoin, 0);
    EXPECT_FALSE(events.seen[0].AddCoinEffect);
    EXPECT_EQ(events.seen[0].numCoin, 20);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_TRUE(GameData::IsSongUnlock("MusicDance", "3"));
    EXPECT_TRUE(Shown(card->btnPlay));
    EXPECT_FALSE(Shown(card->btnUnlockCoin));
}

TEST_F(SongListTest, TheUnlockAdUnlocksOnlyWhenEarnedAndFreesTheButtonEitherWay) {
    ItemSong* card = CardOf(7);
    // Puts the button in the state it has while an ad runs. The callback is then called by hand,
    // so no ad is needed.
    card->btnUnlockAds->SetInteractable(false);
    // The ad was shown well but the reward was not earned: the status alone must not unlock the
    // song, and the player gets a toast instead.
    card->OnUnlockAdsDone(Ovix::AdShowStatus::ShowOk, false);
    EXPECT_TRUE(card->btnUnlockAds->interactable());
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_FALSE(GameData::IsSongUnlock("MusicDance", "7"));
    EXPECT_FALSE(Shown(card->btnPlay));

    card->btnUnlockAds->SetInteractable(false);
    card->OnUnlockAdsDone(Ovix::AdShowStatus::ShowOk, true);
    EXPECT_TRUE(card->btnUnlockAds->interactable());
    EXPECT_TRUE(GameData::IsSongUnlock("MusicDance", "7"));
    EXPECT_TRUE(Shown(card->btnPlay));
    EXPECT_FALSE(Shown(card->btnUnlockAds));
}

TEST_F(SongListTest, StarsShowTheSongsCountWithTheirOwnPictures) {
    ItemSong* card = CardOf(1);  // Star 2
    ASSERT_EQ(card->imgStar.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // With a count of 2, pictures 0 and 1 are on and 2 to 4 are off; the sprite matters only
        // for those that show.
        EXPECT_EQ(card->imgStar[i]->gameObject()->activeSelf(), i < 2) << i;
        if (i < 2) {
            EXPECT_EQ(card->imgStar[i]->sprite(), card->sprStar[i]) << i;
        }
    }
}

TEST_F(SongListTest, APreviewStopsItsDurationAfterEachPressEvenWhenPressedAgain) {
    ItemSong* card = Card(0);
    // The card gives out its song as const; the cast lets the test set a preview length of its
    // own, so the times below do not hang on the song data.
    auto* song = const_cast<Game::SongInfor*>(card->songInfor());
    song->TryDuration = 10.0f;
    const std::string id = Game::SoundName(song->SoundID);
    const float start = engine::Time::time();

    card->ClickTry();
    EXPECT_TRUE(Playing(id));
    // The second press comes at 3 s, so two stops are now pending: one at 10 s from the first
    // press and one at 13 s from this one.
    StepUntil(start + 3.0f);
    card->ClickTry();
    StepUntil(start + 9.9f);
    EXPECT_TRUE(Playing(id));
    StepUntil(start + 10.1f);
    EXPECT_FALSE(Playing(id));  // the first press's stop ends the second preview
    StepUntil(start + 11.0f);
    // The third preview begins at 11 s and is cut at 13 s by the stop of the second press, after 2
    // s instead of its own 10.
    card->ClickTry();
    StepUntil(start + 12.9f);
    EXPECT_TRUE(Playing(id));
    StepUntil(start + 13.1f);
    EXPECT_FALSE(Playing(id));
}

TEST_F(SongListTest, PlayStartsTheChosenModeWithTheCardsSongAndLeavesTheList) {
    ItemSong* card = Card(0);
    card->CLickPlay();
    EXPECT_EQ(GameData::MusicSelected(), card->songInfor()->SongId);
    EXPECT_NE(Game::GameManager::Instance()->CurrentGame(), nullptr);
    // Compares the objects themselves: the manager must hold the card's own song, not just one
    // with the same id.
    EXPECT_EQ(Game::GameManager::Instance()->SongInfor, card->songInfor());
    EXPECT_FALSE(list->IsShowing());
}

} // namespace
