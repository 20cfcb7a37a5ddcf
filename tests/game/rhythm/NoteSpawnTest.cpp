/*
 * Checks when and where the dance mode's notes spawn, how a note looks for its length, how a run
 * is won and how a revive rewinds it. The timing tests swap the spawner's template for a probe,
 * begin a chart, tap to start and step frame by frame; the probe writes each spawn to a shared
 * log, which is compared with the schedule worked out from the chart. The container moves in Play
 * while the lanes wait on game time, so state and time scale are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/InputDriver.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/NotePiano.h"
#include "game/screens/WinUI.h"
#include "tests/game/rhythm/DanceTestSupport.h"

namespace {

using Game::BaseNote;
using Game::GameState;
using GameTest::ChartBar;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = Game::SpawnNote::kSecondsPerStep;

// A note that notes down when and where it was spawned.
struct Spawned {
    float time;
    engine::Vector3 local;
    int lane;
};
// Spawned probes have no link to the running test, so they write to this one static log. It
// outlives a single test, and the fixture's constructor has to empty it.
std::vector<Spawned>& SpawnLog() {
    static std::vector<Spawned> log;
    return log;
}

Game::note Len(float len) {
    Game::note n;
    n.len = len;
    return n;
}

class ProbeNote : public BaseNote {
    ENGINE_OBJECT(ProbeNote, BaseNote, "Tests", 0)

public:
    ProbeNote() = default;
    ProbeNote(const ProbeNote& other) = default;

    // Records the local position at the moment of the call, so the spawner must have placed the
    // note before it calls InitNote.
    void InitNote(int type, const Game::note& data) override {
        BaseNote::InitNote(type, data);
        SpawnLog().push_back({engine::Time::time(), transform()->localPosition(), type});
    }
};

// Spawned at its due time or in the frame after it, never earlier.
void ExpectDueWithinAFrame(float spawned, float due, size_t note) {
    // A millisecond is spare for float error, and the frame on top is there because a wait can
    // only end on a frame. A note due at 0.96 s may come from 0.959 to about 0.978 s.
    EXPECT_GE(spawned, due - 1e-3f) << "note " << note;
    EXPECT_LE(spawned, due + kFrame + 1e-3f) << "note " << note;
}

class NoteSpawnTest : public GameTest::DanceFixture {
protected:
    NoteSpawnTest() { SpawnLog().clear(); }

    // Spawns the probe instead of the dance note: a dormant template of the test's own.
    void UseProbe() {
        engine::GameObject* probe = engine::GameObject::Create("Probe");
        probe->SetActive(false);
        spawner->notePrefab = probe->AddComponent<ProbeNote>();
    }

    // Taps to start the run, then steps until `seconds` of game time passed since the tap.
    float Start() {
        // The step handles the tap, so the time returned is that of the frame in which the run
        // started.
        world.input().Tap(engine::Vector2(540.0f, 960.0f));
        world.Step();
        return engine::Time::time();
    }
    void RunUntil(float since, float seconds) {
        while (engine::Time::time() - since < seconds) world.Step();
    }

    size_t WinScreens() const {
        size_t count = 0;
        for (const std::string& type : GameTest::HistoryTypes(*root)) count += type == "WinUI";
        return count;
    }
};

TEST_F(NoteSpawnTest, ALaneSpawnsEachNoteAtItsPlaceWhenItsWaitsAreOver) {
    ASSERT_NE(spawner, nullptr);
    UseProbe();
    // A step is 100 ticks and a bar 16 steps, so the notes stand at steps 0, 8 and 16 and are due
    // at 0, 0.96 and 1.92 s. At 0.4 units a step they lie 0, 3.2 and 6.4 above the lane's base.
    Begin({{ChartBar{0, {{0, 100}, {800, 100}}}, ChartBar{1, {{0, 100}}}}}, 400);
    const float tapped = Start();
    RunUntil(tapped, 2.2f);

    ASSERT_EQ(SpawnLog().size(), 3u);
    const float steps[] = {0, 8, 16};
    // The first note comes the frame after the tap, the others at most a frame after their due time.
    EXPECT_NEAR(SpawnLog()[0].time - tapped, kFrame, 1e-4f);
    for (size_t i = 0; i < 3; ++i) {
        ExpectDueWithinAFrame(SpawnLog()[i].time - tapped, steps[i] * kStep, i);
        const engine::Vector3 place = spawner->LanePos[0] + engine::Vector3::up * (steps[i] * 0.4f);
        EXPECT_NEAR(engine::Vector3::Distance(SpawnLog()[i].local, place), 0.0f, 1e-4f) << i;
        EXPECT_EQ(SpawnLog()[i].lane, 0);
    }
}

// Every wait yields at least a frame; the lane keeps its own schedule, so a
// long song's late notes are not late by a frame per note.
TEST_F(NoteSpawnTest, TwoHundredNotesEachSpawnWithinAFrameOfTheirSchedule) {
    UseProbe();
    GameTest::ChartLane lane;
    // A note every three grid steps: 0.36 s, never a whole number of frames.
    for (int i = 0; i < 200; ++i) {
        // Note 6 is at step 18, which is bar 1, pos 200. A gap of three steps can never skip a
        // bar.
        const int step = 3 * i;
        if (lane.empty() || lane.back().index != step / 16) lane.push_back({step / 16, {}});
        lane.back().notes.emplace_back(static_cast<float>(step % 16) * 100.0f, 100.0f);
    }
    Begin({lane}, 2000);
    const float tapped = Start();
    // The last note is due at step 597, or 71.64 s. One frame lost per note would add up to more
    // than 3 s by then.
    RunUntil(tapped, 200 * 3 * kStep + 0.2f);

    ASSERT_EQ(SpawnLog().size(), 200u);
    for (size_t i = 0; i < SpawnLog().size(); ++i) {
        ExpectDueWithinAFrame(SpawnLog()[i].time - tapped, static_cast<float>(3 * i) * kStep, i);
    }
}

TEST_F(NoteSpawnTest, NotesLookTheirLength) {
    auto* dancePrefab = engine::Resources::Load<BaseNote>("GamePlay/Notes/NoteMusicDance");
    auto* pianoPrefab = engine::Resources::Load<Game::NotePiano>("GamePlay/Notes/NotePiano");
    ASSERT_NE(dancePrefab, nullptr);
    ASSERT_NE(pianoPrefab, nullptr);
    auto* note = engine::Instantiate(dancePrefab->gameObject())->GetComponent<BaseNote>();

    note->InitNote(1, Len(100));
    EXPECT_FALSE(note->sprNoteTrail->gameObject()->activeSelf());
    EXPECT_EQ(note->noteType, Game::NoteType::Lane2);
    // Set by hand to show that InitNote clears it; a reused note that kept the mark would look
    // already handled.
    note->IsCollision = true;
    note->InitNote(0, Len(300));
    EXPECT_FALSE(note->IsCollision);
    EXPECT_TRUE(note->sprNoteTrail->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(note->sprNoteTrail->transform()->localScale().y, 1.0f);
    const auto& heads = note->sprNotes;
    EXPECT_NE(std::find(heads.begin(), heads.end(), note->sprNoteIcon->sprite()), heads.end());

    auto* piano = engine::Instantiate(pianoPrefab->gameObject())->GetComponent<Game::NotePiano>();
    struct Case {
        float len;
        size_t lengthClass;
    };
    // The class follows the whole hundreds of the length up to 3: 250 gives 2, 399 still gives 3,
    // and 10000 goes no higher.
    for (const Case& c : {Case{0, 0}, Case{250, 2}, Case{399, 3}, Case{10000, 3}}) {
        piano->InitNote(2, Len(c.len));
        const Game::Sprite2& pair = piano->sprNote[c.lengthClass];
        const auto head = piano->sprNoteIcon->sprite();
        EXPECT_TRUE(head == pair.Sprite_1 || head == pair.Sprite_2) << c.len;
        const engine::Vector2 size = piano->colliderSize[c.lengthClass];
        EXPECT_EQ(piano->boxCollider->size(), size) << c.len;
        // An offset of half the height puts the lower edge of the box at the note's origin, so a
        // longer note grows upwards only.
        EXPECT_FLOAT_EQ(piano->boxCollider->offset().y, size.y / 2.0f) << c.len;
    }
}

TEST_F(NoteSpawnTest, TheContainerWinsOnceAtItsEnd) {
    Begin({}, 2);  // 0.8 units: a quarter of a second
    dance->currentHeart = 3;
    dance->Perfect = 1;
    const float tapped = Start();
    // The win removes the current game after about 15 of the 20 frames allowed, which ends the
    // loop. The five steps after it give a second win time to show itself.
    for (int frame = 0; frame < 20 && hub->CurrentGame(); ++frame) world.Step();
    world.Step(5);
    (void)tapped;

    EXPECT_EQ(WinScreens(), 1u);
    auto* win = ui()->Get<Game::WinUI>(true);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->rewardValue, 5 * 3 + 5 * 1 + 100);
    EXPECT_TRUE(win->isPlayInHome);
    EXPECT_EQ(hub->GameState, GameState::Over);
    EXPECT_EQ(hub->CurrentGame(), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<Game::MusicDance>().empty());
    EXPECT_FALSE(ui()->Get<Game::MusicDanceUI>(true)->IsShowing());
}

// A run of no length is won at the first move, its progress full.
TEST_F(NoteSpawnTest, ARunOfNoLengthIsWonAtTheFirstMove) {
    Begin({}, 0);
    Start();
    EXPECT_FLOAT_EQ(ui()->Get<Game::MusicDanceUI>(true)->progressBar->imgProgress->fillAmount(), 1.0f);
    EXPECT_EQ(WinScreens(), 1u);
    EXPECT_EQ(hub->GameState, GameState::Over);
}

TEST_F(NoteSpawnTest, TheContainerStandsOutsidePlayWhileTheLanesGoOn) {
    UseProbe();
    // Notes are due at 0, 0.48, 0.96, 1.44 and 1.92 s. Each state below lasts 0.5 s and catches at
    // least one; the last two are left for the frozen part, whose second would spawn them if the
    // lanes ignored the time scale.
    Begin({{ChartBar{0, {{0, 100}, {400, 100}, {800, 100}, {1200, 100}}}, ChartBar{1, {{0, 100}}}}}, 400);
    Start();
    for (GameState state : {GameState::Pause, GameState::Over}) {
        hub->GameState = state;
        const engine::Vector3 before = container->transform()->localPosition();
        const size_t spawned = SpawnLog().size();
        world.StepSeconds(0.5f);
        EXPECT_EQ(container->transform()->localPosition(), before);
        EXPECT_GT(SpawnLog().size(), spawned);
    }

    hub->GameState = GameState::Play;
    dance->PauseGame();  // time scale 0, in the middle of a wait
    // With the state back at Play, the zero time scale alone must hold the container and the
    // lanes.
    hub->GameState = GameState::Play;
    const engine::Vector3 before = container->transform()->localPosition();
    const size_t spawned = SpawnLog().size();
    world.StepSeconds(1.0f);
    EXPECT_EQ(container->transform()->localPosition(), before);
    EXPECT_EQ(SpawnLog().size(), spawned);
}

class ReviveRewindTest : public NoteSpawnTest {
protected:
    // A run lost with the container at `y` and its notes handled; the revive begins.
    void LoseAt(float y) {
        Begin({{ChartBar{0, {{0, 100}, {800, 100}}}}}, 400);
        Start();
        world.StepSeconds(1.0f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(spawner->listNotes->empty());
        container->transform()->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
        for (const auto& note : *spawner->listNotes) note->IsCollision = true;
        dance->EndGame();
        dance->ReviveGame();
    }
};

TEST_F(ReviveRewindTest, ARewindGoesOneBarBackAndTheSongResumesWhereTheContainerStands) {
    LoseAt(-20.0f);
    world.StepSeconds(0.5f + kFrame);
    // A bar is 16 steps of 0.4, or 6.4 units, so -20 goes up to -13.6.
    EXPECT_NEAR(container->transform()->localPosition().y, -13.6f, 1e-4f);
    for (const auto& note : *spawner->listNotes) EXPECT_FALSE(note->IsCollision);
    EXPECT_EQ(MusicTime(), -1.0f);

    world.input().Tap(engine::Vector2(540.0f, 960.0f));
    world.Step();

    EXPECT_EQ(hub->GameState, GameState::Play);
    EXPECT_FALSE(dance->isReviveGame);
    // The song position is the distance run over the speed, here about 4.08 s; any other start
    // would set the music apart from the notes.
    EXPECT_NEAR(MusicTime(), 13.6f / 3.330487f, 0.05f);
}

TEST_F(ReviveRewindTest, ATapDuringTheRewindResumesNothing) {
    LoseAt(-20.0f);
    world.StepSeconds(0.2f);
    world.input().Tap(engine::Vector2(540.0f, 960.0f));
    world.Step();

    EXPECT_TRUE(dance->isReviveGame);
    EXPECT_EQ(hub->GameState, GameState::Over);
    EXPECT_EQ(MusicTime(), -1.0f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(container->transform()->localPosition().y, -13.6f, 1e-4f);
}

TEST_F(ReviveRewindTest, ARewindInTheFirstBarStopsAtTheStart) {
    LoseAt(-2.0f);
    world.StepSeconds(0.5f + kFrame);
    // A full bar back from -2 would end at 4.4, above the start, so the rewind is cut off at 0.
    EXPECT_NEAR(container->transform()->localPosition().y, 0.0f, 1e-5f);

    world.input().Tap(engine::Vector2(540.0f, 960.0f));
    world.Step();
    EXPECT_NEAR(MusicTime(), 0.0f, 0.05f);
}

} // namespace
