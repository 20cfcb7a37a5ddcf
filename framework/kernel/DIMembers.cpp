/*
 * Stores dependency tables by class and gathers a class's members by walking up its base chain.
 */
#include "framework/kernel/DIMembers.h"

#include <map>
#include <utility>

namespace Kivo {

namespace {
// Filled while the program starts and never changed afterwards, like the type registry.
std::map<const engine::TypeInfo*, std::vector<DIMember>>& Tables() {
    // Built on first use, because Declare runs from static initialisers whose order across source
    // files is unspecified.
    static std::map<const engine::TypeInfo*, std::vector<DIMember>> tables;
    return tables;
}
} // namespace

void DIMembers::Add(const engine::TypeInfo& type, std::vector<DIMember> members) {
    // A second Add for the same class appends to its list, which can move entries that Of has
    // already pointed to.
    auto& list = Tables()[&type];
    for (auto& m : members) list.push_back(std::move(m));
}

std::vector<const DIMember*> DIMembers::Of(const engine::TypeInfo& type) {
    std::vector<const DIMember*> members;
    for (const engine::TypeInfo* t = &type; t; t = t->base) {
        auto it = Tables().find(t);
        if (it == Tables().end()) continue;
        for (const auto& m : it->second) members.push_back(&m);
        // A type that is its own base would otherwise loop forever.
        if (t->base == t) break;
    }
    return members;
}

} // namespace Kivo
