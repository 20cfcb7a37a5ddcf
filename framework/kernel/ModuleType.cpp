/*
 * Registers the module flags and the shutdown kinds with the engine's enum registry, pairing each
 * member with its text name.
 */
#include "framework/kernel/ModuleType.h"

#include "engine/core/EnumRegistry.h"

// A flags enum, because a selection combines members: LoopManager with ObserverManager is 1 | 4 =
// 5. The named bits 0 to 22 add up to 8388607, which is not kAllModules: that is -1, with all 32
// bits set. A new module needs its enumerator, a line here, a name in kModuleNames at the index of
// its bit, and a higher kModuleCount; a count raised without the name leaves an empty string at
// the end of that array.
ENGINE_FLAGS_ENUM(Kivo::ModuleType, "ModuleType", "Kivo",
                  {{"None", Kivo::ModuleType::None},
                   {"LoopManager", Kivo::ModuleType::LoopManager},
                   {"ServiceLocatorManager", Kivo::ModuleType::ServiceLocatorManager},
                   {"ObserverManager", Kivo::ModuleType::ObserverManager},
                   {"EventBusManager", Kivo::ModuleType::EventBusManager},
                   {"FSMManager", Kivo::ModuleType::FSMManager},
                   {"PoolManager", Kivo::ModuleType::PoolManager},
                   {"CommandManager", Kivo::ModuleType::CommandManager},
                   {"DirectorManager", Kivo::ModuleType::DirectorManager},
                   {"ResourceManager", Kivo::ModuleType::ResourceManager},
                   {"StorageManager", Kivo::ModuleType::StorageManager},
                   {"DataManager", Kivo::ModuleType::DataManager},
                   {"NetworkManager", Kivo::ModuleType::NetworkManager},
                   {"WebRequestManager", Kivo::ModuleType::WebRequestManager},
                   {"GameConfigsManager", Kivo::ModuleType::GameConfigsManager},
                   {"UIManager", Kivo::ModuleType::UIManager},
                   {"SoundManager", Kivo::ModuleType::SoundManager},
                   {"LocalizationManager", Kivo::ModuleType::LocalizationManager},
                   {"EntityManager", Kivo::ModuleType::EntityManager},
                   {"TimeManager", Kivo::ModuleType::TimeManager},
                   {"NativeManager", Kivo::ModuleType::NativeManager},
                   {"BlackboardManager", Kivo::ModuleType::BlackboardManager},
                   {"ProcedureManager", Kivo::ModuleType::ProcedureManager},
                   {"GameInit", Kivo::ModuleType::GameInit}});

// A plain enum: the values are alternatives, not bits to be combined.
ENGINE_ENUM(Kivo::ShutdownType, "ShutdownType", "Kivo",
            {{"None", Kivo::ShutdownType::None},
             {"Restart", Kivo::ShutdownType::Restart},
             {"Quit", Kivo::ShutdownType::Quit}});
