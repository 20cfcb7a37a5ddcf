/*
 * Takes the dance mode through runs started by a direct call instead of a tap, and checks the
 * spawn schedule, the look of notes, the win, standing still and the revive. StartDance has to
 * succeed before OnStartGame begins the run; after that the tests step the world and read the
 * spawner's note list, the container's position and the playing song. Times and distances meet in
 * the grid step: notes come due in multiples of kStep and lie 0.4 units apart per step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/InputDriver.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameData.h"
#include "game/rhythm/NotePiano.h"
#include "game/screens/WinUI.h"
#include "tests/game/rhythm/RhythmRunSupport.h"

namespace {

using Game::GameState;

constexpr float kStep = Game::SpawnNote::kTimePerNote;
constexpr float kFrame = 1.0f / 60.0f;

class NotesTest : public GameTest::DanceRunFixture {
protected:
    // Game time of each spawn after the run starts, and where each note sits.
    struct Spawn {
        float time;
        engine::Vector3 position;
    };
    // Walks the note list by index, so it relies on new notes being added at the end and none
    // leaving meanwhile. Times count from the call, which therefore belongs right after the start.
    // When the limit runs out it returns fewer than `count`, so the tests check the size before
    // they index.
    std::vector<Spawn> RunUntil(size_t count, float limit) {
        std::vector<Spawn> spawns;
        const float start = engine::Time::time();
        while (spawns.size() < count && engine::Time::time() - start < limit) {
            world.Step();
            while (spawns.size() < Spawned()) {
                Game::BaseNote* note = (*spawner().listNotes)[spawns.size()].Get();
                spawns.push_back({engine::Time::time() - start, note->transform()->localPosition()});
            }
        }
        return spawns;
    }
};

TEST_F(NotesTest, ALaneSpawnsOnItsScheduleAtItsPlaceInTheContainer) {
    ASSERT_NE(StartDance(GameTest::Chart({{0.0f, 800.0f}, {0.0f}}), 60), nullptr);
    dance->OnStartGame();
    EXPECT_EQ(hub->GameState, GameState::Play);

    std::vector<Spawn> spawns = RunUntil(3, 5.0f);

    ASSERT_EQ(spawns.size(), 3u);
    // The notes stand at steps 0, 8 and 16, which gives heights of 5, 8.2 and 11.4.
    const float expected[] = {kFrame, 8 * kStep, 16 * kStep};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(spawns[i].time, expected[i], kFrame + 1e-4f) << i;
        EXPECT_NEAR(spawns[i].position.x, -1.25f, 1e-4f);
        EXPECT_NEAR(spawns[i].position.y, 5.0f + 8.0f * 0.4f * static_cast<float>(i), 1e-3f) << i;
    }
}

// Late frames never add up: every note of a long lane spawns within a frame of its schedule.
TEST_F(NotesTest, TwoHundredNotesKeepTheirSchedule) {
    // Fifty bars of four notes, four steps apart: the last is at step 796, inside the run's 900
    // steps.
    std::vector<std::vector<float>> bars(50, std::vector<float>{0.0f, 400.0f, 800.0f, 1200.0f});
    ASSERT_NE(StartDance(GameTest::Chart(bars), 900), nullptr);
    dance->OnStartGame();
    // The container stands, so no note reaches the miss line and returns to its pool.
    hub->GameState = Game::GameState::Pause;

    std::vector<Spawn> spawns = RunUntil(200, 100.0f);

    ASSERT_EQ(spawns.size(), 200u);
    for (size_t i = 1; i < spawns.size(); ++i) {
        // Note 100 is due at step 400, counted from the start and not from the note before, so a
        // delay that carried over would break the limit.
        const float due = static_cast<float>(i) * 4.0f * kStep;
        ASSERT_LE(std::abs(spawns[i].time - due), kFrame + 1e-3f) << "note " << i;
    }
}

TEST(NoteLooks, TrailsAndPianoClassesFollowTheLength) {
    engine::testing::World world;
    auto* dance = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Notes/NoteDance"))->GetComponent<Game::BaseNote>();
    Game::note data;
    data.len = 100.0f;
    dance->InitNote(1, data);
    EXPECT_FALSE(dance->sprNoteTrail->gameObject()->activeSelf());
    EXPECT_EQ(dance->noteType, Game::NoteType::Lane2);
    EXPECT_FALSE(dance->IsCollision);
    data.len = 300.0f;
    dance->InitNote(0, data);
    EXPECT_TRUE(dance->sprNoteTrail->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dance->sprNoteTrail->transform()->localScale().y, 1.0f);

    auto* piano = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Notes/NotePiano"))->GetComponent<Game::NotePiano>();
    // One note takes each length in turn, so the last case also shows that the box shrinks back
    // from class 3 to class 0.
    for (auto [len, lengthClass] : {std::pair{250.0f, 2}, std::pair{10000.0f, 3}, std::pair{0.0f, 0}}) {
        data.len = len;
        piano->InitNote(2, data);
        const engine::Vector2 size = piano->colliderSize[static_cast<size_t>(lengthClass)];
        EXPECT_EQ(piano->boxCollider->size(), size) << len;
        EXPECT_FLOAT_EQ(piano->boxCollider->offset().y, size.y / 2.0f) << len;
        const auto head = piano->sprNoteIcon->sprite();
        const Game::Sprite2& looks = piano->sprNote[static_cast<size_t>(lengthClass)];
        EXPECT_TRUE(head == looks.Sprite_1 || head == looks.Sprite_2) << len;
    }
}

TEST_F(NotesTest, TheWinFiresOnceAtTheEnd) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 2), nullptr);
    dance->Perfect = 1;
    dance->OnStartGame();
    // The stored score need not start at 0, so only the gain is checked: 150 for three hearts, 20
    // for one perfect and 100 on top make 270.
    const int scoreBefore = Game::GameData::Score(Game::GameMode::MusicDance);

    // 2 grid steps at 3.33 units a second: about a quarter of a second.
    world.StepSeconds(0.35f);

    EXPECT_EQ(hub->GameState, GameState::Over);
    EXPECT_EQ(hub->CurrentGame(), nullptr);
    auto* win = Kivo::Main::UI()->Get<Game::WinUI>(true);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsShowing());
    // The pay weighs hearts and perfects differently from the score: 15 + 5 + 100 is 120.
    EXPECT_EQ(win->rewardValue, 5 * 3 + 5 * 1 + 100);
    EXPECT_TRUE(win->isPlayInHome);
    EXPECT_EQ(Game::GameData::Score(Game::GameMode::MusicDance) - scoreBefore, 3 * 50 + 1 * 20 + 100);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::MusicDance>().empty());
}

TEST_F(NotesTest, TheContainerMovesOnlyInPlayWhileTheLanesGoOn) {
    // The notes at steps 4 and 8 fall into the two standing phases. Those at 12 and 16 are still
    // to come when time stops, so an unchanged count there means the lane waits, not that it has
    // run out.
    ASSERT_NE(StartDance(GameTest::Chart({{0.0f, 400.0f, 800.0f, 1200.0f}, {0.0f}}), 200), nullptr);
    dance->OnStartGame();
    world.StepSeconds(0.2f);
    const float moved = container()->localPosition().y;
    EXPECT_LT(moved, -0.5f);

    for (GameState standing : {GameState::Pause, GameState::Over}) {
        hub->GameState = standing;
        const size_t before = Spawned();
        const float y = container()->localPosition().y;
        world.StepSeconds(0.6f);
        EXPECT_EQ(container()->localPosition().y, y);
        EXPECT_GT(Spawned(), before);
    }

    // Back in Play, only the zero time scale is left to hold the container.
    hub->GameState = GameState::Play;
    world.SetTimeScale(0.0f);
    const size_t before = Spawned();
    const float y = container()->localPosition().y;
    world.StepSeconds(1.0f);
    EXPECT_EQ(container()->localPosition().y, y);
    EXPECT_EQ(Spawned(), before);
}

TEST_F(NotesTest, AReviveRewindsABarAndTheTapAfterItResumesTheSong) {
    ASSERT_NE(StartDance(GameTest::Chart({{0.0f}, {0.0f}}), 200), nullptr);
    dance->OnStartGame();
    world.StepSeconds(0.5f);
    for (const auto& note : *spawner().listNotes) note->IsCollision = true;
    // The loss is set by hand: state Over and the container 20 units into the run. One bar back is
    // 6.4 units, which gives the -13.6 expected below.
    hub->GameState = GameState::Over;
    container()->SetLocalPosition(engine::Vector3(0.0f, -20.0f, 0.0f));

    hub->OnRevive();
    // A tap while the notes are still going back resumes nothing.
    world.StepSeconds(0.25f);
    world.input().Tap(engine::Vector2(540, 960));
    world.Step(2);
    EXPECT_EQ(hub->GameState, GameState::Over);
    EXPECT_TRUE(dance->isReviveGame);

    world.StepSeconds(0.3f);
    EXPECT_NEAR(container()->localPosition().y, -13.6f, 1e-3f);
    for (const auto& note : *spawner().listNotes) EXPECT_FALSE(note->IsCollision);

    world.input().Tap(engine::Vector2(540, 960));
    world.Step();
    EXPECT_EQ(hub->GameState, GameState::Play);
    EXPECT_FALSE(dance->isReviveGame);
    const auto& playing = sound->GetListMusicInfos();
    ASSERT_FALSE(playing.empty());
    // The last entry is the song just resumed. Its position is about 4.08 s, the time the
    // container needs for 13.6 units, so music and notes meet again.
    EXPECT_NEAR(playing.back().audioSource->time(), 13.6f / Game::SpawnNote::kRunSpeed, 0.05f);
}

// A revive in the first bar goes back to the start, not above it.
TEST_F(NotesTest, AReviveNearTheStartRewindsToTheStart) {
    ASSERT_NE(StartDance(GameTest::Chart({{0.0f}}), 200), nullptr);
    dance->OnStartGame();
    hub->GameState = GameState::Over;
    // A whole bar back from -2 would end at 4.4, so the rewind has to stop early.
    container()->SetLocalPosition(engine::Vector3(0.0f, -2.0f, 0.0f));

    hub->OnRevive();
    world.StepSeconds(0.6f);
    EXPECT_NEAR(container()->localPosition().y, 0.0f, 1e-4f);

    world.input().Tap(engine::Vector2(540, 960));
    world.Step();
    ASSERT_FALSE(sound->GetListMusicInfos().empty());
    EXPECT_NEAR(sound->GetListMusicInfos().back().audioSource->time(), 0.0f, 0.05f);
}

// A run of no length is won at its first move, with the progress full.
TEST_F(NotesTest, ARunOfNoLengthIsWonAtOnce) {
    ASSERT_NE(StartDance(GameTest::Chart({{}}), 0), nullptr);
    Game::NoteContain* contain = spawner().NoteContain.Get();
    dance->OnStartGame();
    // Progress is full even before the first step, although there is no length to measure it
    // against; the win itself comes with the step below.
    EXPECT_FLOAT_EQ(contain->Progress(), 1.0f);
    world.Step();
    EXPECT_TRUE(Kivo::Main::UI()->Get<Game::WinUI>(true)->IsShowing());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

} // namespace
