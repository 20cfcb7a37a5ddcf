/*
 * Tests the sound manager: which plays it accepts, which entries it evicts and how sources return
 * to the pool. A play takes a pooled source and adds an entry; the entry leaves when its clip
 * ends, when it is stopped or despawned, or when a newer play needs its place. The fixture creates
 * the hub in its constructor but leaves the sound list to TakeList, so a test can also meet the
 * manager without a list. Tests advance the world clock and check that entries, sources and pool
 * agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/testing/World.h"
#include "framework/kernel/DontDestroy.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/pooling/PoolManager.h"

using Kivo::Main;
using Kivo::ModuleType;
using Kivo::SoundManager;
using Kivo::SoundType;
using Kivo::VolumeFade;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The world member exists before this body runs, so the hub and the clips can be created here.
    // The capacities 2 and 3 differ from the manager's start values 5 and 10, which shows whether
    // Setup took them over.
    SoundManagerTest() {
        modules = std::make_unique<Kivo::MainModules>();
        modules->SetModules(ModuleType::PoolManager | ModuleType::SoundManager);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
        sound = Main::Sound();
        click = engine::AudioClip::Create("Click", 0.5f);
        theme = engine::AudioClip::Create("Theme", 10.0f);
        song = engine::AudioClip::Create("Song", 10.0f);
        list = std::make_unique<Kivo::ListSoundSO>();
        list->maxCapacityMusic = 2;
        list->maxCapacitySFX = 3;
        list->SetListSoundInfos({Data("Click", click, SoundType::SFX), Data("Theme", theme, SoundType::MUSIC),
                                 Data("Song", song, SoundType::MUSIC)});
    }

    static Kivo::SoundData Data(std::string id, engine::AudioClip* clip, SoundType type) {
        Kivo::SoundData d;
        d.id = std::move(id);
        d.audioClip = clip;
        d.type = type;
        return d;
    }
    // Has to come before a test changes a capacity, because Setup overwrites both capacities with
    // those of the list.
    void TakeList() { sound->Setup(list.get()); }
    size_t Playing() const { return sound->GetListMusicInfos().size(); }
    // Lists entries oldest first, without checking that their sources are still alive.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& p : sound->GetListMusicInfos()) ids.push_back(p.soundData.id);
        return ids;
    }

    engine::testing::World world;
    std::unique_ptr<Kivo::MainModules> modules;
    std::unique_ptr<Kivo::ListSoundSO> list;
    SoundManager* sound = nullptr;
    engine::AudioClip* click = nullptr;
    engine::AudioClip* theme = nullptr;
    engine::AudioClip* song = nullptr;
};

// Before Setup the manager exists but knows no ids, so a play by id returns null and logs the id.
TEST_F(SoundManagerTest, TheHubCreatesTheModuleWithItsStartValues) {
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name(), "SoundManager");
    // No configuration: OnInit keeps the start values and makes no prototype.
    EXPECT_EQ(sound->maxCapacityMusic, 5);
    EXPECT_EQ(sound->maxCapacitySoundEffects, 10);
    EXPECT_TRUE(sound->IsEnableMusic);
    EXPECT_TRUE(sound->IsEnableSoundSFX);
    EXPECT_EQ(sound->SoundObject(), nullptr);
    EXPECT_EQ(sound->Play("Click"), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Sound] No Sound Info with id: Click"));
}

// The prototype hangs under the manager and is what pooled sources are copied from. A clip can be
// looked up by id or by itself, and an unknown id gives null.
TEST_F(SoundManagerTest, SetupTakesTheListCapacitiesAndMakesThePrototype) {
    TakeList();
    EXPECT_EQ(sound->maxCapacityMusic, 2);
    EXPECT_EQ(sound->maxCapacitySoundEffects, 3);
    ASSERT_NE(sound->SoundObject(), nullptr);
    EXPECT_EQ(sound->SoundObject()->gameObject()->name(), "AudioSource");
    EXPECT_EQ(sound->SoundObject()->transform()->parent(), sound->transform());
    EXPECT_EQ(sound->GetAudioClipInSO("Theme"), theme);
    EXPECT_EQ(sound->GetAudioClipInSO(song), song);
    EXPECT_EQ(sound->GetAudioClipInSO("Nope"), nullptr);
}

// An empty list is turned down before anything is applied: no prototype is made and the effect
// capacity stays at 10.
TEST_F(SoundManagerTest, AnEmptyListIsReported) {
    Kivo::ListSoundSO empty;
    sound->Setup(&empty);
    EXPECT_TRUE(world.logs().Contains("SoundInfos is empty"));
    EXPECT_EQ(sound->SoundObject(), nullptr);
    EXPECT_EQ(sound->maxCapacitySoundEffects, 10);
}

TEST_F(SoundManagerTest, PlayByIdUsesAPooledSourceWithTheRequestedSettings) {
    TakeList();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(engine::Vector3(3, 4, 5));
    VolumeFade half(0.0f, 0.5f, 0.0f);
    // The values after the id are volume, start time, loop, delay, priority, pitch, 3D target, and
    // the near and far distance. The delay has to be 0 here, since a deferred play returns null
    // instead of a source.
    engine::AudioSource* source = sound->Play("Theme", &half, 2.0f, true, 0.0f, 7, 1.5f, target->transform(), 2, 40);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->gameObject()->name(), "Theme");
    EXPECT_EQ(source->clip(), theme);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(source->priority(), 7);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(source->minDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 40.0f);
    EXPECT_NEAR(source->time(), 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_TRUE(Main::Pool()->IsSpawned(source));
    EXPECT_EQ(sound->GetAudioClipOnScene("Theme"), theme);

    // A 3D sound keeps where its target was when it started.
    target->transform()->SetPosition(engine::Vector3(9, 9, 9));
    world.Step(2);
    EXPECT_EQ(source->transform()->position(), engine::Vector3(3, 4, 5));

    // Without a volume the sound plays at full volume, 2D.
    engine::AudioSource* flat = sound->Play("Click");
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->volume(), 1.0f);
    EXPECT_FLOAT_EQ(flat->spatialBlend(), 0.0f);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme", "Click"}));
}

TEST_F(SoundManagerTest, ASourceGoesBackToThePoolWhenItsClipEnds) {
    TakeList();
    engine::AudioSource* source = sound->Play("Click");
    ASSERT_NE(source, nullptr);
    // Click lasts 0.5 s: at 0.2 s it is still listed, and at 0.8 s its entry is gone and its
    // source is back in the pool, switched off.
    world.StepSeconds(0.2f);
    EXPECT_EQ(Playing(), 1u);
    world.StepSeconds(0.6f);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_FALSE(Main::Pool()->IsSpawned(source));
    EXPECT_FALSE(source->gameObject()->activeSelf());
    // The next play reuses the pooled source.
    EXPECT_EQ(sound->Play("Click"), source);
}

TEST_F(SoundManagerTest, MusicCapacityEvictsTheOldestMusicBackIntoThePool) {
    TakeList();
    // Raised after TakeList, which had set it to 2. Click is the oldest entry but an effect, so it
    // must be passed over when music is evicted.
    sound->maxCapacityMusic = 5;
    sound->Play("Click");
    engine::AudioSource* first = sound->Play("Theme");
    ASSERT_NE(first, nullptr);
    // Adds Song, Theme, Song, Theme, which makes 5 music entries together with the first Theme.
    for (int i = 0; i < 4; ++i) sound->Play(i % 2 ? "Theme" : "Song");
    // The sixth music with capacity 5: the oldest music goes back to the pool,
    // not destroyed, so this very play takes its source again.
    EXPECT_EQ(sound->Play("Song"), first);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Click", "Song", "Theme", "Song", "Theme", "Song"}));
    EXPECT_EQ(first->clip(), song);
    EXPECT_EQ(Main::Pool()->CountActiveInstances(), 6u);
}

// With capacity 2, the destroyed source leaves one live music entry, so the next Theme fits
// without an eviction. The last Song then finds two live entries and evicts the older Song;
// evicting the dead entry would free no place.
TEST_F(SoundManagerTest, AnEntryWhoseSourceWasDestroyedNeitherCountsNorJamsEviction) {
    TakeList();  // music capacity 2
    engine::AudioSource* gone = sound->Play("Theme");
    sound->Play("Song");
    // Takes the source away without telling the manager, so its entry stays listed until the
    // clean-up in the next step.
    engine::Object::DestroyImmediate(gone->gameObject());
    sound->Play("Theme");
    sound->Play("Song");
    int live = 0;
    for (const auto& p : sound->GetListMusicInfos()) live += p.audioSource ? 1 : 0;
    EXPECT_EQ(live, 2);
    world.Step();  // the clean-up drops the dead entry
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme", "Song"}));
}

// A play by clip compares the number of all entries, music included, with the effect capacity of
// 3, yet it looks for an effect to evict.
TEST_F(SoundManagerTest, ClipPlaysCountEveryEntryAgainstTheEffectCapacity) {
    TakeList();
    sound->maxCapacityMusic = 10;
    for (int i = 0; i < 3; ++i) sound->Play(i % 2 ? "Theme" : "Song");
    // Three music entries and no effect: nothing can be evicted, the list grows.
    ASSERT_NE(sound->PlayAudioClip(click), nullptr);
    EXPECT_EQ(Playing(), 4u);
    // Now an effect exists: it is the one evicted.
    engine::AudioClip* other = engine::AudioClip::Create("Other", 5.0f);
    // Four entries are over the capacity of 3 again. Click is the one effect among them, so it
    // goes, although the new sound is declared as music.
    sound->PlayAudioClip(other, SoundType::MUSIC, nullptr, 0.0f, true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Song", "Theme", "Song", "Other"}));
    EXPECT_EQ(sound->GetListMusicInfos().back().soundData.type, SoundType::MUSIC);
}

// A play by clip needs no list, since the clip supplies both the sound and the name. A null clip
// is refused with a null result.
TEST_F(SoundManagerTest, ClipPlaysWorkWithoutASoundList) {
    engine::AudioSource* source = sound->PlayAudioClip(click);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->gameObject()->name(), "Click");
    EXPECT_EQ(sound->PlayAudioClip(nullptr), nullptr);
}

// A play by id follows the switch of its type. A play by clip follows the effect switch whatever
// type it declares, and a looping one needs the music switch as well: with music off and effects
// on, the Song clip plays although declared as music, while the looping Click is refused.
TEST_F(SoundManagerTest, SwitchesRefusePlays) {
    TakeList();
    struct Case {
        bool music, sfx;
        bool clickPlays, themePlays, clipPlays, loopClipPlays;
    };
    for (const Case& c : {Case{true, true, true, true, true, true}, Case{false, true, true, false, true, false},
                          Case{true, false, false, true, false, false}, Case{false, false, false, false, false, false}}) {
        sound->IsEnableMusic = c.music;
        sound->IsEnableSoundSFX = c.sfx;
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sfx " << c.sfx);
        EXPECT_EQ(sound->Play("Click") != nullptr, c.clickPlays);
        EXPECT_EQ(sound->Play("Theme") != nullptr, c.themePlays);
        EXPECT_EQ(sound->PlayAudioClip(song, SoundType::MUSIC) != nullptr, c.clipPlays);
        EXPECT_EQ(sound->PlayAudioClip(click, SoundType::SFX, nullptr, 0, true) != nullptr, c.loopClipPlays);
        // Keeps the entries of one case from causing evictions in the next.
        sound->StopAll();
    }
    // A play refused by a switch must not be reported as an unknown id.
    EXPECT_FALSE(world.logs().Contains("[Sound] No Sound Info with id: "));
}

TEST_F(SoundManagerTest, SwitchingOffPausesAndSwitchingOnResumes) {
    TakeList();
    engine::AudioSource* music = sound->Play("Theme");
    engine::AudioSource* sfx = sound->Play("Click");
    sound->SetStatusSoundType(SoundType::MUSIC, false);
    EXPECT_FALSE(sound->IsEnableMusic);
    EXPECT_TRUE(music->isPaused());
    EXPECT_FALSE(sfx->isPaused());
    world.StepSeconds(1.0f);  // the effect ends, the paused music stays
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme"}));
    // Read while paused and compared after resuming, to show that the music continues instead of
    // starting over.
    const float at = music->time();
    sound->SetStatusSoundType(SoundType::MUSIC, true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), at, 1e-3);

    sound->SetStatusAllSound(false);
    EXPECT_FALSE(sound->IsEnableSoundSFX);
    EXPECT_TRUE(music->isPaused());
    sound->SetStatusAllSound(true);
    EXPECT_FALSE(music->isPaused());
}

// A paused source must not be taken for a finished one. Click has played 0.4 s of its 0.5 s; the
// second spent paused leaves it listed, and after the resume the remaining 0.1 s runs out.
TEST_F(SoundManagerTest, APausedEntryThatEndedLeavesAfterItIsResumed) {
    TakeList();
    engine::AudioSource* source = sound->Play("Click");
    world.StepSeconds(0.4f);
    sound->PauseAll();
    EXPECT_TRUE(sound->GetListMusicInfos().front().isPaused);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Playing(), 1u);
    // Time scale 0 does not pause audio; the module's resume does resume it.
    sound->ResumeAll();
    world.SetTimeScale(0.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_FALSE(Main::Pool()->IsSpawned(source));
}

// The switch outranks the resume calls: neither ResumeAll nor Resume for music wakes the music
// while its switch is off. Turning the switch on is what resumes it.
TEST_F(SoundManagerTest, ResumeLeavesTypesWhoseSwitchIsOffPaused) {
    TakeList();
    engine::AudioSource* music = sound->Play("Theme");
    engine::AudioSource* sfx = sound->Play("Click");
    sound->SetStatusSoundType(SoundType::MUSIC, false);
    sound->PauseAll();
    sound->ResumeAll();
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(sfx->isPlaying());
    sound->Resume(SoundType::MUSIC);
    EXPECT_TRUE(music->isPaused());
    EXPECT_TRUE(sound->GetListMusicInfos().front().isPaused);
    sound->SetStatusSoundType(SoundType::MUSIC, true);
    EXPECT_TRUE(music->isPlaying());
}

// Pausing by type leaves the switch on, which is why a plain Resume is enough here.
TEST_F(SoundManagerTest, PauseByTypeTouchesThatTypeOnly) {
    TakeList();
    engine::AudioSource* music = sound->Play("Theme");
    engine::AudioSource* sfx = sound->Play("Click");
    sound->Pause(SoundType::SFX);
    EXPECT_TRUE(sfx->isPaused());
    EXPECT_TRUE(music->isPlaying());
    sound->Resume(SoundType::SFX);
    EXPECT_TRUE(sfx->isPlaying());
}

// Both plays use the same fade, from 0 to 0.8 in 1 s, but each counts from its own start. At the
// first check they are 0.6 s and 0.4 s old, which gives 0.6 x 0.8 = 0.48 and 0.4 x 0.8 = 0.32.
TEST_F(SoundManagerTest, EverySoundHasItsOwnVolumeRamp) {
    TakeList();
    VolumeFade ramp(0.0f, 0.8f, 1.0f);
    engine::AudioSource* first = sound->Play("Theme", &ramp);
    EXPECT_FLOAT_EQ(first->volume(), 0.0f);
    world.StepSeconds(0.2f);
    engine::AudioSource* second = sound->Play("Song", &ramp);
    world.StepSeconds(0.4f);
    EXPECT_NEAR(first->volume(), 0.48f, 0.05f);
    EXPECT_NEAR(second->volume(), 0.32f, 0.05f);
    // Both ramps are now past their 1 s and have to hold the end value.
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(first->volume(), 0.8f);
    EXPECT_FLOAT_EQ(second->volume(), 0.8f);
}

// Sources are reused, so a ramp that outlived its entry would go on changing the volume of another
// sound. Each case ends the ramp at 0.2 s; had it gone on, the volume would be near 0.4 at the
// check, which expects 1.
TEST_F(SoundManagerTest, ARampDiesWithItsEntry) {
    TakeList();
    VolumeFade ramp(0.0f, 0.8f, 1.0f);
    struct Case {
        const char* name;
        void (*end)(SoundManager&, engine::AudioSource*);
    };
    const Case cases[] = {
        {"stop", [](SoundManager& m, engine::AudioSource*) { m.Stop(std::string("Theme")); }},
        {"despawn", [](SoundManager& m, engine::AudioSource* s) { m.Despawn(s); }},
        {"module fade", [](SoundManager& m, engine::AudioSource*) {
             // This fade is started on the manager and not with the play, so StopAll has to end it
             // too.
             m.VolumeFade(0.0f, 0.8f, 1.0f);
             m.StopAll();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioSource* source = sound->Play("Theme", &ramp);
        world.StepSeconds(0.2f);
        c.end(*sound, source);
        world.Step();
        // The pool hands the same source to the next sound, which keeps its own volume.
        ASSERT_EQ(sound->Play("Song"), source);
        world.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(source->volume(), 1.0f);
        sound->StopAll();
    }
}

TEST_F(SoundManagerTest, DeferredPlaysStartLaterAndCanBeCancelled) {
    TakeList();
    // A deferred play has no source yet, whatever else plays.
    ASSERT_NE(sound->Play("Click"), nullptr);
    // A deferred play returns null although it was accepted, so null alone does not mean a
    // refusal.
    EXPECT_EQ(sound->Play("Theme", nullptr, 0, false, 0.5f), nullptr);
    EXPECT_EQ(sound->PlayAudioClip(song, SoundType::MUSIC, nullptr, 0, false, 0.5f), nullptr);
    // The deferred clip play waits under its clip's name, so that name cancels it while Theme
    // keeps waiting.
    sound->StopPendingAudio("Song");
    EXPECT_EQ(sound->GetPlayingRoutines().count("Theme"), 1u);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Click"}));
    // At 0.6 s Theme has started and Click, 0.5 s long, has run out, so one comparison shows both
    // changes.
    world.StepSeconds(0.3f);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme"}));

    // A cancelled deferred play never starts.
    sound->PlayAudioClip(click, SoundType::SFX, nullptr, 0, false, 0.5f);
    sound->StopPendingAudio("Click");
    EXPECT_EQ(sound->GetPlayingRoutines().count("Click"), 0u);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme"}));
}

// Deferred plays of one id are kept together under that id, so two requests leave two handles and
// Stop has to cancel both. The id itself leaves the map with its last handle.
TEST_F(SoundManagerTest, EveryDeferredPlayOfAnIdIsCancelledByStop) {
    TakeList();
    sound->Play("Song", nullptr, 0, false, 0.5f);
    sound->Play("Song", nullptr, 0, false, 0.6f);
    EXPECT_EQ(sound->GetPlayingRoutines().at("Song").size(), 2u);
    sound->Stop(std::string("Song"));
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(sound->GetPlayingRoutines().empty());

    // A deferred play that fires drops its own handle.
    sound->Play("Song", nullptr, 0, false, 0.5f);
    sound->Play("Song", nullptr, 0, false, 0.6f);
    // 0.55 s lies between the two delays: one play has started and dropped its handle, the other
    // still waits.
    world.StepSeconds(0.55f);
    EXPECT_EQ(sound->GetPlayingRoutines().at("Song").size(), 1u);
    world.StepSeconds(0.1f);
    EXPECT_TRUE(sound->GetPlayingRoutines().empty());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Song", "Song"}));
}

// Deferred plays wait under their id, here Click, whereas a stop by type looks under the name of
// the type. The playing Click ends, but the waiting one stays and starts at 0.5 s.
TEST_F(SoundManagerTest, StopByTypeCancelsOnlyTheDeferredPlayUnderTheTypeName) {
    TakeList();
    sound->Play("Click");
    sound->Play("Theme");
    sound->Play("Click", nullptr, 0, false, 0.5f);
    sound->Stop(SoundType::SFX);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme"}));
    world.StepSeconds(0.6f);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme", "Click"}));
}

TEST_F(SoundManagerTest, StopsReturnSourcesToThePool) {
    TakeList();
    engine::AudioSource* a = sound->Play("Theme");
    sound->Play("Song");
    sound->Play("Click");
    sound->Stop(theme);
    EXPECT_FALSE(Main::Pool()->IsSpawned(a));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Song", "Click"}));
    // Leaves a waiting play behind, so StopAll has to clear both playing entries and requests that
    // have no source yet.
    sound->Play("Click", nullptr, 0, false, 0.5f);
    sound->StopAll();
    EXPECT_EQ(Playing(), 0u);
    EXPECT_TRUE(sound->GetPlayingRoutines().empty());
    EXPECT_EQ(Main::Pool()->CountActiveInstances(), 0u);
}

// Destroys its object whenever it is switched on while armed: a pooled copy
// of a prototype carrying it never comes out of the pool.
class VanishWhenEnabled : public engine::Behaviour {
    ENGINE_OBJECT(VanishWhenEnabled, engine::Behaviour, "SoundTest", 0)
public:
    // Shared by all instances, so a test that sets it has to set it back to false.
    static inline bool armed = false;

protected:
    // Runs while the object is being switched on, so the copy is gone before the pool can hand it
    // out. That is why the destruction is immediate and not deferred.
    void OnEnable() override {
        if (armed) engine::Object::DestroyImmediate(gameObject());
    }
};

TEST_F(SoundManagerTest, APlayWithoutAPooledSourceNamesItsId) {
    TakeList();
    // Added while not armed, so the prototype itself survives and the copies made from it carry
    // the component.
    sound->SoundObject()->gameObject()->AddComponent<VanishWhenEnabled>();
    VanishWhenEnabled::armed = true;
    EXPECT_EQ(sound->Play("Click"), nullptr);
    VanishWhenEnabled::armed = false;
    EXPECT_TRUE(world.logs().Contains("[Sound] No audio source from the pool for id: Click"));
    // The failed play must not leave an entry without a source behind.
    EXPECT_EQ(Playing(), 0u);
}

// Does without the fixture, whose constructor selects the pool module. With the sound module alone
// a play has nowhere to take a source from, so it returns null and logs the clip's name as the id.
TEST(SoundManagerWithoutPoolTest, APlayNamesItsId) {
    engine::testing::World world;
    Kivo::MainModules soundOnly;
    soundOnly.SetModules(ModuleType::SoundManager);
    Kivo::MainBuilder::CreateHub(&soundOnly, nullptr);
    EXPECT_EQ(Main::Sound()->PlayAudioClip(engine::AudioClip::Create("Click", 0.5f)), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Sound] No pool module, cannot play id: Click"));
}

// Despawn has to drop the entry together with the source. Otherwise a later stop for Theme would
// reach the same source, which by then plays Song.
TEST_F(SoundManagerTest, ADespawnedSourceNoLongerAnswersToItsOldId) {
    TakeList();
    engine::AudioSource* source = sound->Play("Theme");
    sound->Despawn(source);
    EXPECT_EQ(Playing(), 0u);
    world.Step();
    // The pool hands the source to the next sound; stopping the old id leaves it alone.
    ASSERT_EQ(sound->Play("Song"), source);
    sound->Stop(std::string("Theme"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Song"}));
}

// The entry leaves the list at once, while the sound goes on until the delay is over: at 0.2 s the
// source still plays, at 0.7 s it is back in the pool.
TEST_F(SoundManagerTest, DespawnMusicIdRemovesAtOnceAndReturnsLater) {
    TakeList();
    engine::AudioSource* source = sound->Play("Theme");
    sound->DespawnMusicID("Theme", 0.5f);
    EXPECT_EQ(Playing(), 0u);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Main::Pool()->IsSpawned(source));
}

// Besides ending what plays and cancelling the Click that waits for 1 s, this removes the pool
// group AudioSound, so the play at the end has to build it up again.
TEST_F(SoundManagerTest, DestroyAllEmptiesEverything) {
    TakeList();
    sound->Play("Theme");
    sound->Play("Click", nullptr, 0, false, 1.0f);
    sound->DestroyAll();
    EXPECT_EQ(Playing(), 0u);
    EXPECT_TRUE(sound->GetPlayingRoutines().empty());
    EXPECT_FALSE(Main::Pool()->HasGroup("AudioSound"));
    world.StepSeconds(1.5f);
    EXPECT_EQ(Playing(), 0u);
    // Plays work again afterwards.
    EXPECT_NE(sound->Play("Theme"), nullptr);
}

TEST_F(SoundManagerTest, SettingsAndStatus) {
    TakeList();
    engine::AudioSource* source = sound->Play("Theme");
    auto group = engine::AudioMixerGroup::Create("Music");
    // Has to reach a source that is already playing.
    sound->SetMixerGroup(group);
    EXPECT_EQ(source->outputAudioMixerGroup(), group);

    sound->SetGroupDontDestroyOnLoad(true);
    EXPECT_TRUE(world.logs().Contains("ParentGroup Sound is null. Please set it before calling this method."));
    engine::GameObject* parent = engine::GameObject::Create("Sounds");
    // The second argument gives the parent its DontDestroy component, and the next play is placed
    // under that parent.
    sound->SetParentGroup(parent->transform(), true);
    EXPECT_NE(parent->GetComponent<Kivo::DontDestroy>(), nullptr);
    EXPECT_EQ(sound->Play("Song")->transform()->parent(), parent->transform());

    // Changes both the playing source and the stored data of the type: Theme at index 1 goes to
    // 0.25, while the effect Click at index 0 stays at 1.
    sound->SetAllVolume(SoundType::MUSIC, 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetListSoundInfos()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(sound->GetListSoundInfos()[0].volume, 1.0f);

    sound->LogStatus();
    EXPECT_TRUE(world.logs().Contains("SoundManager Status"));
    EXPECT_TRUE(world.logs().Contains("10.ListMusicInfos: 2"));
    EXPECT_TRUE(world.logs().Contains("_listMusicInfos[1]: Song"));
    EXPECT_TRUE(world.logs().Contains("End SoundManager Status"));
}

TEST(ListSoundSOTest, ReadsItsFieldsFromJson) {
    engine::testing::World world;
    Kivo::ListSoundSO list;
    // The first entry sets its own type and volume. The second gives an id and nothing else, which
    // brings out the defaults: type SFX and group Default.
    engine::JsonFields::ReadDocument(
        R"({"maxCapacityMusic": 3, "maxCapacitySFX": 7,
            "_listSoundInfos": [{"id": "Tap", "type": "MUSIC", "volume": 0.5}, {"id": "Hit"}]})",
        "Config 'Kivo/ListSoundSO'", [&](const engine::JsonFields& f) { list.Read(f); });
    EXPECT_EQ(list.maxCapacityMusic, 3);
    EXPECT_EQ(list.maxCapacitySFX, 7);
    ASSERT_EQ(list.ListSoundInfos().size(), 2u);
    EXPECT_EQ(list.ListSoundInfos()[0].type, SoundType::MUSIC);
    EXPECT_FLOAT_EQ(list.ListSoundInfos()[0].volume, 0.5f);
    EXPECT_EQ(list.ListSoundInfos()[1].type, SoundType::SFX);
    EXPECT_EQ(list.ListSoundInfos()[1].group, "Default");
    // The shipped asset loads.
    EXPECT_NE(engine::Resources::Load<Kivo::ListSoundSO>("Kivo/ListSoundSO"), nullptr);
}

} // namespace
