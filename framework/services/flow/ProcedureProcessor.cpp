/*
 * Keeps the nodes in a list searched by class, with the current node in a separate pointer.
 * Adding, removing and changing nodes first update this state, then call the node, then raise the
 * event, so callbacks may call back into the processor. Because the pointer shares ownership, a
 * node dropped from the list can stay current and still receive updates.
 */
#include "framework/services/flow/ProcedureProcessor.h"

#include <algorithm>

namespace Kivo {

ProcedureProcessor::Node ProcedureProcessor::Find(const ProcedureNodeType& nodeType) const {
    for (const auto& [type, node] : typeNodeDict)
        if (type == nodeType) return node;
    return nullptr;
}

void ProcedureProcessor::FindAllProcedureNode() {
    for (const ProcedureNodeRegistry::Entry& entry : ProcedureNodeRegistry::Entries()) AddNode(entry.create());
}

bool ProcedureProcessor::AddNode(Node node) {
    if (!node) return false;
    const ProcedureNodeType type = ProcedureNodeType::OfNode(*node);
    if (HasNode(type)) return false;
    // Held before OnInit, so the node can already be found from there and a second one of its
    // class is refused.
    typeNodeDict.emplace_back(type, node);
    node->OnInit(*this);
    onProcedureNodeAdd.Invoke(type);
    return true;
}

bool ProcedureProcessor::AddNodes(const std::vector<Node>& nodes) {
    bool all = true;
    // AddNode stands left of the && so that one refusal does not skip the rest: a null followed by
    // a new node returns false, yet the new node is added.
    for (const Node& node : nodes) all = AddNode(node) && all;
    return all;
}

bool ProcedureProcessor::RemoveNode(const ProcedureNodeType& nodeType) {
    auto found = std::find_if(typeNodeDict.begin(), typeNodeDict.end(),
                              [&nodeType](const auto& entry) { return entry.first == nodeType; });
    if (found == typeNodeDict.end()) return false;
    // This copy keeps the node alive through OnRemove after the list has let go of it.
    const Node node = found->second;
    typeNodeDict.erase(found);
    node->OnRemove(*this);
    onProcedureNodeRemove.Invoke(nodeType);
    return true;
}

ProcedureNode* ProcedureProcessor::PeekNode(const ProcedureNodeType& nodeType) const { return Find(nodeType).get(); }

void ProcedureProcessor::ChangeNode(const ProcedureNodeType& nodeType) {
    Node next = Find(nodeType);
    // An unknown class leaves the current node running, with no exit and no event.
    if (!next) return;
    ProcedureNodeType exited;
    if (currentNode) {
        const Node leaving = currentNode;
        leaving->OnExit(*this);
        // Read after the exit, which may itself have changed the node.
        if (currentNode) exited = ProcedureNodeType::OfNode(*currentNode);
    }
    currentNode = next;
    next->OnEnter(*this);
    // Read after OnEnter, which may change the node again. Going from A to B, where B's OnEnter
    // changes to C, raises (B, C) first and then (A, C).
    const ProcedureNodeType entered = currentNode ? ProcedureNodeType::OfNode(*currentNode) : ProcedureNodeType();
    onProcedureNodeChange.Invoke(exited, entered);
}

void ProcedureProcessor::OnUpdate() {
    if (const Node node = currentNode) node->OnUpdate(*this);
}

void ProcedureProcessor::OnFixedUpdate() {
    if (const Node node = currentNode) node->OnFixedUpdate(*this);
}

void ProcedureProcessor::OnLateUpdate() {
    if (const Node node = currentNode) node->OnLateUpdate(*this);
}

void ProcedureProcessor::ClearAllNode() {
    if (const Node node = currentNode) node->OnExit(*this);
    // The loop walks a copy because OnRemove may add or remove nodes, which would invalidate
    // iterators into the list itself.
    const auto nodes = typeNodeDict;
    for (const auto& [type, node] : nodes) node->OnRemove(*this);
    typeNodeDict.clear();
}

} // namespace Kivo
