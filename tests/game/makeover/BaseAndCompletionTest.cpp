/*
 * Plays the opening and closing screens of a makeover and checks what they store, start and log.
 * The first fixture drives the base chooser, Make Now and the completion screen by calling their
 * handlers directly, stepping the world where time has to pass. Finished makeovers raise a
 * counter, and the completion screen turns that counter into the next song and music mode. The
 * second fixture starts the game from its first scene with a fake analytics service, plays one
 * makeover and compares the events it recorded.
 */
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/scenes/SceneManager.h"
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
#include "sdk/services/AnalyticsManager.h"
#include "tests/game/makeover/MakeOverSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;

class BaseAndCompletionTest : public GameTest::MakeOverFixture {
protected:
    // The lookup has to return the screen while it is hidden as well, because tests call
    // IsShowing() on the result and expect false.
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
    // The third card is chosen before closing, so the reopened screen would show a leftover choice
    // if opening did not go back to card 0.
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
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // that the animation name begins with "win" or "idle". The streamed name shows what played
        // instead when the check fails.
        EXPECT_EQ(Anim(card).rfind(i == 0 ? "win" : "idle", 0), 0u) << Anim(card);
    }
    EXPECT_EQ(screen->itemBases[1]->txtName->text(), "Puppy");
}

TEST_F(BaseAndCompletionTest, MakeNowStoresCountsAndStartsTheMakeover) {
    // Six earlier plays are counted first, so Make Now has to add exactly one to an existing
    // count: 6 becomes 7.
    for (int i = 0; i < 6; ++i) GameData::InCreaseCountPlay(GameMode::MakeOver);
    Game::SelectBaseUI* screen = chooser();
    world.Step();
    screen->itemBases[2]->SelectBase();
    screen->OnClickMakeNow();
    EXPECT_EQ(GameData::BaseSelected(), 2);
    EXPECT_EQ(GameData::CountPlay(GameMode::MakeOver), 7);
    EXPECT_FALSE(screen->IsShowing());
    // There is no part data until a makeover has begun. The assertion ends the test here, before
    // the next line could dereference null.
    ASSERT_NE(mode->GetPartData(), nullptr);
    EXPECT_EQ(mode->GetPartData()->BaseID, 2);
    EXPECT_EQ(ui()->Get<Game::MakeOverUI>(true)->BaseId, 2);
    EXPECT_EQ(hub->GameState, Game::GameState::Play);
}

TEST_F(BaseAndCompletionTest, CardsWithoutABaseAreHidden) {
    Game::SelectBaseUI* screen = chooser();
    // The three existing cards take bases 0 to 2, so this fourth one gets index 3, for which there
    // is no base. Running the set-up again must hide it and name that index in the log.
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
    // Odd counts expect the dance mode and even ones the piano. Count 3 expects song 8, so the ids
    // follow the configured order and not the count itself. Counts 1 and 21 both expect song 0,
    // which shows the order starting over.
    const Case cases[] = {{1, GameMode::MusicDance, 0}, {2, GameMode::Piano, 1},  {3, GameMode::MusicDance, 8},
                          {20, GameMode::Piano, 5},     {21, GameMode::MusicDance, 0}, {0, GameMode::MusicDance, 0}};
    // The counter is only ever raised here, so it carries over from row to row and the rows must
    // ascend: going from 3 to 20 adds 17. The zero row can stand last because it does not use the
    // stored count.
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        while (done < c.count) {
            GameData::InCreaseMixDone();
            ++done;
        }
        // By now 21 makeovers are stored, so zero can be tested only by passing it straight to
        // FollowUpSong. It must give the first song and not a position before the start of the
        // list.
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
        // The cast gives null for any other kind of game, so this also proves that both the dance
        // and the piano rows run in a MusicMode.
        auto* music = dynamic_cast<Game::MusicMode*>(hub->CurrentGame());
        ASSERT_NE(music, nullptr);
        EXPECT_FALSE(music->isPlayInHome);
        EXPECT_FALSE(completion()->IsShowing());
    }
}

TEST_F(BaseAndCompletionTest, AMissingFollowUpSongFallsBackToTheFirst) {
    Game::SO_SongData* songs = Game::DataManager::Instance()->SongData.Get();
    // The song data is shared through DataManager. The order is put back before the first
    // assertion, since a failed ASSERT leaves the test at once and would skip a later restore.
    const std::vector<int> order = songs->songConfig;
    songs->songConfig = {999};
    const Game::SongInfor* song = Game::CompleteUI::FollowUpSong(1);
    songs->songConfig = order;
    ASSERT_NE(song, nullptr);
    // Addresses are compared, so the result must be the list's own first element and not an equal
    // copy.
    EXPECT_EQ(song, &songs->ListSong.front());
    EXPECT_TRUE(world.logs().Contains("[CompleteUI] No follow-up song for 1 finished makeovers; the first song plays."));
}

TEST_F(BaseAndCompletionTest, PlaySitsClearOfTheBannerOnShortScreens) {
    Game::CompleteUI* screen = ui()->Open<Game::CompleteUI>();
    // The x and y kept by the screen are the reference. Only y may change, and only on short
    // screens.
    const float authored = screen->_btnPlayPosOrg.y;
    // The two heights sit on either side of the limit: 1399 moves the button to -100, while 1400
    // already keeps the authored height. Going from short to tall also proves that the move is
    // undone.
    for (auto [height, y] : {std::pair{1399, -100.0f}, std::pair{1400, authored}}) {
        engine::Screen::SetResolution(1080, height);
        screen->UpdateUI();
        EXPECT_EQ(screen->_btnPlayRect->anchoredPosition().y, y) << height;
        EXPECT_EQ(screen->_btnPlayRect->anchoredPosition().x, screen->_btnPlayPosOrg.x);
    }
}

TEST_F(BaseAndCompletionTest, AMakeoverFromChooserToTheFollowUpSong) {
    // No card is tapped first, so the makeover starts with the card that the chooser preselects.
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
            // The added coins cover a price in gold. UnlockPart then opens a card that the first
            // press left locked, and the second press chooses it, so the walk does not depend on
            // how an item is unlocked.
            GameData::AddCoin(last->Item().UnlockValue);
            last->SelectPart();
            last->UnlockPart();
            last->SelectPart();
        }
        // The last tab has no next one, so it ends with Done, which saves the outfit and leads to
        // the completion screen.
        if (tab + 1 < tabs->itemTabs.size()) {
            tabs->OnClickNext();
        } else {
            tabs->OnClickDone();
        }
        // A transition and the wait after Done both last about 1.5 s, so 1.6 s carries the game
        // past either of them.
        world.StepSeconds(1.6f);
    }
    ASSERT_TRUE(completion()->IsShowing());
    // All tabs were passed but only Done saves, so exactly one character may be stored.
    EXPECT_EQ(GameData::GetSkinSave().size(), 1u);
    completion()->ClickBtnPlay();
    EXPECT_EQ(hub->GameMode, GameMode::MusicDance);
    ASSERT_NE(hub->SongInfor, nullptr);
    // One finished makeover means the first entry of the configured order.
    EXPECT_EQ(hub->SongInfor->SongId, Game::DataManager::Instance()->SongData->songConfig[0]);
    EXPECT_FALSE(dynamic_cast<Game::MusicMode*>(hub->CurrentGame())->isPlayInHome);
}

} // namespace

namespace {

// The game from its first scene with analytics ready, so logged events can be read.
class MakeOverAnalyticsTest : public ::testing::Test {
protected:
    MakeOverAnalyticsTest() {
        analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        // The fake service has to be in place, with its answer prepared, before the first scene
        // loads, so that the game's own start-up finds it. The members declared below are already
        // built when this body runs.
        engine::outside::AnalyticsService::Use(analytics);
        engine::Screen::SetResolution(1080, 1920);
        engine::SceneManager::LoadFirstScene();
        // The limit of 600 frames keeps a start-up that does not finish from hanging the run. The
        // test itself then asserts that analytics is ready.
        for (int frame = 0; frame < 600 && Ovix::AnalyticsManager::IsInitialized() != true; ++frame) world.Step();
        world.Step(3);
        hub = Game::GameManager::Instance();
    }

    // The parameters of every logged event of that name, as texts.
    std::vector<std::vector<std::pair<std::string, std::string>>> Logged(const std::string& name) const {
        std::vector<std::vector<std::pair<std::string, std::string>>> found;
        for (const auto& event : analytics->events()) {
            if (event.name != name) continue;
            std::vector<std::pair<std::string, std::string>> parameters;
            // std::get throws when the variant holds another type, so a number is replaced by a
            // marker text. It then shows up as a plain mismatch in the comparison.
            for (const auto& parameter : event.parameters)
                parameters.emplace_back(parameter.name, std::holds_alternative<std::string>(parameter.value)
                                                            ? std::get<std::string>(parameter.value)
                                                            : std::string("<not text>"));
            found.push_back(parameters);
        }
        return found;
    }

    engine::testing::World world;
    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics =
        std::make_shared<engine::outside::FakeAnalyticsService>();
    Game::GameManager* hub = nullptr;
};

TEST_F(MakeOverAnalyticsTest, AMakeoverLogsItsStartItsChoicesAndItsEnd) {
    ASSERT_EQ(Ovix::AnalyticsManager::IsInitialized(), true);
    // Six counted plays make the next one the seventh, which the events carry as "0007", padded to
    // four digits.
    for (int i = 0; i < 6; ++i) GameData::InCreaseCountPlay(GameMode::MakeOver);
    hub->SelectGameMakeOver();
    auto* chooser = Kivo::Main::UI()->Get<Game::SelectBaseUI>(true);
    world.Step();
    chooser->itemBases[2]->SelectBase();
    chooser->OnClickMakeNow();
    using Params = std::vector<std::pair<std::string, std::string>>;
    // Whole vectors are compared, so this checks at once that there is a single event, with these
    // parameters and in this order.
    EXPECT_EQ(Logged("level_start"), (std::vector<Params>{{{"level_id", "0007"}, {"base", "2"}}}));

    // Next with the worn body preselected logs that choice; then Done from the last tab
    // (1.6 s and 1.5 s of play).
    auto* tabs = Kivo::Main::UI()->Get<Game::MakeOverUI>(true)->tabsPart.Get();
    // The step is requested from the screen itself with an empty callback, so the tab bar does not
    // move on when the transition ends. Base 2 wears body_3, hence icon_body_3 in the event.
    Kivo::Main::UI()->Get<Game::MakeOverUI>(true)->OnNextStep(false, [] {});
    world.StepSeconds(1.6f);
    ASSERT_EQ(Logged("item_selected").size(), 1u);
    EXPECT_EQ(Logged("item_selected")[0], (Params{{"name", "icon_body_3"}, {"level_id", "0007"}}));
    // Sets the last tab by hand instead of pressing Next through the tabs between.
    tabs->tabIndex = static_cast<int>(tabs->itemTabs.size()) - 1;
    tabs->OnClickDone();
    world.StepSeconds(1.6f);
    const auto ends = Logged("level_makeover_end");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(ends[0].size(), 3u);
    EXPECT_EQ(ends[0][0], (std::pair<std::string, std::string>{"level_id", "0007"}));
    EXPECT_EQ(ends[0][1], (std::pair<std::string, std::string>{"base", "2"}));
    // The 3.1 s of play are logged as the text "3", in whole seconds.
    EXPECT_EQ(ends[0][2], (std::pair<std::string, std::string>{"duration", "3"}));
}

} // namespace
