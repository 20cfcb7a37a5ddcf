/*
 * Checks how a hub is built from a module selection, and how the modules are then found, shut
 * down, destroyed and refused as duplicates. MainBuilder::CreateHub takes the selected modules,
 * makes a child object for each, resolves the class by name through the type lookup, adds it, and
 * initialises what is registered. The static Main calls then answer from two places, the registry
 * and the slots, and many tests pin down where those two differ. Stub modules stand in for the
 * real classes and append their names to the shared InitOrder list, which the fixture clears
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/assets/JsonFields.h"
#include "engine/testing/World.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/GameInit.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "tests/framework/kernel/KernelTestSupport.h"

using Kivo::GameFrameworkComponent;
using Kivo::Main;
using Kivo::MainBuilder;
using Kivo::MainModules;
using Kivo::ModuleType;
using kerneltest::InitOrder;
using kerneltest::StubLookup;
using kerneltest::StubModule;

namespace {

// The last line of a hub build. The tests expect it even when modules are missing or no selection
// exists, which shows that such errors do not cut the build short.
constexpr const char* kDoneLine = "<color=#FFFFFFFF>[Kivo] Init Data Components Done!</color>";

// Copies the name table into strings so that it compares directly with child names and the init
// order.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (auto n : Kivo::kModuleNames) names.emplace_back(n);
    return names;
}

class MainTest : public ::testing::Test {
protected:
    MainTest() {
        // The list outlives a single test, so names left by an earlier one would break the order
        // checks.
        InitOrder().clear();
        modules = std::make_unique<MainModules>();
        // With the stub lookup in place, creating a hub does not need the real module classes.
        modules->SetTypeLookup(StubLookup());
    }
    ~MainTest() override { InitOrder().clear(); }

    std::vector<std::string> Lines() { return world.logs().Messages(engine::LogLevel::Info); }
    // Walks the children by index, so the result also checks their order and not just which ones
    // exist.
    std::vector<std::string> ChildNames(const Main* hub) {
        std::vector<std::string> names;
        for (int i = 0; i < hub->transform()->childCount(); ++i)
            names.push_back(hub->transform()->GetChild(i)->gameObject()->name());
        return names;
    }

    // Declared before the selection, so the engine world exists first and is destroyed last.
    engine::testing::World world;
    std::unique_ptr<MainModules> modules;
};

TEST_F(MainTest, EveryModuleSelectedBuildsTheTableInOrder) {
    modules->SetModules(Kivo::kAllModules);
    Main* hub = MainBuilder::CreateHub(modules.get(), nullptr);

    EXPECT_EQ(ChildNames(hub), AllNames());
    // Child, table name and slot share one index: the child at i carries the name at i, and
    // ModuleAt(i) must lead to the very component on that child.
    for (int i = 0; i < Kivo::kModuleCount; ++i) {
        engine::GameObject* child = hub->transform()->GetChild(i)->gameObject();
        GameFrameworkComponent* module = child->GetComponent<GameFrameworkComponent>();
        ASSERT_NE(module, nullptr) << Kivo::kModuleNames[static_cast<size_t>(i)];
        EXPECT_EQ(Main::Slot(Kivo::ModuleAt(i)), module) << Kivo::kModuleNames[static_cast<size_t>(i)];
    }
    // Initialisation follows the table too, so a module can count on those before it having been
    // initialised.
    EXPECT_EQ(InitOrder(), AllNames());
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), Kivo::kModuleCount);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), kDoneLine);
}

TEST_F(MainTest, NoSelectionCreatesNothingAndInitialisesModulesRegisteredBefore) {
    engine::GameObject* early = engine::GameObject::Create("Early");
    // Adding the component is enough to register it, before any hub exists. The hub initialises
    // everything in the registry, so this stub still gets its call although nothing was selected.
    early->AddComponent<StubModule<2>>();
    modules->SetModules(ModuleType::None);
    Main* hub = MainBuilder::CreateHub(modules.get(), nullptr);

    EXPECT_EQ(hub->transform()->childCount(), 0);
    EXPECT_EQ(InitOrder(), (std::vector<std::string>{"ObserverManager"}));
    // The hub fills only the slots of the modules it created.
    EXPECT_EQ(Main::Slot(ModuleType::ObserverManager), nullptr);
    EXPECT_EQ(Lines().back(), kDoneLine);
}

TEST_F(MainTest, AMissingClassLeavesAnEmptyChildAndTheOthersRun) {
    // The names passed here are the ones the stub lookup pretends not to know.
    modules->SetTypeLookup(StubLookup({"NativeManager"}));
    modules->SetModules(Kivo::kAllModules);
    Main* hub = MainBuilder::CreateHub(modules.get(), nullptr);

    EXPECT_EQ(ChildNames(hub), AllNames());
    engine::GameObject* native = hub->transform()->Find("NativeManager")->gameObject();
    EXPECT_EQ(native->components().size(), 1u);  // the transform alone
    EXPECT_EQ(Main::Slot(ModuleType::NativeManager), nullptr);
    EXPECT_TRUE(world.logs().Contains("<color=#FF0000FF>[Kivo] Error Module NativeManager not found</color>"));

    // The other modules must keep their relative order, so the expected list is the full table
    // with one name removed.
    std::vector<std::string> expected = AllNames();
    std::erase(expected, "NativeManager");
    EXPECT_EQ(InitOrder(), expected);
    EXPECT_EQ(Lines().back(), kDoneLine);
}

TEST_F(MainTest, AClassThatIsNoModuleIsReportedAndSkipped) {
    modules->SetTypeLookup([](std::string_view fullName) -> const engine::TypeInfo* {
        // The name resolves, but to a plain Behaviour, which does not derive from the framework
        // component. The child object is still made, as for a missing class, but it gets no slot.
        if (fullName == "Kivo.LoopManager") return &engine::Behaviour::StaticType();
        return nullptr;
    });
    modules->SetModules(ModuleType::LoopManager);
    Main* hub = MainBuilder::CreateHub(modules.get(), nullptr);

    EXPECT_EQ(hub->transform()->childCount(), 1);
    EXPECT_EQ(Main::Slot(ModuleType::LoopManager), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error Module  not found"));
    EXPECT_EQ(Lines().back(), kDoneLine);
}

TEST_F(MainTest, AHubWithoutSelectionLogsAndStillFinishes) {
    // A null selection is an error in the log, not a crash, and leaves the hub without children.
    Main* hub = MainBuilder::CreateHub(nullptr, nullptr);
    EXPECT_EQ(hub->transform()->childCount(), 0);
    EXPECT_TRUE(world.logs().Contains("<color=#FF0000FF>[Kivo] Error Not found MainModules in Main</color>"));
    EXPECT_EQ(Lines().back(), kDoneLine);
}

TEST_F(MainTest, LookupsByNameAndClassAndTheSlotAreOneObject) {
    modules->SetModules(ModuleType::UIManager | ModuleType::GameConfigsManager);
    modules->SetTypeLookup(nullptr);  // the real registry for the configuration module
    auto ui = StubLookup();
    // UIManager comes from the stubs and everything else from the real registry, because the typed
    // Configs() and GetModule<GameConfigsManager>() calls below need the real class.
    modules->SetTypeLookup([ui](std::string_view fullName) -> const engine::TypeInfo* {
        if (fullName == "Kivo.UIManager") return ui(fullName);
        return engine::TypeRegistry::FindByFullName(fullName);
    });
    MainBuilder::CreateHub(modules.get(), nullptr);

    // The short name, the full name with namespace, the type and the slot must all lead to the
    // same object. An unknown name gives null.
    GameFrameworkComponent* byShort = Main::GetModule("UIManager");
    ASSERT_NE(byShort, nullptr);
    EXPECT_EQ(Main::GetModule("Kivo.UIManager"), byShort);
    EXPECT_EQ(Main::GetModule(StubModule<14>::StaticType()), byShort);
    EXPECT_EQ(Main::Slot(ModuleType::UIManager), byShort);
    EXPECT_EQ(Main::GetModule("NoSuchManager"), nullptr);

    Kivo::GameConfigsManager* configs = Main::GetModule<Kivo::GameConfigsManager>();
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(Main::Configs(), configs);
    EXPECT_EQ(Main::GetModule("GameConfigsManager"), configs);
    EXPECT_EQ(Main::GetModule("Kivo.GameConfigsManager"), configs);
    // A slot typed by another class is empty.
    EXPECT_EQ(Main::GetModule<Kivo::GameInit>(), nullptr);
    EXPECT_EQ(Main::GameInit(), nullptr);
}

TEST_F(MainTest, ShutdownEmptiesTheRegistryAndKeepsTheSlots) {
    modules->SetModules(ModuleType::EventBusManager | ModuleType::PoolManager);
    MainBuilder::CreateHub(modules.get(), nullptr);
    GameFrameworkComponent* events = Main::Slot(ModuleType::EventBusManager);
    ASSERT_NE(events, nullptr);
    // Removed registry nodes are kept for reuse, so the cache must grow by exactly the two modules
    // that shutdown takes out.
    const int cachedBefore = Main::SGameFrameworkComponents().CachedNodeCount();

    Main::Shutdown(Kivo::ShutdownType::None);
    EXPECT_EQ(Lines().back(), "<color=#FFFFFFFF>[Kivo] Shutdown Game Framework (None)...</color>");
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 0);
    EXPECT_EQ(Main::SGameFrameworkComponents().CachedNodeCount(), cachedBefore + 2);
    EXPECT_EQ(Main::GetModule("EventBusManager"), nullptr);
    // With ShutdownType::None the module objects stay alive, so the slot still names the component
    // although a lookup by name no longer finds it.
    EXPECT_EQ(Main::Slot(ModuleType::EventBusManager), events);
}

TEST_F(MainTest, DestroyedModuleLeavesTheRegistryAndItsSlotCountsAsMissing) {
    modules->SetModules(ModuleType::EventBusManager | ModuleType::PoolManager);
    MainBuilder::CreateHub(modules.get(), nullptr);
    GameFrameworkComponent* pool = Main::Slot(ModuleType::PoolManager);
    ASSERT_NE(pool, nullptr);
    engine::Object::Destroy(pool->gameObject());
    // Destroy only marks the object; the step carries it out. The checks below would otherwise
    // still see the live module.
    world.Step();

    EXPECT_EQ(Main::Slot(ModuleType::PoolManager), nullptr);
    EXPECT_EQ(Main::GetModule("PoolManager"), nullptr);
    EXPECT_NE(Main::GetModule("EventBusManager"), nullptr);
    // Unlike after a shutdown, here a single module goes: its own entry and slot are emptied, and
    // the neighbour stays registered.
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 1);
}

TEST_F(MainTest, ASecondHubsDuplicatesAreRefusedAndChangeNothing) {
    modules->SetModules(ModuleType::EventBusManager | ModuleType::PoolManager);
    MainBuilder::CreateHub(modules.get(), nullptr);
    GameFrameworkComponent* firstEvents = Main::Slot(ModuleType::EventBusManager);
    // Cleared after the first hub, so any name found later could only come from the second one.
    InitOrder().clear();
    world.logs().Clear();

    // The second hub builds the same two modules again. Registration goes by type, so both are
    // refused with a log line and the first pair stays in charge.
    Main* second = MainBuilder::CreateHub(modules.get(), nullptr, nullptr, false);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Game Framework component type Kivo.EventBusManager is already exist."));
    EXPECT_TRUE(world.logs().Contains("[Kivo] Game Framework component type Kivo.PoolManager is already exist."));
    // Nothing is initialised twice, and the slots keep naming the registered modules.
    EXPECT_TRUE(InitOrder().empty());
    EXPECT_EQ(Main::Slot(ModuleType::EventBusManager), firstEvents);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 2);

    // The refused duplicate dying must not take the live module's entry with it.
    engine::Object::Destroy(second->gameObject());
    world.Step();
    EXPECT_EQ(Main::GetModule("EventBusManager"), firstEvents);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 2);
    EXPECT_EQ(Main::Slot(ModuleType::EventBusManager), firstEvents);
}

TEST_F(MainTest, RegisterAndUnRegisterRefuseAMissingComponent) {
    Main::Register(nullptr);
    Main::UnRegister(nullptr);
    // One line for each of the two calls; a null component is reported and otherwise ignored.
    EXPECT_EQ(world.logs().CountContaining("[Kivo] Game Framework component is invalid."), 2);
}

TEST_F(MainTest, ReadsTheSelectionFromItsAsset) {
    struct Case {
        const char* json;
        ModuleType expected;
    };
    // The selection can be a list of names, a single name or a number used as bit flags. -1 has
    // every bit set and selects all modules; 8200 is 8192 + 8, two bits, one for each expected
    // module. A missing field means none.
    const Case cases[] = {
        {R"({"_modules": ["UIManager", "SoundManager"]})", ModuleType::UIManager | ModuleType::SoundManager},
        {R"({"_modules": -1})", Kivo::kAllModules},
        {R"({"_modules": 8200})", ModuleType::EventBusManager | ModuleType::GameConfigsManager},
        {R"({"_modules": "None"})", ModuleType::None},
        {R"({})", ModuleType::None},
    };
    for (const Case& c : cases) {
        // A fresh asset for each case, so the empty document is tested against the default and not
        // against the value read before it.
        MainModules asset;
        engine::JsonFields::ReadDocument(c.json, "Config 'Kivo/MainModules'",
                                         [&](const engine::JsonFields& f) { asset.Read(f); });
        EXPECT_EQ(asset.Modules(), c.expected) << c.json;
    }
}

TEST_F(MainTest, SelectionCommandsWriteTheirConsoleLines) {
    modules->EnableAllModule();
    EXPECT_EQ(modules->Modules(), Kivo::kAllModules);
    modules->DisableAllModule();
    EXPECT_EQ(modules->Modules(), ModuleType::None);
    // These two lines carry no prefix or colour tag, unlike those written through Logg.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"All modules have been selected.", "All modules have been deselected."}));
}

TEST_F(MainTest, ComponentTypesAreCachedAfterTheFirstLookup) {
    int lookups = 0;
    modules->SetTypeLookup([&](std::string_view fullName) -> const engine::TypeInfo* {
        // Counts real lookups. Two requests for SoundManager cost one, and two requests for the
        // unknown name cost one each, which makes three.
        ++lookups;
        return StubLookup()(fullName);
    });
    const engine::TypeInfo* first = modules->GetComponentType("SoundManager");
    // The second request must return the pointer from the first without asking the lookup again.
    EXPECT_EQ(modules->GetComponentType("SoundManager"), first);
    EXPECT_EQ(lookups, 1);
    // Misses are not cached.
    EXPECT_EQ(modules->GetComponentType("Nothing"), nullptr);
    EXPECT_EQ(modules->GetComponentType("Nothing"), nullptr);
    EXPECT_EQ(lookups, 3);
}

} // namespace
