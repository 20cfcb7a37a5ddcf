/*
 * Tests a manager that gathers the tween providers on its object and below it, pushes shared
 * settings into them and drives them as one group. Build assembles the hierarchy while the root is
 * inactive and then enables it, which is the moment the manager collects and configures its
 * providers. The tests then steer the manager and read the effect from the individual providers.
 * Several of them depend on the difference between the stored list and a fresh search of the
 * hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/scenes/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "flumo/tween/CanvasGroupProvider.h"
#include "flumo/tween/ScaleProvider.h"
#include "flumo/tween/TweenProviderManager.h"
#include "tests/flumo/FlumoTestSupport.h"

namespace FlumoTest {
namespace {

using engine::Vector3;

// A manager on a root with a fade on the root, a pop-in on one child and a
// second fade on another child.
class TweenProviderManagerTest : public FlumoFixture {
protected:
    // The root is enabled last, after all fields are set, because the manager acts on waking.
    // Unscaled time and late updates are chosen so that a pushed setting shows up in the
    // providers.
    void Build(bool managerPlayOnEnable, bool inactiveChild = false) {
        root = engine::GameObject::CreateUI("Group", nullptr);
        root->SetActive(false);
        // First on the root, so it wakes before the providers below it.
        manager = root->AddComponent<Flumo::TweenProviderManager>();
        manager->playOnEnable = managerPlayOnEnable;
        manager->useUnscaledTime = true;
        manager->updateType = engine::UpdateType::Late;
        fade = root->AddComponent<Flumo::CanvasGroupProvider>();
        // The durations 0.3, 0.5 and 0 are used by later tests: the group needs 0.5 s to finish,
        // and the sum is 0.8.
        fade->settings.duration = 0.3f;
        engine::GameObject* pop = engine::GameObject::CreateUI("Pop", root->transform());
        scale = pop->AddComponent<Flumo::ScaleProvider>();
        scale->settings.duration = 0.5f;
        other = engine::GameObject::CreateUI("Other", root->transform());
        otherFade = other->AddComponent<Flumo::CanvasGroupProvider>();
        otherFade->settings.duration = 0.0f;
        // This has to happen before the root is enabled, or the manager would already have picked
        // up the child.
        if (inactiveChild) other->SetActive(false);
        root->SetActive(true);
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* other = nullptr;
    Flumo::CanvasGroupProvider* fade = nullptr;
    Flumo::ScaleProvider* scale = nullptr;
    Flumo::CanvasGroupProvider* otherFade = nullptr;
    Flumo::TweenProviderManager* manager = nullptr;
};

TEST_F(TweenProviderManagerTest, CreationPushesTheSharedSettingsIntoEveryProvider) {
    Build(false);
    ASSERT_EQ(manager->providers.size(), 3u);
    // The casts give the list one element type; three different pointer types could not be
    // deduced.
    for (Flumo::TweenBaseProvider* p : {static_cast<Flumo::TweenBaseProvider*>(fade),
                                        static_cast<Flumo::TweenBaseProvider*>(scale),
                                        static_cast<Flumo::TweenBaseProvider*>(otherFade)}) {
        EXPECT_FALSE(p->settings.playOnEnable);
        EXPECT_TRUE(p->settings.setAutoKill);
        EXPECT_TRUE(p->settings.useUnscaledTime);
        EXPECT_EQ(p->settings.updateType, engine::UpdateType::Late);
    }
    // With play-on-enable switched off the group waits for Play.
    EXPECT_FALSE(fade->Tweener().IsActive());
    EXPECT_FALSE(scale->Tweener().IsActive());
}

TEST_F(TweenProviderManagerTest, PlayStopAndRewindDriveTheGroupAsOne) {
    Build(false);
    world.SetTimeScale(0.0f);  // the pushed unscaled time keeps the group moving
    manager->Play();
    // The group is looked up after Play, since before it the component does not exist on the root.
    auto* group = root->GetComponent<engine::CanvasGroup>();  // added by the fade's first play
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));

    // This play begins with alpha at 1 and captures it. Stop comes 0.1 s into a 0.3 s fade, so the
    // 1 read afterwards is a restored value and not a finished tween.
    manager->Play();
    world.StepSeconds(0.1f);
    manager->Stop();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // what each provider captured at its play
    EXPECT_FALSE(fade->Tweener().IsActive());
    EXPECT_FALSE(scale->Tweener().IsActive());
}

TEST_F(TweenProviderManagerTest, RewindAndPreviewReachEveryProvider) {
    Build(false);
    // Waking has already pushed auto-kill into the providers, so it is switched off here, after
    // Build and before Play. Otherwise a tween that ends early would be freed and ignore the
    // rewind and the preview.
    for (auto& p : manager->providers) p->settings.setAutoKill = false;
    manager->Play();
    world.StepSeconds(0.2f);
    manager->Rewind();
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(0.0f, 0.0f, 0.0f));
    // The same time in seconds goes to each provider: 0.5 is past the end of the 0.3 s fade, which
    // holds its last value, and exactly the end of the scale.
    manager->Preview(0.5f);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenProviderManagerTest, ManagerWithPlayOnEnableLetsTheGroupPlayWhenEnabled) {
    // The manager must wake before the providers' enable reads the flag it pushes; the order in
    // Build ensures that.
    Build(true);
    EXPECT_TRUE(fade->IsPlaying());
    EXPECT_TRUE(scale->IsPlaying());
}

TEST_F(TweenProviderManagerTest, ProvidersOnInactiveObjectsAreSkipped) {
    Build(false, true);
    EXPECT_EQ(manager->Providers().size(), 2u);
    EXPECT_EQ(manager->providers.size(), 2u);
    EXPECT_TRUE(otherFade->settings.playOnEnable);  // never reached
    manager->Play();
    EXPECT_FALSE(otherFade->Tweener().IsActive());
}

TEST_F(TweenProviderManagerTest, LaterProvidersGetTheSettingsOnlyWhenAskedAndFanOutFindsThem) {
    Build(false);
    engine::GameObject* late = engine::GameObject::CreateUI("Late", root->transform());
    late->SetActive(false);
    auto* lateScale = late->AddComponent<Flumo::ScaleProvider>();
    // The manager is already awake, so nothing is pushed into the newcomer and it keeps its own
    // play-on-enable.
    late->SetActive(true);
    EXPECT_TRUE(lateScale->settings.playOnEnable);
    // Providers searches the hierarchy anew and finds four. SetupSetting reaches the newcomer too
    // but leaves the stored list at three; AddProvider is what brings that list up to date.
    EXPECT_EQ(manager->Providers().size(), 4u);
    manager->SetupSetting();
    EXPECT_FALSE(lateScale->settings.playOnEnable);
    EXPECT_EQ(manager->providers.size(), 3u);
    manager->AddProvider();
    EXPECT_EQ(manager->providers.size(), 4u);
}

TEST_F(TweenProviderManagerTest, TotalDurationSumsThePositiveDurationsAndLogsIt) {
    Build(false);
    // This is a sum, 0.3 + 0.5, not the 0.5 s the group takes when its tweens run side by side.
    // The zero duration adds nothing.
    EXPECT_FLOAT_EQ(manager->GetTotalDuration(), 0.8f);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Info, "TotalDuration: 0.8"));
}

TEST_F(TweenProviderManagerTest, ACopyOfTheGroupDrivesItsOwnProviders) {
    Build(false);
    manager->Play();
    // Copying in mid-play checks two things: the list in the copy must point at the copied
    // providers, and the live tween must not be shared. If either failed, stopping the copy would
    // stop the original.
    engine::GameObject* copy = engine::Instantiate(root);
    auto* copyManager = copy->GetComponent<Flumo::TweenProviderManager>();
    ASSERT_EQ(copyManager->providers.size(), 3u);
    for (const auto& p : copyManager->providers) EXPECT_EQ(p->gameObject()->transform()->root(), copy->transform());
    // The running tween stays with the original.
    auto* copyFade = copy->GetComponent<Flumo::CanvasGroupProvider>();
    EXPECT_FALSE(copyFade->Tweener().IsActive());
    EXPECT_TRUE(fade->Tweener().IsActive());
    copyManager->Stop();
    EXPECT_TRUE(fade->Tweener().IsActive());
}

}  // namespace
}  // namespace FlumoTest
