#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/services/behaviourtree/Node.h"

namespace Kivo {

// A scene component that builds its behaviour tree once, when it starts,
// and evaluates the root every frame. A concrete tree implements SetupTree.
class Tree : public engine::Behaviour {
    ENGINE_OBJECT(Tree, engine::Behaviour, "Kivo", 0)

public:
    Tree() = default;
    // The tree is built when the copy starts: a copy starts without one.
    Tree(const Tree& other) : engine::Behaviour(other) {}

    Node* root() const { return _root.get(); }

protected:
    virtual std::shared_ptr<Node> SetupTree() = 0;

    void Start() override { _root = SetupTree(); }
    void Update() override {
        if (_root) _root->Evaluate();
    }

private:
    std::shared_ptr<Node> _root;
};

} // namespace Kivo
