/*
 * Checks the service locator, which keeps one service pointer per type and tells listeners of that
 * type when a service is stored. The tests add listeners, register services, then compare the
 * pointers handed back, what the listeners received and what was logged. Registering fills the
 * slot first and then calls the listeners, and a filled slot refuses newcomers until it is
 * released or its object is destroyed. Services and listeners are mostly locals of the test,
 * compared by address.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/ServiceLocatorManager.h"
#include "tests/framework/kernel/loop/LoopTestSupport.h"

using Kivo::ServiceLocatorManager;

namespace looptest {

namespace {

// A separate interface lets the same object be registered under two types, which shows what the
// key is.
class IAudioService : public Kivo::IService {};
class AudioService : public IAudioService {
public:
    explicit AudioService(int id = 0) : id(id) {}
    int id;
};

// Records what its listeners receive; its member function is the callback identity.
struct Listener {
    std::vector<AudioService*> got;
    void OnAudio(AudioService* s) { got.push_back(s); }
};

} // namespace

// A service owned by the scene, so it can be destroyed while still registered.
class SceneService : public engine::Behaviour, public Kivo::IService {
    ENGINE_OBJECT(SceneService, engine::Behaviour, "LoopTest", 0)
};

class ServiceLocatorManagerTest : public ::testing::Test {
protected:
    // The hub in env is built before the body runs, so the locator can be fetched here.
    ServiceLocatorManagerTest() : env(Kivo::ModuleType::ServiceLocatorManager) { services = Kivo::Main::Service(); }

    engine::CaptureSink& logs() { return env.world.logs(); }
    // Builds a new delegate on each call, yet two made for the same listener count as the same
    // callback. The duplicate check and Remove rely on that.
    static engine::Delegate<void(AudioService*)> Callback(Listener& l) {
        return engine::Delegate<void(AudioService*)>::Bind(&l, &Listener::OnAudio);
    }

    HubWorld env;
    ServiceLocatorManager* services = nullptr;
};

TEST_F(ServiceLocatorManagerTest, TheFirstServiceStaysAndListenersHearOnlyTheStoredOne) {
    ASSERT_NE(services, nullptr);
    Listener l;
    services->Add<AudioService>(Callback(l));
    AudioService a(1), b(2);
    services->Register<AudioService>(&a);
    // The slot is taken, so b is refused with an error and a stays.
    services->Register<AudioService>(&b);
    EXPECT_EQ(services->Get<AudioService>(), &a);
    EXPECT_EQ(logs().CountContaining("[Kivo] Error Service of type AudioService already registered"), 1);
    EXPECT_EQ(l.got, (std::vector<AudioService*>{&a}));  // the refused b is never announced
}

TEST_F(ServiceLocatorManagerTest, UnregisterRemovesOnlyTheStoredObject) {
    AudioService a, b;
    services->Register<AudioService>(&a);
    // The object is compared by address: b has the right type but is not the stored one, so a
    // stays and an Info line is written.
    services->Unregister<AudioService>(&b);
    EXPECT_EQ(services->Get<AudioService>(), &a);
    EXPECT_TRUE(logs().Contains(engine::LogLevel::Info, "[Kivo] This instance of AudioService is not registered"));

    AudioService* out = nullptr;
    EXPECT_TRUE(services->TryGet<AudioService>(out));
    EXPECT_EQ(out, &a);

    // Taken after the refused Unregister, so the comparisons below show that neither a successful
    // Unregister nor a failing TryGet adds an Info line.
    const int before = static_cast<int>(logs().Messages(engine::LogLevel::Info).size());
    services->Unregister<AudioService>(&a);
    EXPECT_EQ(static_cast<int>(logs().Messages(engine::LogLevel::Info).size()), before);
    EXPECT_FALSE(services->TryGet<AudioService>(out));
    // The variable still held a from the earlier lookup, so null shows that a failed TryGet clears
    // it.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(static_cast<int>(logs().Messages(engine::LogLevel::Info).size()), before);  // TryGet writes nothing
    // Get also returns null for a missing service but, unlike TryGet, logs an error.
    EXPECT_EQ(services->Get<AudioService>(), nullptr);
    EXPECT_TRUE(logs().Contains("[Kivo] Error Service of type AudioService not found"));
}

TEST_F(ServiceLocatorManagerTest, AddingTheSameCallbackTwiceOnlyWarns) {
    Listener l;
    services->Add<AudioService>(Callback(l));
    services->Add<AudioService>(Callback(l));
    EXPECT_EQ(logs().Messages(engine::LogLevel::Warning), (std::vector<std::string>{"double registered"}));
    AudioService a;
    services->Register<AudioService>(&a);
    // One call for one registration: the second Add left no second entry.
    EXPECT_EQ(l.got.size(), 1u);
}

TEST_F(ServiceLocatorManagerTest, ListenersHearOnlyLaterRegistrationsAndCanBeRemoved) {
    AudioService a, b, c;
    services->Register<AudioService>(&a);
    Listener l, never;
    services->Add<AudioService>(Callback(l));
    // The service registered earlier is not replayed to a late listener.
    EXPECT_TRUE(l.got.empty());
    // The slot has to be freed first, or b would be refused and not announced.
    services->Unregister<AudioService>(&a);
    services->Register<AudioService>(&b);
    EXPECT_EQ(l.got, (std::vector<AudioService*>{&b}));

    services->Remove<AudioService>(Callback(never));  // never added: nothing
    services->Remove<AudioService>(Callback(l));
    services->Unregister<AudioService>(&b);
    services->Register<AudioService>(&c);
    EXPECT_EQ(l.got.size(), 1u);
    // Removing the last listener forgot the chain: adding again works without a warning.
    services->Add<AudioService>(Callback(l));
    EXPECT_EQ(logs().Count(engine::LogLevel::Warning), 0);
}

TEST_F(ServiceLocatorManagerTest, TheRegisteringTypeIsTheKey) {
    AudioService a, b;
    services->Register<IAudioService>(&a);
    // The lookup goes by the type named at registration, not by the object's real class, so a is
    // not found as AudioService.
    EXPECT_EQ(services->TryGet<AudioService>(), nullptr);
    EXPECT_EQ(services->TryGet<IAudioService>(), &a);
    // Uses a slot of its own, so it is no duplicate and the IAudioService entry stays as it was.
    services->Register<AudioService>(&b);
    EXPECT_EQ(services->TryGet<IAudioService>(), &a);
    EXPECT_EQ(services->TryGet<AudioService>(), &b);
}

TEST_F(ServiceLocatorManagerTest, AThrowingListenerSkipsTheRestAndTheServiceStays) {
    Listener after;
    // Added first so that it is called first; the listener behind it shows whether the chain goes
    // on after the exception.
    services->Add<AudioService>(
        engine::Delegate<void(AudioService*)>::Keyed("thrower", [](AudioService*) { throw std::runtime_error("no"); }));
    services->Add<AudioService>(Callback(after));
    AudioService a;
    EXPECT_THROW(services->Register<AudioService>(&a), std::runtime_error);
    EXPECT_TRUE(after.got.empty());
    // The exception reaches the caller of Register, but the service was stored before the
    // listeners were called and is not taken back.
    EXPECT_EQ(services->TryGet<AudioService>(), &a);
}

TEST_F(ServiceLocatorManagerTest, ADestroyedServiceObjectCountsAsMissing) {
    engine::GameObject* go = engine::GameObject::Create("svc");
    auto* first = go->AddComponent<SceneService>();
    services->Register<SceneService>(first);
    EXPECT_EQ(services->TryGet<SceneService>(), first);
    // Destroyed without Unregister: the lookup must then give null instead of a dangling pointer.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(services->TryGet<SceneService>(), nullptr);
    auto* second = engine::GameObject::Create("svc2")->AddComponent<SceneService>();
    // The dead entry does not block the slot, so this goes through without an already registered
    // error.
    services->Register<SceneService>(second);
    EXPECT_EQ(services->TryGet<SceneService>(), second);
    EXPECT_FALSE(logs().Contains("already registered"));
}

} // namespace looptest
