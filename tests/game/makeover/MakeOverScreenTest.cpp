/*
 * Plays the makeover screen through its tabs, cards and side buttons, and checks coins, unlocks
 * and the outfit that results. The fixture starts a makeover with Play, then either steps through
 * tabs as a player would or jumps to one directly. Choosing a card only marks it, and Next applies
 * it to the outfit after a transition. Ad results are fed in by calling the answer functions, so
 * they can arrive late or on another tab. Cards are reused between tabs and have to be looked up
 * again after each change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/ItemTab.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/SO_PartData.h"
#include "game/makeover/TabsPart.h"
#include "game/screens/HomeUI.h"
#include "game/screens/NotificationUI.h"
#include "tests/game/makeover/MakeOverSupport.h"

namespace {

using Game::GameData;
using Game::ItemPart;
using Game::PartType;
using Ovix::AdShowStatus;

// Tabs count from 0 in the order body, head, arm, leg.
constexpr int kLegTab = 3;

// Keeps each coin event as a pair of the balance before and after, so a purchase of 300 from 500
// is recorded as {500, 200}.
struct CoinEvents {
    std::vector<std::pair<int, int>> seen;
    void On(Game::AddCoinGameEvent& e) { seen.emplace_back(e.preCoin, e.targetCoin); }
};

class MakeOverScreenTest : public GameTest::MakeOverFixture {
protected:
    MakeOverScreenTest() {
        screen = ui()->Get<Game::MakeOverUI>(true);
        tabs = screen->tabsPart.Get();
        world.Step();  // the tab bar and the cards start
        // The bus is given the address of a fixture member, and events sent before this point are
        // not recorded.
        Kivo::Main::Event()->Subscribe<Game::AddCoinGameEvent>(&coinEvents, &CoinEvents::On);
    }

    // The base chooser's Make Now, for the mode and the first tab.
    void Play(int baseId = 0) { screen->OnPlayGame(baseId); }
    // Next, through the transition of whatever is chosen.
    void Advance() {
        tabs->OnClickNext();
        world.StepSeconds(1.6f);
    }

    // Shown cards in list order.
    std::vector<ItemPart*> Cards() {
        std::vector<ItemPart*> cards;
        engine::Transform* list = screen->PartContains.Get();
        for (int i = 0; i < list->childCount(); ++i) {
            engine::GameObject* child = list->GetChild(i)->gameObject();
            // The list can also hold cards that are switched off, and these must not count as
            // offers of the current tab.
            if (child->activeSelf())
                if (auto* card = child->GetComponent<ItemPart>()) cards.push_back(card);
        }
        return cards;
    }
    ItemPart* CardWith(const std::string& skin) {
        for (ItemPart* card : Cards())
            if (card->Item().PartName == skin) return card;
        return nullptr;
    }
    // Counts the frames on all shown cards, so a previous card that kept its frame is noticed as a
    // 2.
    int Framed() {
        int framed = 0;
        for (ItemPart* card : Cards()) framed += card->objSelected->activeSelf() ? 1 : 0;
        return framed;
    }
    // Jumps to a tab with no transition and without using up a stored step back. The index and the
    // tab object are separate fields and have to be set together. The refresh also fills the card
    // list for the new tab, so cards found earlier may now show other items.
    void GoToTab(int index) {
        tabs->tabIndex = index;
        tabs->currentTab = tabs->itemTabs[static_cast<size_t>(index)];
        tabs->RefreshSideBtn();
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    static bool Clickable(const engine::Ref<engine::Button>& b) { return b->interactable(); }
    bool SoundPlaying(const std::string& id) {
        // The pitch is ignored, since only the sound's name matters to these tests.
        for (const auto& [name, pitch] : PlayingSounds())
            if (name == id) return true;
        return false;
    }
    std::string ToastText() {
        std::vector<Game::NotificationUI*> toasts = engine::Object::FindObjectsOfType<Game::NotificationUI>();
        // An empty text stands for no message on screen, which is how tests see that one has gone
        // away.
        if (toasts.empty()) return "";
        return toasts.back()->message->GetComponent<engine::Text>()->text();
    }

    // The catalogue's item of that skin, as a one-item choice.
    static Game::Part OneItemOf(PartType type, const std::string& skin) {
        const Game::SO_PartData* catalogue = Game::DataManager::Instance()->PartData.Get();
        // The choice is built from the catalogue's own entry, so it keeps the price and index that
        // a bare skin name would lack. If the skin is not offered, the result is an empty choice.
        const Game::Part offer = catalogue->GetPart(type, 0);
        for (const Game::PartInfor& item : offer.Items())
            if (item.PartName == skin) return catalogue->GetPartIndex(offer, item.indexPart);
        return {};
    }

    Game::MakeOverUI* screen = nullptr;
    Game::TabsPart* tabs = nullptr;
    CoinEvents coinEvents;
};

TEST_F(MakeOverScreenTest, TheTabsFollowTheTemplateOrder) {
    Play();
    ASSERT_EQ(tabs->itemTabs.size(), 6u);
    EXPECT_EQ(tabs->partTypes, (std::vector<PartType>{PartType::Body, PartType::Head, PartType::Arm, PartType::Leg,
                                                       PartType::Hat, PartType::Wing}));
    EXPECT_EQ(tabs->PartType(), PartType::Body);
    EXPECT_EQ(tabs->btnPrevAds->GetComponentInChildren<engine::Text>(true)->text(), "PREV (+10)");
    // Body cards: every base's body, in ascending indexPart; the worn one is chosen.
    std::vector<int> order;
    // Comparing the whole sequence catches a missing card and a duplicate as well as a wrong
    // order.
    for (ItemPart* card : Cards()) order.push_back(card->Item().indexPart);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(screen->currentItemPart.Get(), CardWith("body_1"));
    EXPECT_EQ(CardWith("body_1")->txtSelect->text(), "SELECTED");
}

TEST_F(MakeOverScreenTest, SideButtonsFollowTheTabAndTheStoredCount) {
    Play();
    struct Case {
        int tab, stored;
        bool nextShown, nextClickable, doneShown, prevShown, prevClickable, prevAdsShown, prevAdsClickable;
        const char* text;
    };
    // The first tab shows Prev but blocks it, even with 3 steps stored. With none stored, the ad
    // button takes its place. On the last tab Done replaces Next. In the third row the ad button
    // is hidden yet clickable, so the two states are set separately.
    const Case cases[] = {
        {0, 3, true, true, false, true, false, false, false, "PREV(3)"},
        {2, 0, true, true, false, false, true, true, true, "PREV(0)"},
        {5, 2, false, false, true, true, true, false, true, "PREV(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // With an argument this sets the stored count, and without one it reads it.
        GameData::NumPrevAdCurrent(c.stored);
        GoToTab(c.tab);
        EXPECT_EQ(Shown(tabs->btnNext), c.nextShown);
        EXPECT_EQ(Clickable(tabs->btnNext), c.nextClickable);
        EXPECT_EQ(Shown(tabs->btnDone), c.doneShown);
        EXPECT_EQ(Shown(tabs->btnPrev), c.prevShown);
        EXPECT_EQ(Clickable(tabs->btnPrev), c.prevClickable);
        EXPECT_EQ(Shown(tabs->btnPrevAds), c.prevAdsShown);
        EXPECT_EQ(Clickable(tabs->btnPrevAds), c.prevAdsClickable);
        EXPECT_EQ(tabs->txtPrev->text(), c.text);
    }
}

TEST_F(MakeOverScreenTest, AGoldCardIsBoughtWithEnoughCoinsOnly) {
    Play();
    GoToTab(kLegTab);
    ItemPart* card = CardWith("leg_5");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Item().UnlockValue, 300);
    EXPECT_TRUE(card->txtPrice->gameObject()->activeSelf());

    // Adding the difference brings the balance to exactly 200, whatever the player started with.
    // That is 100 short of the price.
    GameData::AddCoin(200 - GameData::Coin());
    card->SelectPart();
    EXPECT_EQ(GameData::Coin(), 200);
    EXPECT_FALSE(card->IsUnlocked());
    EXPECT_NE(screen->currentItemPart.Get(), card);
    EXPECT_TRUE(SoundPlaying("ui_not_enough_gold"));
    EXPECT_EQ(ToastText(), "Not enought gold!");
    // The message disappears by itself within 1.1 s, which also keeps it from being mistaken for a
    // later one.
    world.StepSeconds(1.1f);
    EXPECT_EQ(ToastText(), "");

    // 200 + 300 makes 500, and the price of 300 leaves 200 again, so the balance alone would not
    // reveal the purchase. The unlock and the event do.
    GameData::AddCoin(300);
    card->SelectPart();
    EXPECT_EQ(GameData::Coin(), 200);
    EXPECT_TRUE(card->IsUnlocked());
    // Exactly one event: the refused attempt sent none.
    EXPECT_EQ(coinEvents.seen, (std::vector<std::pair<int, int>>{{500, 200}}));
    EXPECT_TRUE(SoundPlaying("ui_coin_receive"));
    EXPECT_EQ(card->txtSelect->text(), "SELECTED");
    EXPECT_EQ(screen->currentItemPart.Get(), card);

    // Bought once: the next opening of the tab shows it without a price.
    GoToTab(kLegTab);
    EXPECT_FALSE(CardWith("leg_5")->txtPrice->gameObject()->activeSelf());
    // The card was bought and chosen, but Next was not pressed. The outfit still has the old leg,
    // so the rebuilt tab does not preselect this one.
    EXPECT_EQ(CardWith("leg_5")->txtSelect->text(), "SELECT");
}

TEST_F(MakeOverScreenTest, NextWithAChoiceWaitsForTheTransition) {
    Play();
    CardWith("body_2")->SelectPart();
    tabs->OnClickNext();
    // The tab must not change before the transition ends. Until then the blocker is up, and the
    // choice has already been taken off the screen.
    EXPECT_EQ(tabs->tabIndex, 0);
    EXPECT_TRUE(screen->objBlock->activeSelf());
    EXPECT_EQ(screen->currentItemPart.Get(), nullptr);
    // 1.45 s is just before the end and the following 0.1 s passes it, so the tab changes between
    // 1.45 and 1.55 s.
    world.StepSeconds(1.45f);
    EXPECT_EQ(tabs->tabIndex, 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(tabs->tabIndex, 1);
    EXPECT_FALSE(screen->objBlock->activeSelf());
    EXPECT_EQ(mode->GetPartData()->GetAllSkins()[0], "body_2");
    EXPECT_EQ(tabs->PartType(), PartType::Head);
}

TEST_F(MakeOverScreenTest, PrevTakesFromTheCountAndAWatchedAdRefillsIt) {
    Play();
    Advance();
    ASSERT_EQ(tabs->tabIndex, 1);
    // With a single step stored, this press uses it up, and the ad button has to replace Prev
    // straight away.
    GameData::NumPrevAdCurrent(1);
    tabs->OnClickPrev();
    EXPECT_EQ(tabs->tabIndex, 0);
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 0);
    EXPECT_TRUE(Shown(tabs->btnPrevAds));
    EXPECT_FALSE(Shown(tabs->btnPrev));

    Advance();
    const engine::Ref<Game::TabsPart> ref(tabs);
    // No ad could be shown, so there is no step back and no refill, only a message.
    Game::TabsPart::OnPrevAdsAnswered(ref, AdShowStatus::AdNotAvailable, false);
    EXPECT_EQ(tabs->tabIndex, 1);
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 0);
    EXPECT_NE(ToastText(), "");

    Game::TabsPart::OnPrevAdsAnswered(ref, AdShowStatus::ShowOk, true);
    EXPECT_EQ(tabs->tabIndex, 0);
    // The refill of ten pays for the step back that was asked for, so 9 remain.
    EXPECT_EQ(GameData::NumPrevAdCurrent(), 9);
    EXPECT_EQ(tabs->txtPrev->text(), "PREV(9)");
    EXPECT_TRUE(Shown(tabs->btnPrev));
    EXPECT_FALSE(Shown(tabs->btnPrevAds));
}

TEST_F(MakeOverScreenTest, APrevAdAnsweredAfterLeavingOnlyRefills) {
    Play();
    Advance();
    ASSERT_EQ(tabs->tabIndex, 1);
    GameData::NumPrevAdCurrent(0);
    // The player leaves and the mode is destroyed while the ad is still unanswered. The tab bar
    // outlives the mode, so the answer still reaches it.
    screen->ClickHome();
    hub->DestroyCurrentGame();
    world.Step();
    Game::TabsPart::OnPrevAdsAnswered(engine::Ref<Game::TabsPart>(tabs), AdShowStatus::ShowOk, true);
    EXPECT_EQ(tabs->tabIndex, 1);
    // The whole reward is stored, because no step was taken that would cost one.
    EXPECT_EQ(GameData::NumPrevAdCurrent(), GameData::NumPrevAdReward);
    // And on the first tab of a running makeover there is no step to take back.
    hub->SelectGameMakeOver();
    Play();
    GameData::NumPrevAdCurrent(0);
    // The index is already 0 and must not go below it, so the refill again stays whole.
    Game::TabsPart::OnPrevAdsAnswered(engine::Ref<Game::TabsPart>(tabs), AdShowStatus::ShowOk, true);
    EXPECT_EQ(tabs->tabIndex, 0);
    EXPECT_EQ(GameData::NumPrevAdCurrent(), GameData::NumPrevAdReward);
}

TEST_F(MakeOverScreenTest, AWornLockedItemIsShownLockedNotBought) {
    Play();
    const int coins = GameData::Coin() + 1000;
    GameData::AddCoin(1000);
    // Puts the item on through the mode, which skips the purchase. It is now worn but still
    // locked.
    mode->AddPart(OneItemOf(PartType::Leg, "leg_5"));
    GoToTab(kLegTab);
    ItemPart* worn = CardWith("leg_5");
    EXPECT_EQ(GameData::Coin(), coins);
    EXPECT_FALSE(worn->IsUnlocked());
    EXPECT_TRUE(worn->txtPrice->gameObject()->activeSelf());
    // A worn item is normally preselected when its tab opens. For a locked one that would amount
    // to choosing it unpaid, so nothing is chosen and no coins are taken.
    EXPECT_EQ(screen->currentItemPart.Get(), nullptr);
    EXPECT_EQ(Framed(), 0);
    // Next with nothing chosen leaves the outfit as it is.
    tabs->OnClickNext();
    // The leg is the fourth entry of the outfit, after body, head and arm.
    EXPECT_EQ(mode->GetPartData()->GetAllSkins()[3], "leg_5");
}

TEST_F(MakeOverScreenTest, AfterAnAdvanceThePreselectedCardGivesWayToATap) {
    Play();
    // Nothing chosen on the body tab: the step advances at once, and Head
    // preselects the worn, free head_cat_1.
    screen->currentItemPart->DeselectPart();
    screen->currentItemPart = nullptr;
    tabs->OnClickNext();
    ASSERT_EQ(tabs->tabIndex, 1);
    ASSERT_EQ(screen->currentItemPart.Get(), CardWith("head_cat_1"));
    CardWith("head_dog_1")->SelectPart();
    // One frame in all: the preselected card must lose its own when another is tapped.
    EXPECT_EQ(Framed(), 1);
    EXPECT_EQ(screen->currentItemPart.Get(), CardWith("head_dog_1"));
}

TEST_F(MakeOverScreenTest, ALateItemAdUnlocksWhatWasAskedFor) {
    Play();
    Advance();
    Advance();  // Arm: arm_4 is an ad item
    ASSERT_EQ(tabs->PartType(), PartType::Arm);
    ItemPart* card = CardWith("arm_4");
    ASSERT_NE(card, nullptr);
    // Remembers which item the ad was asked for, apart from the card, which may show something
    // else by the time the answer comes.
    const ItemPart::StoredItem asked = card->Stored();
    const engine::Ref<ItemPart> ref(card);

    // The list is rebuilt for another tab before the ad reports.
    GoToTab(kLegTab);
    ItemPart* reused = ref.Get();
    ASSERT_NE(reused, nullptr);
    // The test means something only if the card object survived and now shows another item, so
    // both are asserted first.
    ASSERT_NE(reused->Item().PartName, "arm_4");
    const bool reusedWasUnlocked = reused->IsUnlocked();
    ItemPart::OnItemAdsAnswered(ref, asked, AdShowStatus::ShowOk, true);
    // The reward goes to the remembered item. The card keeps its own lock state and is not chosen.
    EXPECT_TRUE(asked.IsUnlocked());
    EXPECT_EQ(reused->IsUnlocked(), reusedWasUnlocked);
    EXPECT_NE(screen->currentItemPart.Get(), reused);

    // Still showing the item: unlocked and chosen.
    GoToTab(2);
    ItemPart* adCard = CardWith("arm_5");
    // The ad was shown, but without the reward flag the item stays locked.
    ItemPart::OnItemAdsAnswered(engine::Ref<ItemPart>(adCard), adCard->Stored(), AdShowStatus::ShowOk, false);
    EXPECT_FALSE(adCard->IsUnlocked());
    ItemPart::OnItemAdsAnswered(engine::Ref<ItemPart>(adCard), adCard->Stored(), AdShowStatus::ShowOk, true);
    EXPECT_TRUE(adCard->IsUnlocked());
    EXPECT_EQ(screen->currentItemPart.Get(), adCard);
    EXPECT_EQ(adCard->txtSelect->text(), "SELECTED");
}

} // namespace
