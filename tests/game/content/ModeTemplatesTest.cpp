/*
 * Loads the shipped dance mode, piano note and rhythm HUD from resources and checks that their
 * references are set and their measurements agree with the game code's constants. Most checks read
 * the loaded template directly; the piano length test makes a live copy, since it has to
 * initialise the note and measure its bounds. A missing reference would otherwise show up only
 * when the mode is played. ASSERT guards each pointer or size that later lines depend on, while
 * EXPECT lets the remaining checks report too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/World.h"
#include "game/rhythm/CheckDeath.h"
#include "game/rhythm/MusicDance.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/NoteContain.h"
#include "game/rhythm/NotePiano.h"
#include "game/rhythm/SlideUnit.h"
#include "game/rhythm/SpawnNote.h"
#include "game/rhythm/UnitCollision.h"
#include "game/screens/VFX.h"

namespace {

// The dance mode's template, its notes and the rhythm HUD as shipped: every
// reference their code follows is set, and the geometry keeps the notes in
// time with the song.
class ModeTemplates : public ::testing::Test {
protected:
    engine::testing::World world;
};

// Shared by the dance and piano notes. A failed ASSERT returns from this helper alone, so the
// calling test carries on with its own checks after the failure is recorded.
void ExpectNoteBody(const Game::BaseNote* note) {
    const engine::GameObject* object = note->gameObject();
    EXPECT_TRUE(object->CompareTag("Note")) << object->name();
    const auto* box = object->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    const auto* body = object->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(note->sprNoteIcon);
    ASSERT_TRUE(note->sprNoteTrail);
    // The trail needs an object of its own: sharing the note's transform would make any stretching
    // of the trail stretch the note and its collider as well.
    EXPECT_NE(note->sprNoteTrail->gameObject(), object);
    // The trail stands on the note and grows up the lane with its length.
    ASSERT_NE(note->sprNoteTrail->sprite(), nullptr);
    EXPECT_EQ(note->sprNoteTrail->sprite()->pivot.y, 0.0f);
}

TEST_F(ModeTemplates, TheDanceModeHoldsEverythingItDrives) {
    auto* mode = engine::Resources::Load<Game::MusicDance>("GamePlay/MusicDance");
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->skel);
    EXPECT_EQ(mode->skel->skeletonDataPath(), "Skeletons/char");
    ASSERT_TRUE(mode->slideUnit);
    // The slider, the collision and the mode must all refer to the same character; otherwise one
    // would move or react for a figure other than the one on screen.
    EXPECT_EQ(mode->slideUnit->unit.Get(), mode->skel->transform());
    EXPECT_GT(mode->slideUnit->slideSpeed, 0.0f);
    ASSERT_TRUE(mode->unitCollision);
    EXPECT_EQ(mode->unitCollision->skel.Get(), mode->skel.Get());
    EXPECT_TRUE(mode->unitCollision->GetComponent<engine::BoxCollider2D>()->isTrigger());
    const auto* mask = mode->unitCollision->GetComponent<engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask->sprite(), nullptr);

    ASSERT_TRUE(mode->vfxNote);
    const auto* burst = mode->vfxNote->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    // The two settings work together: a burst that does not loop comes to an end by itself, and
    // only then does its stop action switch the object off.
    EXPECT_EQ(burst->main.stopAction, engine::ParticleSystemStopAction::Disable);
    EXPECT_FALSE(burst->main.loop);

    ASSERT_TRUE(mode->spawnNote);
    const Game::SpawnNote& spawner = *mode->spawnNote;
    EXPECT_EQ(spawner.gameMode, Game::GameMode::MusicDance);
    EXPECT_TRUE(spawner.songData);
    ASSERT_TRUE(spawner.NoteContain);
    ASSERT_TRUE(spawner.notePrefab);
    ExpectNoteBody(spawner.notePrefab.Get());
    // One head picture and one trail colour for each of the three lanes checked below.
    EXPECT_EQ(spawner.notePrefab->sprNotes.size(), 3u);
    EXPECT_EQ(spawner.notePrefab->colorTrails.size(), 3u);
    for (const auto& head : spawner.notePrefab->sprNotes) EXPECT_NE(head, nullptr);

    // One grid step of waiting is one grid step of travel, and the lanes
    // start 20 steps above the catch line.
    const float step = static_cast<float>(spawner.noteLength) / spawner.divideScale;
    // If these two differed, notes would drift from the song, since the spacing on the grid and
    // the distance covered in one note time would no longer match.
    EXPECT_NEAR(step, Game::SpawnNote::kRunSpeed * Game::SpawnNote::kTimePerNote, 1e-4f);
    ASSERT_EQ(spawner.LanePos.size(), 3u);
    const float catchLine = mode->skel->transform()->position().y;
    // Measured from the character's height, not from zero, so moving the whole mode keeps the
    // check valid. With a step of 0.4, for example, the lanes would start 8 units above the
    // character.
    for (const engine::Vector3& lane : spawner.LanePos) EXPECT_NEAR(lane.y - catchLine, 20.0f * step, 1e-4f);
    // The lanes must run from left to right in index order, with no two at the same x.
    EXPECT_LT(spawner.LanePos[0].x, spawner.LanePos[1].x);
    EXPECT_LT(spawner.LanePos[1].x, spawner.LanePos[2].x);

    const Game::CheckDeath* zone = mode->GetComponentInChildren<Game::CheckDeath>(true);
    ASSERT_NE(zone, nullptr);
    // The zone lies below the catch line, so a falling note passes the character before it gets
    // there.
    EXPECT_LT(zone->transform()->position().y, catchLine);
    EXPECT_TRUE(zone->GetComponent<engine::BoxCollider2D>()->isTrigger());
}

TEST_F(ModeTemplates, ThePianoNoteHasALookAndAColliderPerLengthClass) {
    auto* note = engine::Resources::Load<Game::NotePiano>("Notes/NotePiano");
    ASSERT_NE(note, nullptr);
    ExpectNoteBody(note);
    EXPECT_EQ(note->sprNote.size(), 4u);
    // Both lists are indexed by length class, so each look needs a collider size at the same
    // index.
    EXPECT_EQ(note->colliderSize.size(), note->sprNote.size());
    EXPECT_EQ(note->colorTrails.size(), 2u);
    EXPECT_EQ(note->boxCollider.Get(), note->GetComponent<engine::BoxCollider2D>());
    for (size_t c = 0; c < note->sprNote.size(); ++c) {
        EXPECT_NE(note->sprNote[c].Sprite_1, nullptr) << c;
        EXPECT_NE(note->sprNote[c].Sprite_2, nullptr) << c;
        // The first class has no shorter neighbour, and c - 1 on an unsigned zero would wrap
        // round. From the second on, each collider must be strictly taller than the one before.
        if (c > 0) {
            EXPECT_GT(note->colliderSize[c].y, note->colliderSize[c - 1].y) << c;
        }
    }
}

// What the player sees of a piano note is what the keys can hit: in every
// length class and look the head covers the collider's span, standing on the
// note's origin and reaching up the lane over the class's grid steps.
TEST_F(ModeTemplates, APianoNoteLooksAsLongAsItsCollider) {
    auto* prefab = engine::Resources::Load<Game::NotePiano>("Notes/NotePiano");
    ASSERT_NE(prefab, nullptr);
    // InitNote changes the note, so the test works on a copy and keeps the loaded template as the
    // reference for the number of classes.
    auto* note = engine::Instantiate(prefab);
    const float gridStep = 0.4f;
    for (size_t c = 0; c < prefab->sprNote.size(); ++c) {
        for (int look = 0; look < 2; ++look) {
            SCOPED_TRACE(testing::Message() << "class " << c << " look " << look);
            Game::note data;
            // Gives 50, 150, 250 and 350 for the four classes, the middle of each span of 100, so
            // rounding at a border cannot pick a neighbouring class.
            data.len = 100.0f * static_cast<float>(c) + 50.0f;
            // Both looks turn up within a few draws.
            for (int draw = 0; draw < 64; ++draw) {
                // InitNote chooses the look itself, so it is repeated until the wanted sprite
                // appears. With even odds, 64 draws would miss one look with a chance of 1 in 2 to
                // the power of 64.
                note->InitNote(0, data);
                const auto& looks = note->sprNote[c];
                if (note->sprNoteIcon->sprite() == (look == 0 ? looks.Sprite_1 : looks.Sprite_2)) break;
            }
            // One frame runs before measuring, and the origin is read after it as well, so
            // movement during that frame does not disturb the comparison.
            world.Step();
            const engine::Bounds head = note->sprNoteIcon->bounds();
            const engine::Bounds hit = note->boxCollider->bounds();
            const float origin = note->transform()->position().y;
            EXPECT_NEAR(hit.min().y, origin, 1e-3f);
            // Class 0 reaches 0.4 above the origin, class 1 reaches 0.8, and class 3 reaches 1.6.
            // The collider is held to this closely, while the picture may differ from the collider
            // by up to 0.02.
            EXPECT_NEAR(hit.max().y - origin, gridStep * static_cast<float>(c + 1), 1e-3f);
            EXPECT_NEAR(head.min().y, hit.min().y, 0.02f);
            EXPECT_NEAR(head.max().y, hit.max().y, 0.02f);
            EXPECT_NEAR(head.size().x, hit.size().x, 0.02f);
        }
    }
}

TEST_F(ModeTemplates, TheRhythmHudHasEveryReference) {
    auto* hud = engine::Resources::Load<Game::MusicDanceUI>("Screens/MusicDanceUI");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->btnHome);
    ASSERT_EQ(hud->hearts.size(), 3u);
    for (const auto& heart : hud->hearts) EXPECT_TRUE(heart);
    EXPECT_TRUE(hud->TutMusicDance);
    EXPECT_TRUE(hud->TutPiano);
    ASSERT_TRUE(hud->progressBar);
    EXPECT_TRUE(hud->progressBar->imgProgress);
    EXPECT_TRUE(hud->txtCombo);
    EXPECT_TRUE(hud->imgCombo);
    EXPECT_TRUE(hud->imgMiss);
    EXPECT_TRUE(hud->imgCD);
    EXPECT_TRUE(hud->twScale);
    // The list holds pointers to the references, so nothing is copied. A group that exists but has
    // no providers would have nothing to play, which a check of the reference alone would not
    // reveal.
    for (const auto* group : {&hud->twPerfect, &hud->twTxtCombo, &hud->twMiss}) {
        ASSERT_TRUE(*group);
        EXPECT_FALSE((*group)->providers.empty());
    }
    EXPECT_TRUE(hud->twFadePerfect);
    EXPECT_TRUE(hud->twFadeTxtCombo);
    EXPECT_TRUE(hud->twFadeMiss);
    for (const auto* burst : {&hud->vfxPerfectShow, &hud->vfxPerfectEnd, &hud->vfxCombo, &hud->vfxMiss})
        EXPECT_TRUE(*burst);
    // The size is checked apart from the entries, because a loop over an empty list would pass
    // without testing anything.
    ASSERT_EQ(hud->sprCD.size(), 4u);
    for (const auto& picture : hud->sprCD) EXPECT_NE(picture, nullptr);
}

} // namespace
