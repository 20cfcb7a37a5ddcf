#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/services/flow/ProcedureNode.h"

namespace Kivo {

// Holds one node per node class and the current one. Changing the current
// node exits the old one and enters the new one; the update passes reach the
// current node only. Misses (a class with no node) are answered by false or
// by no action.
class ProcedureProcessor {
public:
    using Node = std::shared_ptr<ProcedureNode>;

    ProcedureNode* CurrentNode() const { return currentNode.get(); }
    int NodeCount() const { return static_cast<int>(typeNodeDict.size()); }

    // Adds one new node of every registered class, in registry order.
    void FindAllProcedureNode();
    // False when a node of the same run-time class is held; otherwise the
    // node is held, initialised and announced.
    bool AddNode(Node node);
    // True only when every node was added.
    bool AddNodes(const std::vector<Node>& nodes);
    // A removed current node stays current.
    bool RemoveNode(const ProcedureNodeType& nodeType);
    bool HasNode(const ProcedureNodeType& nodeType) const { return Find(nodeType) != nullptr; }
    // The node of that class, or none.
    ProcedureNode* PeekNode(const ProcedureNodeType& nodeType) const;
    // Exits the current node (when there is one) and enters the class's node;
    // changing to the current node's class exits and enters it again.
    void ChangeNode(const ProcedureNodeType& nodeType);

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();
    // Exits the current node, removes every node (no remove callbacks); the
    // current node stays set.
    void ClearAllNode();

    engine::Event<ProcedureNodeType, ProcedureNodeType> onProcedureNodeChange;  // (exited, entered)
    engine::Event<ProcedureNodeType> onProcedureNodeAdd;
    engine::Event<ProcedureNodeType> onProcedureNodeRemove;

private:
    Node Find(const ProcedureNodeType& nodeType) const;

    Node currentNode;
    // In the order the nodes were added.
    std::vector<std::pair<ProcedureNodeType, Node>> typeNodeDict;
};

} // namespace Kivo
