#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/ItemBase.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/SelectBaseUI.h"
#include "game/makeover/TabsPart.h"
#include "game/rhythm/MusicMode.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SongInfor.h"
#include "tests/game/makeover/MakeOverSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;

class BaseAndCompletionTest : public GameTest::MakeOverFixture {
protected:
    Game::SelectBaseUI* chooser() { return ui()->Get<Game::SelectBaseUI>(true); }
    Game::CompleteUI* completion() { return ui()->Get<Game::CompleteUI>(true); }
    static bool Marked(const Game::ItemBase* card) { return card->imgSelected->activeSelf(); }
    static std::string Anim(const Game::ItemBase* card) { return GameTest::PlayingAnim(card->skelBase.Get()); }
};

TEST_F(BaseAndCompletionTest, TheChooserOpensOverTheMakeoverWithTheFirstCardChosen) {
    Game::SelectBaseUI* screen = chooser();
    ASSERT_TRUE(screen->IsShowing());
    ASSERT_EQ(screen->itemBases.size(), 3u);
    world.Step();
    screen->itemBases[2]->SelectBase();
    EXPECT_FALSE(Marked(screen->itemBases[0].Get()));
    EXPECT_EQ(screen->currentItemBase.Get(), screen->itemBases[2].Get());

    screen->Hide();
    ui()->Open<Game::SelectBaseUI>();
    for (int i = 0; i < 3; ++i) {
        const Game::ItemBase* card = screen->itemBases[static_cast<size_t>(i)].Get();
        SCOPED_TRACE(i);
        EXPECT_EQ(card->BaseId(), i);
        EXPECT_EQ(Marked(card), i == 0);
        EXPECT_EQ(Anim(card).rfind(i == 0 ? "win" : "idle", 0), 0u) << Anim(card);
    }
    EXPECT_EQ(screen->itemBases[1]->txtName->text(), "Puppy");
}

TEST_F(BaseAndCompletionTest, MakeNowStoresCountsAndStartsTheMakeover) {
    for (int i = 0; i < 6; ++i) GameData::InCreaseCountPlay(GameMode::MakeOver);
    Game::SelectBaseUI* screen = chooser();
    world.Step();
    screen->itemBases[2]->SelectBase();
    screen->OnClickMakeNow();
    EXPECT_EQ(GameData::BaseSelected(), 2);
    EXPECT_EQ(GameData::CountPlay(GameMode::MakeOver), 7);
    EXPECT_FALSE(screen->IsShowing());
    ASSERT_NE(mode->GetPartData(), nullptr);
    EXPECT_EQ(mode->GetPartData()->BaseID, 2);
    EXPECT_EQ(ui()->Get<Game::MakeOverUI>(true)->BaseId, 2);
    EXPECT_EQ(hub->GameState, Game::GameState::Play);
}

TEST_F(BaseAndCompletionTest, CardsWithoutABaseAreHidden) {
    Game::SelectBaseUI* screen = chooser();
    engine::GameObject* extra = engine::GameObject::CreateUI("Extra", screen->transform());
    screen->itemBases.emplace_back(extra->AddComponent<Game::ItemBase>());
    screen->InitSelecBase();
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_TRUE(world.logs().Contains("[SelectBaseUI] Base card 3 has no base character."));
}

TEST_F(BaseAndCompletionTest, TheFollowUpSongAlternatesModesAlongTheSongOrder) {
    struct Case {
        int count;
        GameMode mode;
        int songId;
    };
    const Case cases[] = {{1, GameMode::MusicDance, 0}, {2, GameMode::Piano, 1},  {3, GameMode::MusicDance, 8},
                          {20, GameMode::Piano, 5},     {21, GameMode::MusicDance, 0}, {0, GameMode::MusicDance, 0}};
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        while (done < c.count) {
            GameData::InCreaseMixDone();
            ++done;
        }
        if (c.count == 0) {
            const Game::SongInfor* song = Game::CompleteUI::FollowUpSong(0);
            ASSERT_NE(song, nullptr);
            EXPECT_EQ(song->SongId, 0);
            continue;
        }
        ui()->Open<Game::CompleteUI>()->ClickBtnPlay();
        EXPECT_EQ(hub->GameMode, c.mode);
        ASSERT_NE(hub->SongInfor, nullptr);
        EXPECT_EQ(hub->SongInfor->SongId, c.songId);
        auto* music = dynamic_cast<Game::MusicMode*>(hub->CurrentGame());
        ASSERT_NE(music, nullptr);
        EXPECT_FALSE(music->isPlayInHome);
        EXPECT_FALSE(completion()->IsShowing());
    }
}

TEST_F(BaseAndCompletionTest, AMissingFollowUpSongFallsBackToTheFirst) {
    Game::SO_SongData* songs = Game::DataManager::Instance()->SongData.Get();
    const std::vector<int> order = songs->songConfig;
    songs->songConfig = {999};
    const Game::SongInfor* song = Game::CompleteUI::FollowUpSong(1);
    songs->songConfig = order;
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song, &songs->ListSong.front());
    EXPECT_TRUE(world.logs().Contains("[CompleteUI] No follow-up song for 1 finished makeovers; the first song plays."));
}

TEST_F(BaseAndCompletionTest, PlaySitsClearOfTheBannerOnShortScreens) {
    Game::CompleteUI* screen = ui()->Open<Game::CompleteUI>();
    const float authored = screen->_btnPlayPosOrg.y;
    for (auto [height, y] : {std::pair{1399, -100.0f}, std::pair{1400, authored}}) {
        engine::Screen::SetResolution(1080, height);
        screen->UpdateUI();
        EXPECT_EQ(screen->_btnPlayRect->anchoredPosition().y, y) << height;
        EXPECT_EQ(screen->_btnPlayRect->anchoredPosition().x, screen->_btnPlayPosOrg.x);
    }
}

TEST_F(BaseAndCompletionTest, AMakeoverFromChooserToTheFollowUpSong) {
    chooser()->OnClickMakeNow();
    auto* tabs = ui()->Get<Game::MakeOverUI>(true)->tabsPart.Get();
    world.Step();
    for (size_t tab = 0; tab < tabs->itemTabs.size(); ++tab) {
        // A choice on every tab: the last card of the list.
        engine::Transform* list = ui()->Get<Game::MakeOverUI>(true)->PartContains.Get();
        Game::ItemPart* last = nullptr;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->GetChild(i)->gameObject()->activeSelf()) last = list->GetChild(i)->GetComponent<Game::ItemPart>();
        if (last) {
            GameData::AddCoin(last->Item().UnlockValue);
            last->SelectPart();
            last->UnlockPart();
            last->SelectPart();
        }
        if (tab + 1 < tabs->itemTabs.size()) {
            tabs->OnClickNext();
        } else {
            tabs->OnClickDone();
        }
        world.StepSeconds(1.6f);
    }
    ASSERT_TRUE(completion()->IsShowing());
    EXPECT_EQ(GameData::GetSkinSave().size(), 1u);
    completion()->ClickBtnPlay();
    EXPECT_EQ(hub->GameMode, GameMode::MusicDance);
    ASSERT_NE(hub->SongInfor, nullptr);
    EXPECT_EQ(hub->SongInfor->SongId, Game::DataManager::Instance()->SongData->songConfig[0]);
    EXPECT_FALSE(dynamic_cast<Game::MusicMode*>(hub->CurrentGame())->isPlayInHome);
}

} // namespace
