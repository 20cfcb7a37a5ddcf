/*
 * Drives the piano mode with touches and hand-placed notes, and checks how keys, hearts, pay and
 * pools react. The fixture selects the mode and gives it the song; Play then starts the run
 * without a tap, so no finger is down yet. A test touches a key at its screen position, puts a
 * note over the key or in the death zone, steps a few frames and reads the outcome. A hit needs
 * three things together: a held key, a note over it and the state Play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/InputDriver.h"
#include "framework/kernel/Main.h"
#include "framework/services/pooling/PoolManager.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/Piano.h"
#include "game/rhythm/SongInfor.h"
#include "game/screens/VFX.h"
#include "tests/game/rhythm/RhythmRunSupport.h"

namespace {

using Game::GameData;
using Game::GameMode;
using Game::GameState;

// A piano run on an empty chart, started and in play, with notes placed by
// hand on the keys or in the death zone.
class PianoModeTest : public GameTest::GameSceneFixture {
protected:
    // The order matters: one step lets the hubs start, then the mode is selected, and only then
    // does it get the song. The song and its chart are members because they are handed on as plain
    // pointers and have to outlive the run.
    PianoModeTest() {
        world.Step();
        hub = Game::GameManager::Instance();
        song.SongName = "My Song";
        song.SoundID = Game::SoundID::Music01;
        song.NoteToPerfect = 5;
        song.BaseReward = 100;
        chart = std::make_unique<engine::TextAsset>(GameTest::Chart({{}}), "TestChart");
        song.JsonData = chart.get();
        song.NoteCount = 400;
        hub->SelectGamePiano();
        hub->InitGamePiano(nullptr, &song, true);
        piano = dynamic_cast<Game::Piano*>(hub->CurrentGame());
    }

    void Play() {
        piano->OnStartGame();
        world.Step();
    }
    Game::KeyBoard& Key(int lane) { return *piano->keyBoards[static_cast<size_t>(lane)]; }
    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return engine::Vector2(screen.x, screen.y);
    }
    engine::Vector2 OnKey(int lane) { return ScreenOf(Key(lane).transform()->position()); }
    // A note of `lane` whose origin lies at `world`.
    Game::BaseNote* NoteAt(int lane, engine::Vector3 worldPosition) {
        Game::SpawnNote& spawner = *piano->spawnNote;
        engine::Transform* container = spawner.NoteContain->transform();
        const size_t before = spawner.listNotes->size();
        // The spawner takes positions in container space, so the world point is converted first.
        // The note is then looked up by where it stands; the first active match is returned, so
        // two active notes must not share a point.
        spawner.OnSpawnNote(container->InverseTransformPoint(worldPosition), lane, Game::note{});
        for (const auto& ref : *spawner.listNotes)
            if (ref && ref->gameObject()->activeSelf() && ref->transform()->position() == worldPosition) return ref.Get();
        ADD_FAILURE() << "no note spawned (had " << before << ")";
        return nullptr;
    }
    Game::BaseNote* NoteOnKey(int lane) { return NoteAt(lane, Key(lane).transform()->position()); }
    engine::Vector3 DeathZone() { return piano->transform()->Find("DeathZone")->position(); }
    // The active effects under the touch pad.
    std::vector<engine::Vector3> EffectsAt() {
        // Listed in child order with local positions, so back() is the last active effect under
        // the pad. Inactive ones are left out.
        std::vector<engine::Vector3> found;
        engine::Transform* pad = piano->TouchPad.Get();
        for (int i = 0; i < pad->childCount(); ++i) {
            engine::Transform* child = pad->GetChild(i);
            if (child->gameObject()->activeSelf() && child->GetComponent<Game::VFX>()) found.push_back(child->localPosition());
        }
        return found;
    }

    Game::GameManager* hub = nullptr;
    Game::SongInfor song;
    std::unique_ptr<engine::TextAsset> chart;
    Game::Piano* piano = nullptr;
};

TEST_F(PianoModeTest, TheFirstTapStartsTheSongAndKeysWaitForIt) {
    ASSERT_NE(piano, nullptr);
    world.input().TouchBegin(1, OnKey(1));
    world.Step();
    EXPECT_TRUE(piano->isStartGame);
    EXPECT_EQ(hub->GameState, GameState::Play);
    world.input().TouchEnd(1);
    world.Step();
    // The tap that starts the run lands on a key with no note over it, and it must not cost a
    // heart.
    EXPECT_EQ(piano->currentHeart, Game::Const::KeyData::HeartPiano);
}

TEST_F(PianoModeTest, TwoFingersHoldTwoKeysAndEachKeyHoldsItsOwnNote) {
    ASSERT_NE(piano, nullptr);
    Play();
    // Together groups the two touches, so the single step below is enough to press both keys.
    world.input().Together([&] {
        world.input().TouchBegin(1, OnKey(0));
        world.input().TouchBegin(2, OnKey(2));
    });
    world.Step();
    ASSERT_TRUE(Key(0).isPress);
    EXPECT_FALSE(Key(1).isPress);
    ASSERT_TRUE(Key(2).isPress);

    Game::BaseNote* left = NoteOnKey(0);
    Game::BaseNote* right = NoteOnKey(2);
    world.Step(2);
    EXPECT_EQ(piano->Combo, 2);
    EXPECT_EQ(Key(0)._currentNote.Get(), left);
    EXPECT_EQ(Key(2)._currentNote.Get(), right);

    // Lifting sends the key's note back to the pool at once.
    world.input().TouchEnd(1);
    world.Step();
    EXPECT_FALSE(Key(0).isPress);
    EXPECT_TRUE(Key(0).sprKeyBoard->gameObject()->activeSelf());
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_TRUE(right->gameObject()->activeSelf());
    EXPECT_TRUE(Key(2).isPress);
}

TEST_F(PianoModeTest, AFingerPressesOnlyTheKeyItBeganOn) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(0));
    // The finger slides to key 1 while still down. Key 0 stays pressed, with its sprite hidden,
    // until the finger lifts.
    world.input().TouchMove(1, OnKey(1));
    world.Step(2);
    EXPECT_TRUE(Key(0).isPress);
    EXPECT_FALSE(Key(0).sprKeyBoard->gameObject()->activeSelf());
    EXPECT_FALSE(Key(1).isPress);
    world.input().TouchEnd(1);

    // Above the keys: nothing.
    world.input().TouchBegin(3, ScreenOf(engine::Vector3(0.0f, 2.0f, 0.0f)));
    world.Step(3);
    for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(Key(lane).isPress) << lane;
    world.input().TouchEnd(3);

    // Two fingers on one key: the first to lift releases it.
    world.input().TouchBegin(4, OnKey(1));
    world.input().TouchBegin(5, OnKey(1));
    world.Step(3);
    ASSERT_TRUE(Key(1).isPress);
    world.input().TouchEnd(4);
    world.Step(2);
    EXPECT_FALSE(Key(1).isPress);
}

TEST_F(PianoModeTest, ANotePastAnUnpressedKeyCostsAHeartWithTheMissEffectOnItsLane) {
    ASSERT_NE(piano, nullptr);
    Play();
    const float laneX[] = {-1.25f, 0.0f, 1.25f};
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(lane);
        const int hearts = piano->currentHeart;
        // Each note is put at the same point whatever its lane, so the different x expected for
        // each effect can come only from the lane number.
        NoteAt(lane, DeathZone());
        world.Step(2);
        EXPECT_EQ(piano->currentHeart, hearts - 1);
        const std::vector<engine::Vector3> effects = EffectsAt();
        ASSERT_FALSE(effects.empty());
        EXPECT_EQ(effects.back(), engine::Vector3(laneX[lane], 0.7f, 0.0f));
    }
}

TEST_F(PianoModeTest, ANoteOverAHeldKeyCountsOnceOverManySteps) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(1));
    world.Step();
    NoteOnKey(1);
    world.Step(5);
    // Counting on each step would have brought the combo to 5.
    EXPECT_EQ(piano->Combo, 1);
}

// Notes rewound up through a held key on a revive are no hits.
TEST_F(PianoModeTest, OnlyNotesMetInPlayAreHits) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(1));
    world.Step();
    hub->GameState = GameState::Over;
    Game::BaseNote* note = NoteOnKey(1);
    // The key is held throughout, but outside Play the note must stay unmarked, or it could not
    // count later.
    world.Step(3);
    EXPECT_EQ(piano->Combo, 0);
    EXPECT_FALSE(note->IsCollision);
    hub->GameState = GameState::Play;
    // The note has been over the key all along, so a check made only on its arrival would miss it;
    // the key has to look again once play resumes.
    world.Step(2);
    EXPECT_EQ(piano->Combo, 1);
}

TEST_F(PianoModeTest, AFingerLiftedOutsidePlayLeavesNoKeyPressed) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(0));
    world.Step();
    ASSERT_TRUE(Key(0).isPress);
    piano->PauseGame();
    // The finger lifts while the game is paused, and the key has to be free no later than the
    // first step after the pause.
    world.input().TouchEnd(1);
    world.Step(2);
    piano->ContinuteGame();
    world.Step();
    EXPECT_FALSE(Key(0).isPress);

    // A lift the key never saw (it was switched off meanwhile) releases it too.
    world.input().TouchBegin(2, OnKey(2));
    world.Step();
    ASSERT_TRUE(Key(2).isPress);
    Key(2).SetEnabled(false);
    world.input().TouchEnd(2);
    world.Step(2);
    Key(2).SetEnabled(true);
    world.Step();
    EXPECT_FALSE(Key(2).isPress);
    // A key that still counted as held would catch this note and mark it.
    Game::BaseNote* passing = NoteOnKey(2);
    world.Step(3);
    EXPECT_FALSE(passing->IsCollision);
}

// A hit note sent back to the pool by the death zone and handed out again at
// once is another note: releasing the key later must not take it away.
TEST_F(PianoModeTest, ANoteReusedAfterTheDeathZoneSurvivesALaterRelease) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(0));
    world.Step();
    Game::BaseNote* hit = NoteOnKey(0);
    world.Step(2);
    ASSERT_EQ(Key(0)._currentNote.Get(), hit);

    // The note goes back to the pool while the key still refers to it. The next spawn hands out
    // the same object, so comparing pointers alone cannot tell the old note from the new one.
    hit->CollisionDeathZone();
    Game::BaseNote* reused = NoteAt(1, engine::Vector3(0.0f, 3.0f, 0.0f));
    ASSERT_EQ(reused, hit);
    world.Step(2);
    world.input().TouchEnd(1);
    world.Step();
    EXPECT_FALSE(Key(0).isPress);
    EXPECT_TRUE(reused->gameObject()->activeSelf());
}

TEST_F(PianoModeTest, ThePayEqualsTheDanceModesAndTheScoreGoesToThePiano) {
    ASSERT_NE(piano, nullptr);
    // A dance mode made outside the hub gets the same song, so both modes are paid from equal
    // values in each case.
    auto* dance = engine::GameObject::Create("Dance")->AddComponent<Game::MusicDance>();
    dance->songInfor = &song;
    struct Case {
        bool inHome, win;
        int hearts, perfects;
    };
    const Case cases[] = {{true, true, 3, 4}, {false, true, 1, 0}, {true, false, 0, 2}, {false, false, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inHome " << c.inHome << " win " << c.win);
        for (Game::MusicMode* mode : {static_cast<Game::MusicMode*>(piano), static_cast<Game::MusicMode*>(dance)}) {
            mode->isPlayInHome = c.inHome;
            mode->currentHeart = c.hearts;
            mode->Perfect = c.perfects;
        }
        const int pianoBefore = GameData::Score(GameMode::Piano);
        const int danceBefore = GameData::Score(GameMode::MusicDance);
        const Game::RewardGameResult pianoPay = piano->RewardGame(c.win);
        // RewardGame adds to the stored score as well as returning the pay. The piano's gain is
        // therefore taken, and the dance score seen to be unmoved, before the dance mode is paid.
        const int pianoScore = GameData::Score(GameMode::Piano) - pianoBefore;
        EXPECT_EQ(GameData::Score(GameMode::MusicDance), danceBefore);
        const Game::RewardGameResult dancePay = dance->RewardGame(c.win);
        EXPECT_EQ(pianoPay.coins, dancePay.coins);
        EXPECT_EQ(pianoPay.isPlayInHome, c.inHome);
        EXPECT_EQ(pianoScore, GameData::Score(GameMode::MusicDance) - danceBefore);
    }
    // The key is spelled out, so a change to the name the piano score is stored under fails here.
    EXPECT_TRUE(engine::Prefs::HasKey("score_mini_gamePiano"));
}

TEST_F(PianoModeTest, DestroyEmptiesTheFourPoolGroups) {
    ASSERT_NE(piano, nullptr);
    Play();
    world.input().TouchBegin(1, OnKey(0));
    world.Step();
    NoteOnKey(0);
    NoteAt(2, DeathZone());
    world.Step(2);
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    // The hit on key 0 and the miss on lane 2 have brought up all four groups. Without this check,
    // finding them gone later would prove nothing.
    for (auto group : {Game::Const::KeyPool::NotePiano, Game::Const::KeyPool::VFXPianoKeyBoard,
                       Game::Const::KeyPool::VFXPianoLine, Game::Const::KeyPool::VFXPianoMiss})
        ASSERT_TRUE(pool->HasGroup(group)) << group;
    // The Ref turns empty once the mode is destroyed, which the fixture's plain pointer cannot
    // show. The step after the call lets the destruction finish.
    engine::Ref<Game::Piano> mode = piano;
    hub->DestroyCurrentGame();
    world.Step();
    EXPECT_FALSE(mode);
    for (auto group : {Game::Const::KeyPool::NotePiano, Game::Const::KeyPool::VFXPianoKeyBoard,
                       Game::Const::KeyPool::VFXPianoLine, Game::Const::KeyPool::VFXPianoMiss})
        EXPECT_FALSE(pool->HasGroup(group)) << group;
}

} // namespace
