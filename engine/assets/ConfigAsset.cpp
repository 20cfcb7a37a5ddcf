/*
 * Keeps a process-wide list that pairs configuration classes with the factories that make them,
 * filled by registrars at start-up and searched by exact type.
 */
#include "engine/assets/ConfigAsset.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// A function-local list exists from its first use, so registrars running during static
// initialisation in other source files can add to it in whatever order they start.
std::vector<std::pair<const TypeInfo*, ConfigAsset::Factory>>& Types() {
    static std::vector<std::pair<const TypeInfo*, ConfigAsset::Factory>> types;
    return types;
}
} // namespace

void ConfigAsset::RegisterType(const TypeInfo& type, Factory factory) {
    auto& types = Types();
    for (auto& entry : types)
        if (entry.first == &type) {
            entry.second = factory;
            return;
        }
    types.emplace_back(&type, factory);
}

ConfigAsset::Factory ConfigAsset::FactoryOf(const TypeInfo& type) {
    for (const auto& entry : Types())
        if (entry.first == &type) return entry.second;
    return nullptr;
}

std::vector<const TypeInfo*> ConfigAsset::RegisteredTypes() {
    std::vector<const TypeInfo*> all;
    for (const auto& entry : Types()) all.push_back(entry.first);
    return all;
}

} // namespace engine
