/*
 * Tests two ways of asking for sounds: a builder that collects values and then plays, and an event
 * component that plays its setups when called or when the SoundEvent topic is notified. StartHub
 * creates the modules and gives the manager a short effect and a long music clip; the ids of the
 * manager's entries then show what was played. An event has to be made after StartHub if it is to
 * hear the topic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "framework/presentation/sound/SoundBuilder.h"
#include "framework/presentation/sound/SoundEvent.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/services/events/ObserverManager.h"

using Kivo::Main;
using Kivo::ModuleType;
using Kivo::SoundEvent;
using Kivo::SoundType;

namespace {

class SoundFrontEndsTest : public ::testing::Test {
protected:
    // Called by the tests rather than from SetUp, so that a test can create an event before the
    // hub or do without a hub. Modules and list stay in members because they are passed on as bare
    // pointers.
    void StartHub(bool withObserver = true) {
        modules = std::make_unique<Kivo::MainModules>();
        ModuleType selected = ModuleType::PoolManager | ModuleType::SoundManager;
        if (withObserver) selected = selected | ModuleType::ObserverManager;
        modules->SetModules(selected);
        Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
        click = engine::AudioClip::Create("Click", 0.5f);
        theme = engine::AudioClip::Create("Theme", 10.0f);
        list = std::make_unique<Kivo::ListSoundSO>();
        // This entry keeps the default type and counts as an effect, while the next is marked as
        // music. Click runs out after 0.5 s; Theme lasts 10 s.
        Kivo::SoundData a;
        a.id = "Click";
        a.audioClip = click;
        Kivo::SoundData b;
        b.id = "Theme";
        b.audioClip = theme;
        b.type = SoundType::MUSIC;
        list->SetListSoundInfos({a, b});
        Main::Sound()->Setup(list.get());
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& p : Main::Sound()->GetListMusicInfos()) ids.push_back(p.soundData.id);
        return ids;
    }
    // The setups are filled in after the component has been added, so they have to be read when it
    // plays, not when it is created.
    SoundEvent* MakeEvent(SoundEvent::ETypePlay type, std::vector<Kivo::SoundSetup> setups) {
        auto* event = engine::GameObject::Create("Event")->AddComponent<SoundEvent>();
        event->typePlay = type;
        event->soundSetupInfo = std::move(setups);
        return event;
    }

    engine::testing::World world;
    std::unique_ptr<Kivo::MainModules> modules;
    std::unique_ptr<Kivo::ListSoundSO> list;
    engine::AudioClip* click = nullptr;
    engine::AudioClip* theme = nullptr;
};

TEST_F(SoundFrontEndsTest, ABuilderWithOnlyAnIdPlaysAFullVolume2DEffect) {
    StartHub();
    Kivo::SoundBuilder builder;
    builder.SetId("Click").PlayWithID();
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Click"}));
    engine::AudioSource* source = Main::Sound()->GetListMusicInfos().back().audioSource.Get();
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->priority(), 128);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
    // The builder keeps its values: it plays again.
    builder.PlayWithID();
    EXPECT_EQ(Ids().size(), 2u);
}

TEST_F(SoundFrontEndsTest, ABuilderPassesEveryValue) {
    StartHub();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(engine::Vector3(1, 2, 3));
    // A play by clip is filed under the clip's name, hence the id Theme although none was set. The
    // fade from 0 to 0.3 lasts 0 s, so the volume can be checked without a step.
    Kivo::SoundBuilder()
        .SetClip(theme)
        .SetAudioType(SoundType::MUSIC)
        .SetStartTime(1.0f)
        .SetLoop(true)
        .SetPriority(3)
        .SetPitch(0.5f)
        .Set3D(target->transform(), 4, 60)
        .SetVolume(Kivo::VolumeFade(0.0f, 0.3f, 0.0f))
        .PlayWithClip();
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Theme"}));
    const auto& entry = Main::Sound()->GetListMusicInfos().back();
    EXPECT_EQ(entry.soundData.type, SoundType::MUSIC);
    engine::AudioSource* s = entry.audioSource.Get();
    EXPECT_TRUE(s->loop());
    EXPECT_NEAR(s->time(), 1.0f, 1e-3);
    EXPECT_EQ(s->priority(), 3);
    EXPECT_FLOAT_EQ(s->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(s->minDistance(), 4.0f);
    EXPECT_FLOAT_EQ(s->maxDistance(), 60.0f);
    EXPECT_EQ(s->transform()->position(), engine::Vector3(1, 2, 3));

    // A delayed play waits.
    Kivo::SoundBuilder().SetId("Click").SetPlayDelay(0.5f).PlayWithID();
    EXPECT_EQ(Ids().size(), 1u);
    // At 0.6 s the delay is over and Click is 0.1 s into its 0.5 s, so it is still listed beside
    // the looping Theme.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Ids().size(), 2u);
}

// One notification gives Click and Theme from the event by id and a second Theme from the event by
// clip.
TEST_F(SoundFrontEndsTest, TheTopicPlaysEveryLiveEventUntilItIsDestroyed) {
    StartHub();
    SoundEvent* byId = MakeEvent(SoundEvent::ETypePlay::ID, {Kivo::SoundSetup("Click"), Kivo::SoundSetup("Theme")});
    Kivo::SoundSetup clipSetup;
    clipSetup.audioClip = theme;
    SoundEvent* byClip = MakeEvent(SoundEvent::ETypePlay::Clip, {clipSetup});
    EXPECT_TRUE(byId->IsListening());
    EXPECT_EQ(Main::Observer()->CountListeners("SoundEvent"), 2u);

    Main::Observer()->Notify("SoundEvent");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Click", "Theme", "Theme"}));

    engine::Object::Destroy(byId->gameObject());
    world.Step();
    EXPECT_EQ(Main::Observer()->CountListeners("SoundEvent"), 1u);
    // Clears the three earlier entries, so the Theme found next comes from the second notification
    // alone.
    Main::Sound()->StopAll();
    Main::Observer()->Notify("SoundEvent");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Theme"}));
    byClip->Stop();
    EXPECT_TRUE(Ids().empty());
}

// Stop works by id, so the Click played directly on the manager ends along with the event's own.
// The deferred Theme is cancelled as well: started at 0.5 s and 10 s long, it would still be
// listed at 1 s.
TEST_F(SoundFrontEndsTest, StopByIdStopsEntriesAndDeferredPlays) {
    StartHub();
    Kivo::SoundSetup later("Theme");
    later.playDelay = 0.5f;
    SoundEvent* event = MakeEvent(SoundEvent::ETypePlay::ID, {Kivo::SoundSetup("Click"), later});
    event->Play();
    Main::Sound()->Play("Click");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Click", "Click"}));
    event->Stop();
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Ids().empty());
}

// A hub created later does not make up for the subscription an event could not make at its
// creation. Destroying the event at the end also covers the clean-up of one that has no
// subscription.
TEST_F(SoundFrontEndsTest, AnEventMadeBeforeTheObserverModuleNeverHearsTheTopic) {
    SoundEvent* early = engine::GameObject::Create("Early")->AddComponent<SoundEvent>();
    early->soundSetupInfo = {Kivo::SoundSetup("Click")};
    EXPECT_FALSE(early->IsListening());
    StartHub();
    Main::Observer()->Notify("SoundEvent");
    EXPECT_TRUE(Ids().empty());
    engine::Object::Destroy(early->gameObject());
    world.Step();
}

// Without a hub Main::Sound() is null. PlayWithID still returns the builder, so the chain carries
// on, and Play and Stop on the event have no effect.
TEST_F(SoundFrontEndsTest, FrontEndsDoNothingWithoutTheSoundModule) {
    Kivo::SoundBuilder().SetId("Click").PlayWithID().PlayWithClip();
    SoundEvent* event = engine::GameObject::Create("Event")->AddComponent<SoundEvent>();
    event->Play();
    event->Stop();
    EXPECT_EQ(Main::Sound(), nullptr);
}

} // namespace
