#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kivo {

enum class NodeState : std::int32_t { RUNNING = 0, SUCCESS = 1, FAILURE = 2 };

// A behaviour-tree node. A node owns its children; each child knows its
// parent. Data set on a node is seen by its whole subtree: a read looks at
// the node's own data, then up the ancestors.
class Node {
public:
    Node() = default;
    explicit Node(std::vector<std::shared_ptr<Node>> children);
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The base answers FAILURE and leaves `state` alone.
    virtual NodeState Evaluate() { return NodeState::FAILURE; }

    void Attach(std::shared_ptr<Node> node);

    void SetData(const std::string& key, std::any value) { _dataContext[key] = std::move(value); }
    // The node's own entry when it has the key (even an empty one); else the
    // value of the nearest ancestor holding a non-empty one; else empty.
    std::any GetData(const std::string& key) const;
    // Removes the key from this node, or else from the nearest ancestor
    // holding it; false when none up to the root does.
    bool ClearData(const std::string& key);

    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> children;
    NodeState state = NodeState::RUNNING;

private:
    std::map<std::string, std::any> _dataContext;
};

// Runs its children in order until one answers RUNNING or SUCCESS, and
// answers that; FAILURE when all failed (or there is none).
class Selector : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

// Runs its children in order: a FAILURE ends it with FAILURE; a RUNNING is
// remembered while the later children still run. SUCCESS, or RUNNING when
// a child was running, after the last one (SUCCESS with no children).
class Sequence : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

} // namespace Kivo
