/*
 * Reads a module selection from JSON and resolves module names to engine types. The two jobs are
 * independent: GetComponentType does not look at the selection, so it also answers for modules
 * that are not selected.
 */
#include "framework/kernel/MainModules.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "framework/kernel/KivoTexts.h"

ENGINE_CONFIG_ASSET(Kivo::MainModules);

namespace Kivo {

void MainModules::Read(const engine::JsonFields& fields) {
    // -1 selects every module: all bits set, which no list of members spells.
    const nlohmann::json& document = fields.json();
    const auto selection = document.find("_modules");
    // The integer test comes first because get would throw on a list or a text. Any other number,
    // such as 5, goes to ReadEnum.
    if (selection != document.end() && selection->is_number_integer() && selection->get<std::int64_t>() == -1)
        _modules = kAllModules;
    else
        fields.ReadEnum("_modules", _modules);
    fields.Read("title", title);
}

const engine::TypeInfo* MainModules::GetComponentType(std::string_view moduleName) {
    if (auto it = componentTypeCache.find(moduleName); it != componentTypeCache.end()) return it->second;
    const std::string fullName = std::string(Texts::kModuleNamespacePrefix) + std::string(moduleName);
    const engine::TypeInfo* type = _lookup ? _lookup(fullName) : engine::TypeRegistry::FindByFullName(fullName);
    // A miss is not cached, so a type that becomes available later can still be found.
    if (type) componentTypeCache.emplace(std::string(moduleName), type);
    return type;
}

void MainModules::SetTypeLookup(TypeLookup lookup) {
    _lookup = std::move(lookup);
    // Cached answers came from the previous lookup and would hide the new one's.
    componentTypeCache.clear();
}

void MainModules::EnableAllModule() {
    _modules = kAllModules;
    engine::Console::Log(Texts::kAllModulesSelected);
}

void MainModules::DisableAllModule() {
    _modules = ModuleType::None;
    engine::Console::Log(Texts::kAllModulesDeselected);
}

} // namespace Kivo
