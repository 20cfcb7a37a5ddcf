/*
 * Stores one description per class and answers lookups by type, by name and by ancestry. Entries
 * are created by Register and filled in by the caller through the returned reference; the
 * registrar objects later add named methods, routines and marks. Queries by name or base class
 * scan the whole list, while lookup by type uses a hash map.
 */
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so static initialisers in other source files can register classes whatever
// order they run in.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

// Comparing addresses is enough because Register keeps a single entry per type.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Searches from the class towards its bases, so a derived class's entry hides a base entry of the
// same name. Returns null if no class in the chain has it.
const std::function<void(Object&)>* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(name);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const std::function<Routine(Object&, const std::any&)>* TypeInfo::FindRoutine(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->routines.find(name);
        if (it != t->routines.end()) return &it->second;
    }
    return nullptr;
}

// Registering a type again returns the existing entry and ignores the new names.
TypeInfo& TypeRegistry::Register(std::type_index type, std::string_view shortName, std::string_view ns) {
    Registry& registry = GetRegistry();
    auto it = registry.byType.find(type);
    if (it != registry.byType.end()) return *it->second;
    TypeInfo& info = registry.types.emplace_back();
    info.type = type;
    info.shortName = std::string(shortName);
    info.fullName = ns.empty() ? info.shortName : std::string(ns) + "." + info.shortName;
    registry.byType.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& registry = GetRegistry();
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) {
    for (const TypeInfo& t : GetRegistry().types)
        if (t.fullName == fullName) return &t;
    return nullptr;
}

// Full names are tried across all types first, so an exact match wins over an earlier type that
// merely shares the short name. Among equal short names, the first registered wins.
const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    if (const TypeInfo* t = FindByFullName(name)) return t;
    for (const TypeInfo& t : GetRegistry().types)
        if (t.shortName == name) return &t;
    return nullptr;
}

// The order is that of registration, so a derived class can precede its base.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const TypeInfo& t : GetRegistry().types) all.push_back(&t);
    return all;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base, bool concreteOnly) {
    std::vector<const TypeInfo*> found;
    for (const TypeInfo& t : GetRegistry().types)
        if (t.IsSubclassOf(base) && (!concreteOnly || !t.isAbstract)) found.push_back(&t);
    return found;
}

MethodRegistrar::MethodRegistrar(const TypeInfo& type, std::string name, std::function<void(Object&)> method) {
    // The entries are created non-const in the registry, so the cast is valid. A repeated name
    // replaces the earlier method.
    const_cast<TypeInfo&>(type).methods[std::move(name)] = std::move(method);
}

RoutineRegistrar::RoutineRegistrar(const TypeInfo& type, std::string name,
                                   std::function<Routine(Object&, const std::any&)> routine) {
    const_cast<TypeInfo&>(type).routines[std::move(name)] = std::move(routine);
}

MarkRegistrar::MarkRegistrar(const TypeInfo& type, std::string mark) {
    const_cast<TypeInfo&>(type).marks.insert(std::move(mark));
}

} // namespace engine
