/*
 * Exercises behaviour tree nodes alone and inside a component driven by frames. Leaves with a
 * fixed answer count their evaluations, which shows how far a selector or sequence got before it
 * answered. Building a composite sets the parent link of its children, and the data lookups climb
 * those links from a leaf to the root. The component test steps a world and compares the
 * evaluation count with the number of frames.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "framework/services/behaviourtree/Tree.h"

using Kivo::Node;
using Kivo::NodeState;

namespace bttest {

// A leaf that answers a fixed state and counts its evaluations.
class Fixed : public Node {
public:
    explicit Fixed(NodeState answer) : _answer(answer) {}
    NodeState Evaluate() override {
        ++evaluations;
        return _answer;
    }
    // Public so that a test can tell a leaf that was skipped from one that ran.
    int evaluations = 0;

private:
    NodeState _answer;
};

class CountingTree : public Kivo::Tree {
    ENGINE_OBJECT(CountingTree, Kivo::Tree, "Tests", 0)

public:
    // Created with the component, so its counter can be read even when SetupTree doesn't hand the
    // leaf out.
    std::shared_ptr<Fixed> leaf = std::make_shared<Fixed>(NodeState::SUCCESS);
    // Has to be changed before the first world step, because the tree is built then and not again.
    bool build = true;

protected:
    std::shared_ptr<Node> SetupTree() override { return build ? leaf : nullptr; }
};

namespace {

constexpr NodeState R = NodeState::RUNNING;
constexpr NodeState S = NodeState::SUCCESS;
constexpr NodeState F = NodeState::FAILURE;

struct CompositeCase {
    // True runs the answers through a Selector, false through a Sequence.
    bool selector;
    std::vector<NodeState> answers;
    NodeState expected;
    int evaluated;  // children evaluated before the answer
};

TEST(BehaviourTreeTest, CompositesAnswerAndStopAsTheyShould) {
    // RUNNING is where the two differ. The selector given F, R, S stops at R after two children,
    // while the sequence given R, S goes on to the second child and still answers R. FAILURE ends
    // a sequence early: S, F, S evaluates two. With no children a selector fails and a sequence
    // succeeds, both with zero evaluations.
    const std::vector<CompositeCase> cases = {
        {true, {F, R, S}, R, 2}, {true, {F, F}, F, 2}, {true, {}, F, 0},    {false, {R, S}, R, 2},
        {false, {S, F, S}, F, 2}, {false, {}, S, 0},    {false, {S, S}, S, 2},
    };
    for (const CompositeCase& c : cases) {
        std::vector<std::shared_ptr<Node>> children;
        // Holds the same objects as children, but under their concrete type, so the evaluation
        // counters stay reachable.
        std::vector<std::shared_ptr<Fixed>> leaves;
        for (NodeState answer : c.answers) {
            leaves.push_back(std::make_shared<Fixed>(answer));
            children.push_back(leaves.back());
        }
        std::unique_ptr<Node> composite;
        if (c.selector)
            composite = std::make_unique<Kivo::Selector>(children);
        else
            composite = std::make_unique<Kivo::Sequence>(children);
        EXPECT_EQ(composite->Evaluate(), c.expected) << (c.selector ? "selector " : "sequence ") << c.answers.size();
        // The answer is also kept in the node's state field, which must agree with the returned
        // value.
        EXPECT_EQ(composite->state, c.expected);
        int evaluated = 0;
        for (const auto& leaf : leaves) evaluated += leaf->evaluations;
        EXPECT_EQ(evaluated, c.evaluated) << (c.selector ? "selector " : "sequence ") << c.answers.size();
        for (const auto& leaf : leaves) EXPECT_EQ(leaf->parent, composite.get());
    }
}

TEST(BehaviourTreeTest, DataIsReadUpTheAncestorsAndClearedAtTheNearestHolder) {
    auto leaf = std::make_shared<Node>();
    // The chain is leaf, middle, root. Each constructor links its children to itself, so no
    // separate attach step is needed before the lookups.
    auto middle = std::make_shared<Kivo::Sequence>(std::vector<std::shared_ptr<Node>>{leaf});
    Kivo::Selector root({middle});
    root.SetData("target", std::string("mouse"));
    EXPECT_EQ(std::any_cast<std::string>(leaf->GetData("target")), "mouse");
    EXPECT_FALSE(leaf->GetData("other").has_value());

    leaf->SetData("target", std::string("ball"));
    EXPECT_EQ(std::any_cast<std::string>(leaf->GetData("target")), "ball") << "the leaf's own value hides it";
    // Stores a key whose value is an empty std::any. If the lookup tested the value instead of the
    // key's presence, it would climb on and return the root's 3.
    leaf->SetData("empty", std::any());
    root.SetData("empty", 3);
    EXPECT_FALSE(leaf->GetData("empty").has_value()) << "an own entry counts even when empty";

    // Each call removes one entry, the nearest one going up. The first takes "ball" from the leaf,
    // the second takes "mouse" from the root, and the third finds no holder and returns false.
    EXPECT_TRUE(leaf->ClearData("target"));
    EXPECT_EQ(std::any_cast<std::string>(leaf->GetData("target")), "mouse");
    EXPECT_TRUE(leaf->ClearData("target")) << "then the grandparent's";
    EXPECT_FALSE(leaf->ClearData("target"));
    EXPECT_FALSE(root.GetData("target").has_value());
}

TEST(BehaviourTreeTest, TheTreeBuildsOnceAndEvaluatesEveryFrame) {
    engine::testing::World world;
    auto* tree = engine::GameObject::Create("tree")->AddComponent<CountingTree>();
    auto* empty = engine::GameObject::Create("empty")->AddComponent<CountingTree>();
    // Set after AddComponent and still effective, because SetupTree runs later, during the steps.
    empty->build = false;
    world.Step(3);
    // Three steps give three evaluations, so the frame that builds the tree also evaluates it.
    EXPECT_EQ(tree->leaf->evaluations, 3);
    EXPECT_EQ(tree->root(), tree->leaf.get());
    EXPECT_EQ(empty->root(), nullptr);
    EXPECT_EQ(empty->leaf->evaluations, 0);
}

} // namespace
} // namespace bttest
