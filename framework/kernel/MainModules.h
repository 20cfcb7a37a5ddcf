#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/ConfigAsset.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/ModuleType.h"

namespace Kivo {

// The hub's module selection (assets/Kivo/MainModules.json). `_modules` is a
// list of ModuleType member names, a "A, B" text or a number (-1: every
// module).
class MainModules : public engine::ConfigAsset {
    ENGINE_OBJECT(MainModules, engine::ConfigAsset, "Kivo", 0)

public:
    // How a module class is found from its full name. The default asks the
    // engine's type registry; a test can hand in its own.
    using TypeLookup = std::function<const engine::TypeInfo*(std::string_view fullName)>;

    MainModules() = default;

    void Read(const engine::JsonFields& fields) override;

    ModuleType Modules() const { return _modules; }
    void SetModules(ModuleType modules) { _modules = modules; }

    // The class named "Kivo." + moduleName, or null. Found classes are kept
    // and answered from the cache next time.
    const engine::TypeInfo* GetComponentType(std::string_view moduleName);
    void SetTypeLookup(TypeLookup lookup);

    // Selection commands; they write their line straight to the console.
    void EnableAllModule();
    void DisableAllModule();

    // Successful lookups only; run-time state, never stored.
    std::map<std::string, const engine::TypeInfo*, std::less<>> componentTypeCache;
    ModuleType _modules = ModuleType::None;
    std::string title = std::string(Texts::kMainModulesTitle);

private:
    TypeLookup _lookup;
};

} // namespace Kivo
