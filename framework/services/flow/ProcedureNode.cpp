/*
 * Identifies node classes and keeps their factories. Register builds a list that is sorted and
 * free of duplicates, and Entries hands it to the processor, which calls the factories to make its
 * nodes.
 */
#include "framework/services/flow/ProcedureNode.h"

#include <algorithm>

#include "framework/services/flow/ProcedureProcessor.h"

namespace Kivo {

namespace {

std::vector<ProcedureNodeRegistry::Entry>& Registry() {
    // Built on the first call, so a static registrar in another file can use it however early it
    // runs.
    static std::vector<ProcedureNodeRegistry::Entry> entries;
    return entries;
}

} // namespace

ProcedureNodeType ProcedureNodeType::OfNode(const ProcedureNode& node) {
    ProcedureNodeType type;
    type._type = std::type_index(typeid(node));
    type._fullName = ClassNames::FullOf(node);
    type._isNode = true;
    return type;
}

void ProcedureNode::ChangeState(ProcedureProcessor& processor, const ProcedureNodeType& stateType) {
    processor.ChangeNode(stateType);
}

void ProcedureNodeRegistry::Register(ProcedureNodeType type, Factory create) {
    std::vector<Entry>& entries = Registry();
    if (std::any_of(entries.begin(), entries.end(), [&type](const Entry& e) { return e.type == type; })) return;
    // Keeps the list sorted on insertion: with A.X and C.Z held, B.Y goes in at index 1.
    const auto position = std::upper_bound(entries.begin(), entries.end(), type.FullName(),
                                           [](const std::string& name, const Entry& e) { return name < e.type.FullName(); });
    entries.insert(position, Entry{std::move(type), std::move(create)});
}

const std::vector<ProcedureNodeRegistry::Entry>& ProcedureNodeRegistry::Entries() { return Registry(); }

} // namespace Kivo
