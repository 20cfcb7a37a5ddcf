/*
 * Implements the shared data lookup and the two composite nodes of the behaviour tree. Data calls
 * climb the `parent` links that Attach sets, while Evaluate calls descend through `children`. The
 * composites keep no position between calls, so each evaluation starts again at the first child.
 */
#include "framework/services/behaviourtree/Node.h"

namespace Kivo {

Node::Node(std::vector<std::shared_ptr<Node>> nodes) {
    for (std::shared_ptr<Node>& node : nodes) Attach(std::move(node));
}

void Node::Attach(std::shared_ptr<Node> node) {
    if (!node) return;
    // Must come before the push, since the move leaves `node` null.
    node->parent = this;
    children.push_back(std::move(node));
}

std::any Node::GetData(const std::string& key) const {
    if (auto own = _dataContext.find(key); own != _dataContext.end()) return own->second;
    for (const Node* node = parent; node; node = node->parent)
        if (auto found = node->_dataContext.find(key); found != node->_dataContext.end() && found->second.has_value())
            return found->second;
    return {};
}

// Erases one entry at most, so a value for the same key on a farther ancestor becomes visible to
// GetData afterwards.
bool Node::ClearData(const std::string& key) {
    for (Node* node = this; node; node = node->parent)
        if (node->_dataContext.erase(key) > 0) return true;
    return false;
}

NodeState Selector::Evaluate() {
    for (const std::shared_ptr<Node>& child : children) {
        const NodeState answer = child->Evaluate();
        if (answer == NodeState::RUNNING || answer == NodeState::SUCCESS) {
            state = answer;
            return state;
        }
    }
    state = NodeState::FAILURE;
    return state;
}

NodeState Sequence::Evaluate() {
    bool anyChildIsRunning = false;
    for (const std::shared_ptr<Node>& child : children) {
        switch (child->Evaluate()) {
        case NodeState::SUCCESS: continue;
        // RUNNING then SUCCESS ends as RUNNING, but RUNNING then FAILURE ends as FAILURE.
        case NodeState::RUNNING: anyChildIsRunning = true; continue;
        case NodeState::FAILURE: state = NodeState::FAILURE; return state;
        default: state = NodeState::SUCCESS; return state;
        }
    }
    state = anyChildIsRunning ? NodeState::RUNNING : NodeState::SUCCESS;
    return state;
}

} // namespace Kivo
