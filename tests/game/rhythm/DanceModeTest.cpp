#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/InputDriver.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/SO_SongData.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/VFX.h"
#include "game/screens/WinUI.h"
#include "game/core/Const.h"
#include "framework/services/pooling/PoolManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/templates/SdkObjects.h"
#include "tests/game/rhythm/DanceTestSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;
using Game::GameState;
using GameTest::ChartBar;

// Screen pixels of a world x on the 1080 x 1920 screen of the main camera (size 5).
engine::Vector2 ScreenAt(float worldX) { return engine::Vector2(540.0f + worldX * 192.0f, 960.0f); }

class DanceModeTest : public GameTest::DanceFixture {
protected:
    std::vector<int> HeartsShown() const {
        int shown = 0;
        for (const auto& heart : ui()->Get<Game::MusicDanceUI>(true)->hearts) shown += heart->activeSelf();
        return {shown};
    }
    bool ReviveShowing() const { return ui()->Get<Game::ReviveUI>(true) && ui()->Get<Game::ReviveUI>(true)->IsShowing(); }
};

TEST_F(DanceModeTest, TheRewardPaysByHeartsAndPerfectsAndAddsToTheDanceScoreOnly) {
    struct Case {
        bool playInHome;
        bool win;
        int hearts;
        int perfects;
        int baseReward;
        int coins;
        int score;
    };
    for (const Case& c : {Case{true, true, 3, 4, 100, 135, 330}, Case{false, true, 3, 4, 100, 170, 330},
                          Case{true, false, 1, 2, 75, 47, 50}, Case{false, false, 1, 2, 75, 57, 50}}) {
        song.BaseReward = c.baseReward;
        Begin({}, 400, c.playInHome);
        dance->currentHeart = c.hearts;
        dance->Perfect = c.perfects;
        const int before = GameData::Score(GameMode::MusicDance);

        const Game::RewardGameResult reward = dance->RewardGame(c.win);

        EXPECT_EQ(reward.coins, c.coins) << c.playInHome << c.win;
        EXPECT_EQ(reward.isPlayInHome, c.playInHome);
        EXPECT_EQ(GameData::Score(GameMode::MusicDance) - before, c.score);
    }
    EXPECT_TRUE(engine::Prefs::HasKey("score_mini_gameMusicDance"));
    EXPECT_FALSE(engine::Prefs::HasKey("score_mini_gamePiano"));
    EXPECT_FALSE(engine::Prefs::HasKey("score_mini_gameMakeOver"));
}

TEST_F(DanceModeTest, EveryNoteToPerfectThHitInARowIsAPerfect) {
    Begin({}, 400);
    std::vector<int> perfectAt;
    for (int hit = 1; hit <= 15; ++hit) {
        const int before = dance->Perfect;
        dance->IncreaseCombo();
        if (dance->Perfect > before) perfectAt.push_back(hit);
    }
    EXPECT_EQ(perfectAt, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(ui()->Get<Game::MusicDanceUI>(true)->txtCombo->text(), "x15");

    // A miss restarts the count.
    dance->ResetCombo();
    for (int hit = 0; hit < 2; ++hit) dance->IncreaseCombo();
    dance->StartGame();
    dance->CheckLose(0);
    for (int hit = 0; hit < 4; ++hit) dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 3);
    dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 4);

    song.NoteToPerfect = 0;
    Begin({}, 400);
    for (int hit = 0; hit < 10; ++hit) dance->IncreaseCombo();
    EXPECT_EQ(dance->Perfect, 0);
}

TEST_F(DanceModeTest, TheFourthMissOffersTheReviveAndARevivedRunHasThreeFreeMisses) {
    Begin({}, 400);
    dance->StartGame();
    std::vector<int> hearts;
    std::vector<bool> reviveOffered;
    for (int miss = 0; miss < 4; ++miss) {
        dance->CheckLose(miss % 3);
        hearts.push_back(HeartsShown()[0]);
        reviveOffered.push_back(ReviveShowing());
    }
    EXPECT_EQ(hearts, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(reviveOffered, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(hub->GameState, GameState::Over);

    // Lost: nothing more counts until the revive is played on.
    dance->CheckLose(0);
    EXPECT_EQ(dance->currentHeart, -1);

    ui()->Get<Game::ReviveUI>(true)->Hide();
    dance->ReviveGame();
    EXPECT_EQ(HeartsShown()[0], 3);
    dance->StartGame();
    for (int miss = 0; miss < 3; ++miss) dance->CheckLose(0);
    EXPECT_FALSE(ReviveShowing());
    dance->CheckLose(0);
    EXPECT_TRUE(ReviveShowing());
}

TEST_F(DanceModeTest, TheDancerSlidesSidewaysWithinTheLanes) {
    Begin({}, 400);
    engine::Transform* dancer = dance->slideUnit->unit.Get();
    const engine::Vector3 start = dancer->position();

    dance->SlideChar(engine::Vector3(2.7f, 9.0f, 9.0f));

    const engine::Vector3 moved = dancer->position();
    EXPECT_GT(moved.x, start.x);
    EXPECT_NEAR(moved.x, start.x + (1.5f - start.x) * engine::Time::deltaTime() * dance->slideUnit->slideSpeed, 1e-5f);
    EXPECT_EQ(moved.y, start.y);
    EXPECT_EQ(moved.z, start.z);
    for (int frame = 0; frame < 200; ++frame) dance->SlideChar(engine::Vector3(2.7f, 0.0f, 0.0f));
    EXPECT_NEAR(dancer->position().x, 1.5f, 1e-3f);
}

TEST_F(DanceModeTest, APauseStopsTheDancerTheNotesAndTheSound) {
    Begin({{ChartBar{0, {{0, 100}, {400, 100}, {800, 100}, {1200, 100}}}}}, 400);
    world.input().Press(ScreenAt(0.0f));
    world.Step(30);
    ASSERT_EQ(hub->GameState, GameState::Play);
    dance->PauseGame();
    const engine::Vector3 dancerAt = dance->slideUnit->unit->position();
    const engine::Vector3 containerAt = container->transform()->localPosition();
    const size_t spawned = spawner->listNotes->size();

    world.input().MoveTo(ScreenAt(1.5f));
    world.StepSeconds(1.0f);

    EXPECT_EQ(dance->slideUnit->unit->position(), dancerAt);
    EXPECT_EQ(container->transform()->localPosition(), containerAt);
    EXPECT_EQ(spawner->listNotes->size(), spawned);
    ASSERT_FALSE(sound->GetListMusicInfos().empty());
    EXPECT_TRUE(sound->GetListMusicInfos()[0].isPaused);
}

// Only a note coming down onto the dancer in play is a catch: the revive's
// rewind carries notes back up through it.
TEST_F(DanceModeTest, NotesRewoundThroughTheCatcherAddNoCombo) {
    Begin({{ChartBar{0, {}}, ChartBar{1, {}}}, {ChartBar{0, {{0, 100}}}}}, 400);  // one note in the middle lane
    world.input().Tap(ScreenAt(0.0f));
    world.Step();
    const float catchLine = dance->slideUnit->unit->position().y;
    dance->slideUnit->unit->SetPosition(engine::Vector3(1.5f, catchLine, 0.0f));  // clear of the note while it falls
    world.Step();
    ASSERT_FALSE(spawner->listNotes->empty());
    while ((*spawner->listNotes)[0]->transform()->position().y > catchLine - 0.62f) world.Step();
    Game::BaseNote* note = (*spawner->listNotes)[0].Get();
    ASSERT_TRUE(note->gameObject()->activeSelf());  // below the catch line, above the death zone

    // Lost there; the dancer moves under the note's lane and the rewind carries it up through the catcher.
    dance->EndGame();
    dance->slideUnit->unit->SetPosition(engine::Vector3(0.0f, catchLine, 0.0f));
    dance->ReviveGame();
    world.StepSeconds(0.6f);
    ASSERT_GT(note->transform()->position().y, catchLine + 1.0f);  // it went up through the catcher

    EXPECT_EQ(dance->Combo, 0);
    EXPECT_EQ(dance->Perfect, 0);
    // Not caught, so still there to be caught when the song resumes.
    EXPECT_TRUE(note->gameObject()->activeSelf());
    EXPECT_FALSE(note->IsCollision);
}

// The rewind first dips the notes down: one dipped into the death zone is no miss.
TEST_F(DanceModeTest, TheRewindsDipCostsNoHeart) {
    Begin({{ChartBar{0, {{0, 100}}}}}, 400);
    world.input().Tap(ScreenAt(0.0f));
    world.Step(2);
    const float catchLine = dance->slideUnit->unit->position().y;
    dance->slideUnit->unit->SetPosition(engine::Vector3(1.5f, catchLine, 0.0f));
    ASSERT_FALSE(spawner->listNotes->empty());
    Game::BaseNote* note = (*spawner->listNotes)[0].Get();
    while (note->transform()->position().y > catchLine - 1.35f) world.Step();
    ASSERT_TRUE(note->gameObject()->activeSelf());

    dance->EndGame();
    dance->ReviveGame();
    world.StepSeconds(0.6f);

    EXPECT_EQ(dance->currentHeart, 3);
}

TEST_F(DanceModeTest, HitEffectsGoBackToTheirPoolWhenTheyEndAndDieWithTheMode) {
    Begin({}, 400);
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    world.logs().Clear();
    dance->PlayVFX(engine::Vector3(0.5f, -3.0f, 0.0f));
    std::vector<Game::VFX*> effects = engine::Object::FindObjectsOfType<Game::VFX>();
    ASSERT_EQ(effects.size(), 1u);
    Game::VFX* effect = effects[0];
    EXPECT_EQ(effect->transform()->position(), engine::Vector3(0.5f, -3.0f, 0.0f));
    EXPECT_EQ(effect->transform()->parent(), dance->transform());

    world.StepSeconds(1.0f);  // the burst ends and turns itself off
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(effect));
    dance->PlayVFX(engine::Vector3());
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(engine::Object::FindObjectsOfType<Game::VFX>().size(), 1u);

    hub->DestroyCurrentGame();
    world.Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::VFX>().empty());
    EXPECT_FALSE(pool->HasGroup(Game::Const::KeyPool::VFXMusicDance));
    EXPECT_FALSE(pool->HasGroup(Game::Const::KeyPool::NoteMusicDance));
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 0);
}

// The song of the catalogue's first place, as the song list hands it over.
class ScriptedRunTest : public DanceModeTest {
protected:
    const Game::SongInfor* CatalogueSong() const {
        const Game::SO_SongData* songs = Game::DataManager::Instance()->SongData.Get();
        return songs ? songs->GetSongInfor(0) : nullptr;
    }
    size_t NoteTotal() const {
        size_t total = 0;
        for (int lane = 0; lane < 3; ++lane) total += spawner->songData->dataSong().Lane(lane).size();
        return total;
    }
    // The lowest note still to catch, if any.
    Game::BaseNote* NextNote(float catchLine) const {
        Game::BaseNote* next = nullptr;
        for (const auto& ref : *spawner->listNotes) {
            Game::BaseNote* note = ref.Get();
            if (!note || !note->gameObject()->activeSelf() || note->IsCollision) continue;
            const float y = note->transform()->position().y;
            if (y < catchLine - 0.3f) continue;
            if (!next || y < next->transform()->position().y) next = note;
        }
        return next;
    }
};

TEST_F(ScriptedRunTest, ADancerLedUnderEveryNoteWinsTheFullReward) {
    const Game::SongInfor* first = CatalogueSong();
    ASSERT_NE(first, nullptr);
    hub->InitGameMusicDance(nullptr, first, true);
    const size_t notes = NoteTotal();
    ASSERT_GT(notes, 0u);
    const float catchLine = dance->slideUnit->unit->position().y;

    world.input().Press(ScreenAt(0.0f));
    for (int frame = 0; frame < 60 * 60 && hub->CurrentGame(); ++frame) {
        if (Game::BaseNote* next = NextNote(catchLine)) world.input().MoveTo(ScreenAt(next->transform()->position().x));
        world.Step();
    }

    auto* win = ui()->Get<Game::WinUI>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->IsShowing());
    const int perfects = static_cast<int>(notes) / first->NoteToPerfect;
    EXPECT_EQ(win->rewardValue, 5 * 3 + 5 * perfects + first->BaseReward);
    EXPECT_TRUE(win->isPlayInHome);
    EXPECT_FALSE(ReviveShowing());
}

TEST_F(ScriptedRunTest, WithNoInputAfterTheStartTheFourthMissOffersTheRevive) {
    hub->InitGameMusicDance(nullptr, CatalogueSong(), true);
    world.input().Tap(ScreenAt(-1.5f));
    int misses = 0;
    for (int frame = 0; frame < 60 * 60 && !ReviveShowing(); ++frame) {
        const int hearts = dance->currentHeart;
        world.Step();
        misses += hearts - dance->currentHeart;
        if (misses < 4) {
            EXPECT_FALSE(ReviveShowing());
        }
    }
    EXPECT_TRUE(ReviveShowing());
    EXPECT_EQ(misses, 4);
    EXPECT_EQ(hub->GameState, GameState::Over);
}

// The play of a song picked from the song list is counted and reported; a
// song after a makeover is neither.
class DanceAnalyticsTest : public DanceModeTest {
protected:
    DanceAnalyticsTest() {
        engine::outside::AnalyticsService::Use(analytics);
        analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        world.WriteAsset("DanceTest/SdkSettings.json", R"({"SDK_AUTO_INIT": false})");
        sdk = Ovix::BuildSdkObjects({.settingsPath = "DanceTest/SdkSettings", .remoteDefaultsPath = "Ovix/RemoteConfigDefaultSettings"});
        sdk.analyticsManager->Initialize(nullptr);
        world.Step(3);
    }

    std::vector<std::string> MiniStarts() const {
        std::vector<std::string> sent;
        for (const auto& event : analytics->events()) {
            if (event.name != "mini_start") continue;
            std::string text;
            for (const auto& parameter : event.parameters) {
                const auto* value = std::get_if<std::string>(&parameter.value);
                text += parameter.name + "=" + (value ? *value : std::string("#")) + ";";
            }
            sent.push_back(text);
        }
        return sent;
    }

    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics =
        std::make_shared<engine::outside::FakeAnalyticsService>();
    Ovix::SdkObjects sdk;
};

TEST_F(DanceAnalyticsTest, APlayFromTheSongListIsCountedAndLoggedAsTextValues) {
    song.SongName = "My Song Two";
    Begin({}, 400, false);
    EXPECT_EQ(GameData::CountPlay(GameMode::MusicDance), 0);
    EXPECT_TRUE(MiniStarts().empty());

    Begin({}, 400, true);
    EXPECT_EQ(GameData::CountPlay(GameMode::MusicDance), 1);
    EXPECT_EQ(MiniStarts(), (std::vector<std::string>{"name=MusicDance;music_name=my_song_two;level_id=1;"}));
}

} // namespace
