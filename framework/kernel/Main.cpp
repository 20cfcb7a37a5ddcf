/*
 * Builds the modules and keeps them in two static stores: an array of slots indexed by module bit,
 * and a linked registry in registration order. On waking, the hub creates the selected components,
 * consults the registry to decide what each slot names, and only then runs the initialisation pass
 * over the registry. Both stores hold handles, so lookups have to allow for a module that was
 * destroyed in the meantime. They are changed separately: unregistering or shutting down touches
 * the registry and leaves the slots alone.
 */
#include "framework/kernel/Main.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/scenes/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

namespace {

// A function-local static is built on first use, so it is ready even if other static initialisers
// reach it early.
std::array<engine::Ref<GameFrameworkComponent>, kModuleCount>& Slots() {
    static std::array<engine::Ref<GameFrameworkComponent>, kModuleCount> slots;
    return slots;
}

// Accepts exactly one bit: a value of 4 gives index 2, while 0 or 6 equals no single bit and gives
// -1. The shift is defined only below 32, so kModuleCount must not exceed 32.
int IndexOf(ModuleType type) {
    const auto bits = static_cast<std::uint32_t>(type);
    for (int i = 0; i < kModuleCount; ++i)
        if (bits == (std::uint32_t(1) << i)) return i;
    return -1;
}

// Statics outlive the scene objects, so the reset callback blanks the slots as well as the
// registry, unlike Shutdown.
const engine::RuntimeResetRegistrar kReset{[] {
    Slots().fill(nullptr);
    Main::SGameFrameworkComponents().Clear();
    Main::SGameFrameworkComponents().ClearCachedNodes();
}};

// The live registered entry of exactly this class, if any.
GameFrameworkComponent* RegisteredOfClass(const engine::TypeInfo& type) {
    // Compares type records by address, so an entry of a derived class does not match its base.
    // Dead handles are passed over.
    for (auto* node = Main::SGameFrameworkComponents().First(); node; node = node->Next())
        if (GameFrameworkComponent* entry = node->Value().Get())
            if (&entry->GetType() == &type) return entry;
    return nullptr;
}

} // namespace

Main::Registry& Main::SGameFrameworkComponents() {
    static Registry registry;
    return registry;
}

GameFrameworkComponent* Main::Slot(ModuleType type) {
    const int index = IndexOf(type);
    return index < 0 ? nullptr : Slots()[static_cast<size_t>(index)].Get();
}

// Creation comes before initialisation so that an OnInit can already reach modules later in the
// order through their slots.
void Main::Awake() {
    if (isDestroyingOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
    InitModules();
    InitDataComponents();
}

// Rows are tried in ascending order and the first match wins, so a subclass of a row's module
// class lands in that row's slot. Rows whose name resolves to no class are skipped.
int Main::SlotIndexOf(const GameFrameworkComponent& component) {
    MainModules* modules = mainModules.Get();
    if (!modules) return -1;
    for (int i = 0; i < kModuleCount; ++i) {
        const engine::TypeInfo* rowType = modules->GetComponentType(kModuleNames[static_cast<size_t>(i)]);
        if (rowType && component.GetType().IsSubclassOf(*rowType)) return i;
    }
    return -1;
}

void Main::InitModules() {
    MainModules* modules = mainModules.Get();
    if (!modules) {
        // Without a selection there is nothing to build; modules registered
        // elsewhere are still initialised.
        Logg::LogError(Texts::kMainModulesMissing);
        return;
    }
    const ModuleType selection = modules->Modules();
    for (int i = 0; i < kModuleCount; ++i) {
        if (!HasModule(selection, ModuleAt(i))) continue;
        const std::string name(kModuleNames[static_cast<size_t>(i)]);
        engine::GameObject* child = engine::GameObject::Create(name, transform());
        const engine::TypeInfo* type = modules->GetComponentType(name);
        if (!type) {
            Logg::LogError(std::string(Texts::kModulePrefix) + name + std::string(Texts::kModuleNotFound));
            continue;
        }
        auto* module = dynamic_cast<GameFrameworkComponent*>(child->AddComponent(*type));
        // The slot follows from the component's actual class, not from the loop index; a component
        // that is not a framework module gives -1 as well.
        const int slot = module ? SlotIndexOf(*module) : -1;
        if (slot < 0) {
            Logg::LogError(engine::Format(Texts::kModuleNotFoundFormat, module ? module->ToString() : std::string()));
            continue;
        }
        // A duplicate the registry refused keeps running on its own, but the
        // slot goes on naming the module that was registered (and initialised).
        const bool registered = SGameFrameworkComponents().Contains(engine::Ref<GameFrameworkComponent>(module));
        // Relies on the module having registered itself while being added. If it is not registered
        // and no live entry has its class, the slot keeps what it held.
        if (registered) {
            Slots()[static_cast<size_t>(slot)] = module;
        } else if (GameFrameworkComponent* live = RegisteredOfClass(module->GetType())) {
            Slots()[static_cast<size_t>(slot)] = live;
        }
    }
}

void Main::InitDataComponents() {
    // A fixed walk: modules registered meanwhile wait for a later hub,
    // modules removed meanwhile are skipped.
    std::vector<engine::Ref<GameFrameworkComponent>> order;
    order.reserve(static_cast<size_t>(SGameFrameworkComponents().Count()));
    for (auto* node = SGameFrameworkComponents().First(); node; node = node->Next()) order.push_back(node->Value());
    for (const auto& ref : order) {
        GameFrameworkComponent* module = ref.Get();
        // The null test must come first, as the next one dereferences the module. The flag keeps
        // modules initialised by an earlier hub from running OnInit again.
        if (!module || *module->_initialized || !SGameFrameworkComponents().Contains(ref)) continue;
        *module->_initialized = true;
        // The flag is already set here, so a module that throws is not retried and a nested pass
        // cannot enter it twice. Exceptions not derived from std::exception still leave the loop.
        try {
            module->OnInit();
        } catch (const std::exception& ex) {
            // One failing module does not stop the others.
            Logg::LogException(ex);
        }
    }
    Logg::Log(Texts::kInitDone);
}

void Main::Register(GameFrameworkComponent* component) {
    if (!component) {
        Logg::Log(Texts::kComponentInvalid);
        return;
    }
    Registry& registry = SGameFrameworkComponents();
    // Entries whose object died without leaving (torn down around it) go first.
    for (auto* node = registry.First(); node;) {
        // Read before the removal, because a removed node can no longer be used to continue the
        // walk.
        auto* next = node->Next();
        if (!node->Value()) registry.Remove(node);
        node = next;
    }
    // Only the exact class counts as a duplicate: a class derived from a registered one is still
    // accepted beside it.
    if (RegisteredOfClass(component->GetType())) {
        Logg::Log(std::string(Texts::kComponentTypePrefix) + component->GetType().fullName +
                  std::string(Texts::kComponentTypeExists));
        return;
    }
    registry.AddLast(engine::Ref<GameFrameworkComponent>(component));
}

void Main::UnRegister(GameFrameworkComponent* component) {
    if (!component) {
        Logg::Log(Texts::kComponentInvalid);
        return;
    }
    // Only this very instance leaves: a refused duplicate that dies must not
    // take the live module's entry with it.
    SGameFrameworkComponents().Remove(engine::Ref<GameFrameworkComponent>(component));
}

GameFrameworkComponent* Main::GetModule(const engine::TypeInfo& type) { return RegisteredOfClass(type); }

GameFrameworkComponent* Main::GetModule(std::string_view typeName) {
    // If two classes share a short name, the one registered earlier is returned; the full name
    // tells them apart.
    for (auto* node = SGameFrameworkComponents().First(); node; node = node->Next())
        if (GameFrameworkComponent* entry = node->Value().Get())
            if (entry->GetType().fullName == typeName || entry->GetType().shortName == typeName) return entry;
    return nullptr;
}

void Main::Shutdown(ShutdownType shutdownType) {
    Logg::Log(engine::Format(Texts::kShutdownFormat, engine::Enum<ShutdownType>::ToString(shutdownType)));
    // From here GetModule finds nothing until modules register again, while Slot still returns
    // those that are alive.
    SGameFrameworkComponents().Clear();
    switch (shutdownType) {
        case ShutdownType::Quit:
            engine::Application::Quit();
            break;
        case ShutdownType::Restart:
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
            break;
        case ShutdownType::None:
            break;
    }
}

} // namespace Kivo
