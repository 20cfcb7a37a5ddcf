/*
 * Checks the dependency container from binding through injection to validation and clean-up.
 * Providers and consumers describe their members in a table; the container first binds what the
 * providers return, by type and key, and then fills the fields, methods and properties of the
 * consumers. Bindings and the list of injected objects belong to the container's static state,
 * while the fixture's World holds the scene and the log. Most failures are reported as log lines
 * instead of exceptions, so many tests compare those lines word for word.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/kernel/DIContainer.h"
#include "framework/kernel/DIContextInject.h"
#include "framework/kernel/DIMembers.h"
#include "framework/kernel/IProvider.h"

using Kivo::DIContainer;

namespace looptest {

// Dependency types (plain objects owned by their providers).
struct Wallet {
    // Plain structs are enough here, since the tests tell one dependency from another by address.
    int id = 0;
};
struct Audio {
    int id = 0;
};

// Provides a Wallet under "main" and a keyless Audio.
class DiBank : public engine::Behaviour, public Kivo::IProvider {
    ENGINE_OBJECT(DiBank, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiBank)
public:
    Wallet wallet;
    Audio audio;
    // Makes the provide method return null, to test a provider that has nothing to give.
    bool failWallet = false;
    // Points into this component, so what gets bound stays valid only as long as the bank does.
    Wallet* ProvideWallet() { return failWallet ? nullptr : &wallet; }
    Audio* ProvideAudio() { return &audio; }
};
void DiBank::DescribeDependencies(Kivo::DIMemberTable<DiBank>& table) {
    // An entry without a key is registered as keyless, which the log shows as key ''. Both kinds
    // are needed, because the container treats duplicates of each differently.
    table.Provide("ProvideWallet", &DiBank::ProvideWallet, "main").Provide("ProvideAudio", &DiBank::ProvideAudio);
}

// Provides a scene component.
class DiShopKeeper : public engine::Behaviour, public Kivo::IProvider {
    ENGINE_OBJECT(DiShopKeeper, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiShopKeeper)
public:
    // Provides an engine object instead of a plain struct, so the container can tell when it has
    // been destroyed.
    DiShopKeeper* ProvideSelf() { return this; }
};
void DiShopKeeper::DescribeDependencies(Kivo::DIMemberTable<DiShopKeeper>& table) {
    table.Provide("ProvideSelf", &DiShopKeeper::ProvideSelf);
}

// A consumer with a field, a method and a property.
class DiShop : public engine::Behaviour {
    ENGINE_OBJECT(DiShop, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiShop)
public:
    Wallet* wallet() const { return _wallet; }
    Wallet* _wallet = nullptr;
    // Fields may be engine references as well as raw pointers.
    engine::Ref<DiShopKeeper> keeper;
    int constructed = 0;
    Wallet* constructedWallet = nullptr;
    Audio* audio = nullptr;
    // The count shows whether the container called the method at all, which the argument values
    // alone could not.
    void Construct(Wallet* w, Audio* a) {
        ++constructed;
        constructedWallet = w;
        audio = a;
    }
    Audio* propertyAudio = nullptr;
    void SetSound(Audio* a) { propertyAudio = a; }
};
void DiShop::DescribeDependencies(Kivo::DIMemberTable<DiShop>& table) {
    // The key of a method applies to each of its parameters. With key "", Construct needs a
    // keyless Wallet as well as a keyless Audio, and DiBank offers its Wallet only under "main".
    table.Field("_wallet", &DiShop::_wallet, "main")
        .Field("keeper", &DiShop::keeper)
        .Method("Construct", &DiShop::Construct, "")
        .Property("Sound", &DiShop::SetSound);
}

// A consumer whose method wants a keyed Audio that nobody binds.
class DiPicky : public engine::Behaviour {
    ENGINE_OBJECT(DiPicky, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiPicky)
public:
    Wallet* wallet = nullptr;
    int calls = 0;
    // Counts calls and ignores the arguments; the tests expect that it is never reached with a
    // missing one.
    void Take(Wallet*, Audio*) { ++calls; }
};
void DiPicky::DescribeDependencies(Kivo::DIMemberTable<DiPicky>& table) {
    // Field and method use different keys, so the log tells which of the two lookups failed.
    table.Field("wallet", &DiPicky::wallet, "other").Method("Take", &DiPicky::Take, "main");
}

// Provides itself under a key.
class DiDoor : public engine::Behaviour, public Kivo::IProvider {
    ENGINE_OBJECT(DiDoor, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiDoor)
public:
    DiDoor* ProvideSelf() { return this; }
};
void DiDoor::DescribeDependencies(Kivo::DIMemberTable<DiDoor>& table) {
    // Keyed and an engine object at once, which the test of replaced dead bindings needs.
    table.Provide("ProvideSelf", &DiDoor::ProvideSelf, "front");
}

class DiThrower : public engine::Behaviour, public Kivo::IProvider {
    ENGINE_OBJECT(DiThrower, engine::Behaviour, "LoopTest", 0)
    KIVO_DEPENDENCIES(DiThrower)
public:
    // Throws instead of returning null, to separate a failing provider from an empty one.
    Wallet* ProvideWallet() { throw std::runtime_error("no wallet"); }
};
void DiThrower::DescribeDependencies(Kivo::DIMemberTable<DiThrower>& table) {
    table.Provide("ProvideWallet", &DiThrower::ProvideWallet, "main");
}

class DiContext : public Kivo::DIContextInject {
    ENGINE_OBJECT(DiContext, Kivo::DIContextInject, "LoopTest", -101)
public:
    static inline Audio manual;
    // Static, so it keeps its value between tests; the test that reads it sets it to zero first.
    static inline int installs = 0;

protected:
    // Called by the base class during its cycle; counting shows that this happens once per wake.
    void InstallBindings() override { ++installs; }
};

class DIContainerTest : public ::testing::Test {
protected:
    // Info is the default because the container reports through Logg, which writes all severities
    // at that level.
    std::vector<std::string> Lines(engine::LogLevel level = engine::LogLevel::Info) {
        return world.logs().Messages(level);
    }
    // These four helpers rebuild the tag and prefix around a message, so the tests can state just
    // the text. The colour has to match as well: an error written as a warning would not be found.
    static std::string Error(const std::string& text) { return "<color=#FF0000FF>[Kivo] Error " + text + "</color>"; }
    static std::string Warning(const std::string& text) {
        return "<color=#FFEB04FF>[Kivo] Warning " + text + "</color>";
    }
    static std::string White(const std::string& text) { return "<color=#FFFFFFFF>[Kivo] " + text + "</color>"; }
    static std::string Green(const std::string& text) { return "<color=#00FF00FF>[Kivo] " + text + "</color>"; }
    // Compares whole lines, so a message with extra text before or after it does not count.
    bool Logged(const std::string& line) {
        for (const auto& l : Lines())
            if (l == line) return true;
        return false;
    }

    engine::testing::World world;
};

TEST_F(DIContainerTest, SceneScanBindsProvidersThenInjectsFieldsMethodsAndProperties) {
    auto* bank = engine::GameObject::Create("bank")->AddComponent<DiBank>();
    auto* keeper = engine::GameObject::Create("keeper")->AddComponent<DiShopKeeper>();
    auto* shop = engine::GameObject::Create("shop")->AddComponent<DiShop>();
    // Binding comes first for the whole scene and injection second, so the result does not depend
    // on whether a provider was created before its consumer.
    DIContainer::InstallBindAndInjects();

    EXPECT_EQ(shop->_wallet, &bank->wallet);
    EXPECT_EQ(shop->keeper.Get(), keeper);
    EXPECT_EQ(shop->constructed, 0);  // Construct's key "" finds the keyless Audio but no keyless Wallet
    // The property is filled although Construct failed just before; one failed member does not
    // stop the others.
    EXPECT_EQ(shop->propertyAudio, &bank->audio);
    EXPECT_TRUE(Logged(White("[Bind]: DiBank -> 'Wallet' with key 'main'.")));
    EXPECT_TRUE(Logged(White("[Bind]: DiBank -> 'Audio' with key ''.")));
    EXPECT_TRUE(Logged(Green("[Injecting]: Wallet -> DiShop._wallet (Key: main)")));
    EXPECT_TRUE(Logged(Error("[Resolve]: Wallet with key '' not found.")));
    EXPECT_TRUE(Logged(Error("Failed to inject dependencies into method 'Construct' of class 'DiShop'.")));
    // Only the shop is listed. The bank and the keeper have nothing to inject, and the failed
    // method does not keep the shop out.
    EXPECT_EQ(DIContainer::InjectedObjects().size(), 1u);
}

TEST_F(DIContainerTest, KeyedDuplicatesKeepTheLowerInstanceIdAndKeylessOnesReplace) {
    auto* first = engine::GameObject::Create("a")->AddComponent<DiBank>();
    auto* second = engine::GameObject::Create("b")->AddComponent<DiBank>();
    // Both banks offer the same two types. The Wallet under "main" stays with the first bank and
    // the second is skipped with a warning, while the keyless Audio of the second bank replaces
    // the first.
    DIContainer::InstallBindAndInjects();
    EXPECT_EQ(DIContainer::Resolve<Wallet>("main"), &first->wallet);
    EXPECT_TRUE(Logged(Warning("[Bind]: Duplicate binding detected for 'Wallet' with key 'main'. Skipping registration.")));
    EXPECT_EQ(DIContainer::Resolve<Audio>(), &second->audio);
    // An empty key and no key mean the same binding.
    EXPECT_EQ(DIContainer::Resolve<Audio>(""), &second->audio);
}

TEST_F(DIContainerTest, MissingDependenciesAreReportedAndChangeNothing) {
    auto* picky = engine::GameObject::Create("picky")->AddComponent<DiPicky>();
    // A field that already points somewhere shows that a failed lookup leaves the old value alone
    // instead of writing null.
    Wallet old;
    picky->wallet = &old;
    DIContainer::Inject(picky);
    EXPECT_EQ(picky->wallet, &old);
    EXPECT_EQ(picky->calls, 0);
    // The full list in order: the field lookup and its own failure, then both parameters of Take,
    // looked up although the first is already missing, and finally one error for the method.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Error("[Resolve]: Wallet with key 'other' not found."),
                           Error("[Injecting] Dependency 'Wallet' with key 'other' not found for 'DiPicky.wallet'."),
                           Error("[Resolve]: Wallet with key 'main' not found."),
                           Error("[Resolve]: Audio with key 'main' not found."),
                           Error("Failed to inject dependencies into method 'Take' of class 'DiPicky'."),
                       }));
    // Injected twice: listed once.
    DIContainer::Inject(picky);
    EXPECT_EQ(DIContainer::InjectedObjects().size(), 1u);
}

TEST_F(DIContainerTest, BindChecksItsInstance) {
    // The type has to be spelled out because a bare null gives nothing to deduce it from.
    DIContainer::Bind<engine::Object>(nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{Error("Instance cannot be null.")}));
    auto* shop = engine::GameObject::Create("shop")->AddComponent<DiShop>();
    DIContainer::Bind(shop);
    // DiShop has a member table but is no provider, so there is nothing to bind and the log names
    // the class.
    EXPECT_TRUE(Logged(Error("Instance does not contain the required component IProvider.LoopTest.DiShop")));

    auto* bank = engine::GameObject::Create("bank")->AddComponent<DiBank>();
    // The Wallet entry fails and is reported, but the Audio entry of the same provider is still
    // bound.
    bank->failWallet = true;
    DIContainer::Bind(bank);
    EXPECT_TRUE(Logged(Error("[Bind]: DiBank -> 'Wallet' with key 'main' failed.")));
    EXPECT_TRUE(Logged(White("[Bind]: DiBank -> 'Audio' with key ''.")));
}

TEST_F(DIContainerTest, UnBindAndClearReportWhatIsLeft) {
    DIContainer::Bind(engine::GameObject::Create("bank")->AddComponent<DiBank>());
    // A wrong key changes nothing, so the next call still finds the Wallet under "main".
    DIContainer::UnBind<Wallet>("other");
    DIContainer::UnBind<Wallet>("main");
    EXPECT_TRUE(Logged(Warning("No binding found for Wallet with key 'other'.")));
    EXPECT_TRUE(Logged(Green("Unbound Wallet with key main")));
    // Without a key, every binding of the type goes.
    DIContainer::UnBind<Audio>();
    EXPECT_TRUE(Logged(Green("Unbound all instances of Audio")));
    // The type's registry is still there, only empty, so the message speaks of a missing binding.
    // After ClearDependencies the registry itself is gone and the same call reports that instead.
    DIContainer::UnBind<Audio>("k");
    EXPECT_TRUE(Logged(Warning("No binding found for Audio with key 'k'.")));
    DIContainer::ClearDependencies<Audio>();
    DIContainer::UnBind<Audio>("k");
    EXPECT_TRUE(Logged(Warning("No registry found for Audio.")));
}

TEST_F(DIContainerTest, InactiveObjectsTakeNoPartAndDestroyedBindingsAreMissing) {
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    hidden->AddComponent<DiShopKeeper>();
    auto* hiddenShop = hidden->AddComponent<DiShop>();
    // One inactive object carries both a provider and a consumer, so the scan must skip both
    // roles: nothing bound and nothing injected.
    hidden->SetActive(false);
    DIContainer::InstallBindAndInjects();
    EXPECT_TRUE(DIContainer::GetRegisteredDependencies().empty());
    EXPECT_TRUE(DIContainer::InjectedObjects().empty());
    EXPECT_EQ(hiddenShop->_wallet, nullptr);

    engine::GameObject* keeperObject = engine::GameObject::Create("keeper");
    DIContainer::Bind(keeperObject->AddComponent<DiShopKeeper>());
    ASSERT_NE(DIContainer::Resolve<DiShopKeeper>(), nullptr);
    // Takes effect at once, so no step is needed. The binding may still be stored, but Resolve has
    // to return null and not a pointer to the destroyed component.
    engine::Object::DestroyImmediate(keeperObject);
    EXPECT_EQ(DIContainer::Resolve<DiShopKeeper>(), nullptr);
}

TEST_F(DIContainerTest, AKeyedBindingOfADestroyedObjectIsReplacedWithoutAWarning) {
    engine::GameObject* firstObject = engine::GameObject::Create("first");
    DIContainer::Bind(firstObject->AddComponent<DiDoor>());
    // The key "front" stays behind with a dead object. The next Bind must treat it as free;
    // counting it as a duplicate would shut out the new door for good.
    engine::Object::DestroyImmediate(firstObject);

    auto* second = engine::GameObject::Create("second")->AddComponent<DiDoor>();
    DIContainer::Bind(second);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(DIContainer::Resolve<DiDoor>("front"), second);

    // A live keyed binding still wins over a later one.
    DIContainer::Bind(engine::GameObject::Create("third")->AddComponent<DiDoor>());
    EXPECT_EQ(DIContainer::Resolve<DiDoor>("front"), second);
    EXPECT_TRUE(Logged(Warning("[Bind]: Duplicate binding detected for 'DiDoor' with key 'front'. Skipping registration.")));
}

TEST_F(DIContainerTest, ProvideAndBindReinjectsEarlierTargets) {
    auto* shop = engine::GameObject::Create("shop")->AddComponent<DiShop>();
    // Nothing is bound yet, so the field stays null, but the shop is remembered as a target. That
    // is what lets the later call reach it.
    DIContainer::Inject(shop);
    EXPECT_EQ(shop->_wallet, nullptr);
    auto* bank = engine::GameObject::Create("bank")->AddComponent<DiBank>();
    // Binds what the bank provides, injects the bank itself and then goes through the earlier
    // targets again. The shop gets its wallet without a second Inject call, and the list grows
    // from one entry to two.
    DIContainer::ProvideAndBind(bank);
    EXPECT_EQ(shop->_wallet, &bank->wallet);
    EXPECT_TRUE(Logged(White("[Injected]: DiShop")));
    EXPECT_TRUE(Logged(White("[Injected]: DiBank")));
    EXPECT_EQ(DIContainer::InjectedObjects().size(), 2u);
}

TEST_F(DIContainerTest, ValidationListsUnprovidedEmptyFields) {
    engine::GameObject::Create("keeper")->AddComponent<DiShopKeeper>();
    engine::GameObject::Create("shop")->AddComponent<DiShop>();
    // Both shop fields are empty, but the keeper in the scene provides one of them, so a single
    // Wallet error is left. The Audio wanted by the method and the property is not listed, because
    // only fields are checked.
    DIContainer::ValidateDependencies();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           Error("[Validation] 1 dependencies are invalid:"),
                           Error("[Validation] DiShop is missing dependency Wallet on GameObject shop"),
                       }));
    engine::GameObject::Create("bank")->AddComponent<DiBank>();
    // The wallet field is still empty, as nothing has been injected. A provider in the scene is
    // enough to pass.
    DIContainer::ValidateDependencies();
    EXPECT_EQ(Lines().back(), Green("[Validation] All dependencies are valid."));
}

TEST_F(DIContainerTest, TemplatesAreCopiedIntoTheScene) {
    // The cast gives the null a type, so that the overload for whole objects is chosen.
    DIContainer::BindFromTemplate(static_cast<const engine::GameObject*>(nullptr));
    EXPECT_TRUE(Logged(Error("Prefab cannot be null.")));
    engine::GameObject* plain = engine::GameObject::Create("plain");
    DIContainer::BindFromTemplate(static_cast<const engine::GameObject*>(plain));
    EXPECT_TRUE(Logged(Error("Prefab does not contain the required component IProvider.")));
    // The copy is made before the provider check, so it stays in the scene even though the call
    // reports an error.
    EXPECT_NE(engine::GameObject::Find("plain(Clone)"), nullptr);
    auto* bank = engine::GameObject::Create("bank")->AddComponent<DiBank>();
    // Given a component, the call returns the same component on the copy, not the template's own.
    DiBank* copy = DIContainer::BindFromTemplate(bank);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bank);
}

TEST_F(DIContainerTest, AContextRunsTheWholeCycleOnceWhenItWakes) {
    int told = 0;
    // The listener is added before the context wakes, because the notice is sent during
    // activation.
    Kivo::DIContextInject::OnDependenciesInjected().Add([&] { ++told; });
    engine::GameObject* prefab = engine::GameObject::Create("bankTemplate");
    prefab->AddComponent<DiBank>();
    auto* shop = engine::GameObject::Create("shop")->AddComponent<DiShop>();
    DiContext::installs = 0;

    engine::GameObject* contextObject = engine::GameObject::Create("context");
    // Held inactive so that the template list can be filled before the context wakes and reads it.
    contextObject->SetActive(false);
    auto* context = contextObject->AddComponent<DiContext>();
    context->autoInjectSceneObjects.push_back(engine::Ref<engine::GameObject>(prefab));
    // Runs the whole cycle inside this call, so the results can be checked at once without a step.
    // The template and its clone both offer a Wallet under "main", which makes this a case of
    // duplicate keys as well.
    contextObject->SetActive(true);

    EXPECT_EQ(DiContext::installs, 1);
    EXPECT_EQ(told, 1);
    ASSERT_NE(shop->_wallet, nullptr);
    // The first bank (the template itself, lower id) wins the keyed binding.
    EXPECT_EQ(shop->_wallet, &prefab->GetComponent<DiBank>()->wallet);
    EXPECT_NE(engine::GameObject::Find("bankTemplate(Clone)"), nullptr);
}

TEST_F(DIContainerTest, AnExceptionInAProvideMethodEndsTheScanAndReachesTheCaller) {
    engine::GameObject::Create("thrower")->AddComponent<DiThrower>();
    auto* shop = engine::GameObject::Create("shop")->AddComponent<DiShop>();
    // A thrown exception is not turned into a log line. Binding comes before injection, so the
    // scan ends before the shop is touched.
    EXPECT_THROW(DIContainer::InstallBindAndInjects(), std::runtime_error);
    EXPECT_TRUE(DIContainer::InjectedObjects().empty());
    EXPECT_EQ(shop->_wallet, nullptr);
}

} // namespace looptest
