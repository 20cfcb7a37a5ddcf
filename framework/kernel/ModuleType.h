#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Kivo {

// One bit per framework module, in slot order. A member's name is at once
// the module's class name (looked up as "Kivo." + name), the name of the
// child object that carries it and the name a module selection uses. -1
// selects every module.
enum class ModuleType : std::int32_t {
    None = 0,
    LoopManager = 1 << 0,
    ServiceLocatorManager = 1 << 1,
    ObserverManager = 1 << 2,
    EventBusManager = 1 << 3,
    FSMManager = 1 << 4,
    PoolManager = 1 << 5,
    CommandManager = 1 << 6,
    DirectorManager = 1 << 7,
    ResourceManager = 1 << 8,
    StorageManager = 1 << 9,
    DataManager = 1 << 10,
    NetworkManager = 1 << 11,
    WebRequestManager = 1 << 12,
    GameConfigsManager = 1 << 13,
    UIManager = 1 << 14,
    SoundManager = 1 << 15,
    LocalizationManager = 1 << 16,
    EntityManager = 1 << 17,
    TimeManager = 1 << 18,
    NativeManager = 1 << 19,
    BlackboardManager = 1 << 20,
    ProcedureManager = 1 << 21,
    GameInit = 1 << 22,
};

inline constexpr ModuleType kAllModules = static_cast<ModuleType>(-1);
inline constexpr int kModuleCount = 23;

constexpr ModuleType operator|(ModuleType a, ModuleType b) {
    return static_cast<ModuleType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ModuleType operator&(ModuleType a, ModuleType b) {
    return static_cast<ModuleType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ModuleType operator~(ModuleType a) { return static_cast<ModuleType>(~static_cast<std::int32_t>(a)); }
constexpr ModuleType& operator|=(ModuleType& a, ModuleType b) { return a = a | b; }
constexpr ModuleType& operator&=(ModuleType& a, ModuleType b) { return a = a & b; }
constexpr bool HasModule(ModuleType set, ModuleType module) { return (set & module) != ModuleType::None; }

// The modules in table order: index i is bit i.
inline constexpr std::array<std::string_view, kModuleCount> kModuleNames = {
    "LoopManager",      "ServiceLocatorManager", "ObserverManager",     "EventBusManager", "FSMManager",
    "PoolManager",      "CommandManager",        "DirectorManager",     "ResourceManager", "StorageManager",
    "DataManager",      "NetworkManager",        "WebRequestManager",   "GameConfigsManager", "UIManager",
    "SoundManager",     "LocalizationManager",   "EntityManager",       "TimeManager",     "NativeManager",
    "BlackboardManager", "ProcedureManager",     "GameInit",
};

constexpr ModuleType ModuleAt(int index) { return static_cast<ModuleType>(std::int32_t(1) << index); }

// How the framework shuts down.
enum class ShutdownType : std::uint8_t {
    None = 0,
    Restart = 1,
    Quit = 2,
};

} // namespace Kivo
