#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/GameFrameworkLinkedList.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/kernel/SingletonComponent.h"

namespace Kivo {

// The module classes, one per slot. A slot accessor names its class only as
// a default template argument, so a caller needs the module's own header and
// nothing else is pulled in here.
class LoopManager;
class ServiceLocatorManager;
class ObserverManager;
class EventBusManager;
class FSMManager;
class PoolManager;
class CommandManager;
class DirectorManager;
class ResourceManager;
class StorageManager;
class DataManager;
class NetworkManager;
class WebRequestManager;
class GameConfigsManager;
class UIManager;
class SoundManager;
class LocalizationManager;
class EntityManager;
class TimeManager;
class NativeManager;
class BlackboardManager;
class ProcedureManager;
class GameInit;

// The framework's hub. When it wakes it creates one child object per module
// selected in `mainModules`, in ModuleType order, keeps each module in its
// static slot, and then initialises every registered module once, in
// registration order. The rest of the program reaches the modules through
// the slots (Main::UI(), Main::Sound(), ...) or GetModule.
class Main : public SingletonComponent<Main> {
    ENGINE_OBJECT(Main, SingletonComponent<Main>, "Kivo", -1000)

public:
    using Registry = GameFrameworkLinkedList<engine::Ref<GameFrameworkComponent>>;

    Main() = default;

    // ---- slots: the module, or null while missing (never created, or destroyed) ----
    template <class X = ::Kivo::LoopManager> static X* Loop() { return SlotAs<X>(ModuleType::LoopManager); }
    template <class X = ::Kivo::ServiceLocatorManager> static X* Service() { return SlotAs<X>(ModuleType::ServiceLocatorManager); }
    template <class X = ::Kivo::ObserverManager> static X* Observer() { return SlotAs<X>(ModuleType::ObserverManager); }
    template <class X = ::Kivo::EventBusManager> static X* Event() { return SlotAs<X>(ModuleType::EventBusManager); }
    template <class X = ::Kivo::FSMManager> static X* Fsm() { return SlotAs<X>(ModuleType::FSMManager); }
    template <class X = ::Kivo::PoolManager> static X* Pool() { return SlotAs<X>(ModuleType::PoolManager); }
    template <class X = ::Kivo::CommandManager> static X* Command() { return SlotAs<X>(ModuleType::CommandManager); }
    template <class X = ::Kivo::DirectorManager> static X* Director() { return SlotAs<X>(ModuleType::DirectorManager); }
    template <class X = ::Kivo::ResourceManager> static X* Res() { return SlotAs<X>(ModuleType::ResourceManager); }
    template <class X = ::Kivo::StorageManager> static X* Storage() { return SlotAs<X>(ModuleType::StorageManager); }
    template <class X = ::Kivo::DataManager> static X* Data() { return SlotAs<X>(ModuleType::DataManager); }
    template <class X = ::Kivo::NetworkManager> static X* Network() { return SlotAs<X>(ModuleType::NetworkManager); }
    template <class X = ::Kivo::WebRequestManager> static X* WebRequest() { return SlotAs<X>(ModuleType::WebRequestManager); }
    template <class X = ::Kivo::GameConfigsManager> static X* Configs() { return SlotAs<X>(ModuleType::GameConfigsManager); }
    template <class X = ::Kivo::UIManager> static X* UI() { return SlotAs<X>(ModuleType::UIManager); }
    template <class X = ::Kivo::SoundManager> static X* Sound() { return SlotAs<X>(ModuleType::SoundManager); }
    template <class X = ::Kivo::LocalizationManager> static X* Localization() { return SlotAs<X>(ModuleType::LocalizationManager); }
    template <class X = ::Kivo::EntityManager> static X* Entity() { return SlotAs<X>(ModuleType::EntityManager); }
    template <class X = ::Kivo::TimeManager> static X* Time() { return SlotAs<X>(ModuleType::TimeManager); }
    template <class X = ::Kivo::NativeManager> static X* Native() { return SlotAs<X>(ModuleType::NativeManager); }
    template <class X = ::Kivo::BlackboardManager> static X* Blackboard() { return SlotAs<X>(ModuleType::BlackboardManager); }
    template <class X = ::Kivo::ProcedureManager> static X* Procedure() { return SlotAs<X>(ModuleType::ProcedureManager); }
    template <class X = ::Kivo::GameInit> static X* GameInit() { return SlotAs<X>(ModuleType::GameInit); }

    // The module in the slot of one ModuleType member (not None, not a combination).
    static GameFrameworkComponent* Slot(ModuleType type);

    // ---- fields, set by the scene builder ----
    engine::Ref<MainModules> mainModules;
    engine::Ref<ConfigInit> configInit;
    // True keeps the hub's object, and with it every module, across scene loads.
    bool isDestroyingOnLoad = false;

    // The registry of module components, in registration order.
    static Registry& SGameFrameworkComponents();

    // Creates the selected modules.
    void InitModules();
    // Called by every module when it wakes / is destroyed.
    static void Register(GameFrameworkComponent* component);
    static void UnRegister(GameFrameworkComponent* component);

    // The registered module whose class is exactly T.
    template <class T>
    static T* GetModule() {
        return static_cast<T*>(GetModule(T::StaticType()));
    }
    // The first registered module whose class is exactly `type`.
    static GameFrameworkComponent* GetModule(const engine::TypeInfo& type);
    // The first registered module whose class's full name ("Kivo.UIManager")
    // or short name ("UIManager") is `typeName`.
    static GameFrameworkComponent* GetModule(std::string_view typeName);

    // Logs the shutdown and empties the registry (slots and module objects
    // stay); then quits or reloads the active scene as asked.
    static void Shutdown(ShutdownType shutdownType);

protected:
    void Awake() override;

private:
    void InitDataComponents();
    // The table row whose module class the component is or derives from; -1 for none.
    int SlotIndexOf(const GameFrameworkComponent& component);

    template <class X>
    static X* SlotAs(ModuleType type) {
        return dynamic_cast<X*>(Slot(type));
    }
};

} // namespace Kivo
