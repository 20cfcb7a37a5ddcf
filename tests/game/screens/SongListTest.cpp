#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
        Game::GameManager::Instance()->GameMode = GameMode::MusicDance;
        list = Kivo::Main::UI()->Open<SelectMusicUI>();
        world.Step();  // the cards start and bind their buttons
    }

    ItemSong* Card(size_t i) const { return list->listSong().at(i).Get(); }
    // The card of a song id.
    ItemSong* CardOf(int songId) const {
        for (const auto& card : list->listSong())
            if (card->songInfor()->SongId == songId) return card.Get();
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> messages;
        for (Game::NotificationUI* toast : engine::Object::FindObjectsOfType<Game::NotificationUI>())
            messages.push_back(toast->message->GetComponent<engine::Text>()->text());
        return messages;
    }
    bool Playing(const std::string& id) const {
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.soundData.id == id && playing.IsPlaying()) return true;
        return false;
    }
    void StepUntil(float seconds) {
        while (engine::Time::time() + 1e-4f < seconds) world.Step();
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
    Card(3)->SelectSong();
    EXPECT_FALSE(Card(0)->imgSelected->gameObject()->activeSelf());
    list->Hide();
    world.Step();
    Kivo::Main::UI()->Open<SelectMusicUI>();
    std::vector<ItemSong*> again;
    for (const auto& card : list->listSong()) again.push_back(card.Get());
    EXPECT_EQ(again, first);
    EXPECT_EQ(list->curremtSong(), Card(0));
    EXPECT_FALSE(Card(3)->imgSelected->gameObject()->activeSelf());
}

TEST_F(SongListTest, ButtonsFollowTheUnlockOfTheCurrentMode) {
    // Song 1 is free, 3 costs 200 coins, 7 needs an ad.
    GameData::UnLockSong("MusicDance", "3");
    struct Case {
        GameMode mode;
        int songId;
        bool play, coin, ads;
    };
    for (const Case& c : {Case{GameMode::MusicDance, 1, true, false, false},
                          Case{GameMode::MusicDance, 3, true, false, false},
                          Case{GameMode::MusicDance, 7, false, false, true}, Case{GameMode::Piano, 3, false, true, false},
                          Case{GameMode::Piano, 1, true, false, false}}) {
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
    void OnCoin(Game::AddCoinGameEvent& e) { seen.push_back(e); }
    std::vector<Game::AddCoinGameEvent> seen;
};

TEST_F(SongListTest, BuyingWithCoinsTakesThePriceOrToastsWhenShort) {
    CoinEvents events;
    Kivo::Main::Event()->Subscribe<Game::AddCoinGameEvent>(
        Kivo::EventBusManager::Callback<Game::AddCoinGameEvent>::Bind(&events, &CoinEvents::OnCoin));
    ItemSong* card = CardOf(3);

    GameData::AddCoin(199 - GameData::Coin());
    card->ClickUnlockCoin();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Not enought gold!"}));
    EXPECT_EQ(GameData::Coin(), 199);
    EXPECT_FALSE(GameData::IsSongUnlock("MusicDance", "3"));
    EXPECT_TRUE(events.seen.empty());
    StepUntil(engine::Time::time() + 1.05f);
    EXPECT_TRUE(Toasts().empty());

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
    card->btnUnlockAds->SetInteractable(false);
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
        EXPECT_EQ(card->imgStar[i]->gameObject()->activeSelf(), i < 2) << i;
        if (i < 2) {
            EXPECT_EQ(card->imgStar[i]->sprite(), card->sprStar[i]) << i;
        }
    }
}

TEST_F(SongListTest, APreviewStopsItsDurationAfterEachPressEvenWhenPressedAgain) {
    ItemSong* card = Card(0);
    auto* song = const_cast<Game::SongInfor*>(card->songInfor());
    song->TryDuration = 10.0f;
    const std::string id = Game::SoundName(song->SoundID);
    const float start = engine::Time::time();

    card->ClickTry();
    EXPECT_TRUE(Playing(id));
    StepUntil(start + 3.0f);
    card->ClickTry();
    StepUntil(start + 9.9f);
    EXPECT_TRUE(Playing(id));
    StepUntil(start + 10.1f);
    EXPECT_FALSE(Playing(id));  // the first press's stop ends the second preview
    StepUntil(start + 11.0f);
    card->ClickTry();
    StepUntil(start + 12.9f);
    EXPECT_TRUE(Playing(id));
    StepUntil(start + 13.1f);
    EXPECT_FALSE(Playing(id));
}

} // namespace
