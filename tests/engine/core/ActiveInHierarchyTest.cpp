#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/testing/World.h"

namespace {

using engine::GameObject;

// The answer by its definition, walking the parent chain every time.
bool ActiveByWalk(const GameObject* go) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return go->scene().isLoaded();
}

// A chain a0 > a1 > ... > a9 with a branch b0 > b1 > b2 under a3, and a
// second root r.
struct DeepTree {
    std::map<std::string, GameObject*> objects;

    DeepTree() {
        GameObject* parent = nullptr;
        for (int i = 0; i < 10; ++i) parent = Add("a" + std::to_string(i), parent);
        parent = objects["a3"];
        for (int i = 0; i < 3; ++i) parent = Add("b" + std::to_string(i), parent);
        Add("r", nullptr);
    }
    GameObject* Add(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        objects[name] = go;
        return go;
    }
    GameObject* operator[](const std::string& name) { return objects.at(name); }
};

struct Move {
    const char* object;
    enum Kind { Activate, Deactivate, ParentTo } kind;
    const char* parent = nullptr;  // ParentTo: the new parent, null for a root
};

// Moves that take subtrees in and out of activity at every depth.
const std::vector<Move>& DeepTreeMoves() {
    static const std::vector<Move> moves = {
        {"a2", Move::Deactivate},                   // everything below a2 goes
        {"a5", Move::Deactivate},                   // inside an inactive subtree
        {"a2", Move::Activate},                     // a3, a4 and the b branch come back, a5 stays off
        {"b0", Move::ParentTo, "a7"},               // an active branch under an inactive ancestor
        {"a5", Move::ParentTo, nullptr},            // an inactive object made a root
        {"a5", Move::Activate},                     // its subtree, b branch included, comes back
        {"a3", Move::ParentTo, "a9"},               // a deep move under the far end of the chain
        {"a0", Move::Deactivate},                   // a0..a2 go; a3 now hangs under a5's chain
        {"a5", Move::ParentTo, "a1"},               // an active subtree under an inactive ancestor
        {"b1", Move::Deactivate},
        {"b0", Move::ParentTo, "r"},                // out from under the inactive chain
        {"a0", Move::Activate},
        {"r", Move::ParentTo, "b2"},                // would be a cycle: refused, nothing changes
        {"b1", Move::Activate},
        {"a9", Move::ParentTo, nullptr},
        {"r", Move::Deactivate},
        {"a9", Move::ParentTo, "b1"},               // under an inactive root, two levels down
        {"a6", Move::Deactivate},                   // a leaf-side object with a subtree of its own
        {"a0", Move::Deactivate},                   // a whole chain with an inactive object inside
        {"a0", Move::Activate},                     // back, a6 and its subtree still off
    };
    return moves;
}

void Apply(DeepTree& tree, const Move& move) {
    GameObject* go = tree[move.object];
    switch (move.kind) {
        case Move::Activate: go->SetActive(true); break;
        case Move::Deactivate: go->SetActive(false); break;
        case Move::ParentTo:
            go->transform()->SetParent(move.parent ? tree[move.parent]->transform() : nullptr);
            break;
    }
}

TEST(ActiveInHierarchy, StaysRightThroughActivationAndReparentingOnADeepTree) {
    engine::testing::World world;
    DeepTree tree;
    const std::vector<Move>& moves = DeepTreeMoves();
    for (size_t step = 0; step < moves.size(); ++step) {
        Apply(tree, moves[step]);
        for (const auto& [name, object] : tree.objects)
            EXPECT_EQ(object->activeInHierarchy(), ActiveByWalk(object))
                << name << " after move " << step << " (" << moves[step].object << ")";
    }
}

// Looks at the whole tree from inside its own OnEnable and OnDisable: the
// answers must already be those of the finished move.
class TreeWatcher : public engine::Behaviour {
    ENGINE_OBJECT(TreeWatcher, engine::Behaviour, "Tests", 0)

public:
    DeepTree* tree = nullptr;
    std::vector<std::string>* wrong = nullptr;
    int calls = 0;

protected:
    void OnEnable() override { Look("OnEnable"); }
    void OnDisable() override { Look("OnDisable"); }

private:
    void Look(const char* callback) {
        ++calls;
        if (!tree) return;
        for (const auto& [name, object] : tree->objects)
            if (object->activeInHierarchy() != ActiveByWalk(object))
                wrong->push_back(name + " seen from " + gameObject()->name() + "'s " + callback);
    }
};

TEST(ActiveInHierarchy, CallbacksOfAMoveSeeTheWholeTreeSettled) {
    engine::testing::World world;
    DeepTree tree;
    std::vector<std::string> wrong;
    std::vector<TreeWatcher*> watchers;
    for (const char* name : {"a0", "a4", "a9", "b0", "b2", "r"}) {
        auto* watcher = tree[name]->AddComponent<TreeWatcher>();
        watcher->tree = &tree;
        watcher->wrong = &wrong;
        watchers.push_back(watcher);
    }
    for (size_t step = 0; step < DeepTreeMoves().size(); ++step) {
        Apply(tree, DeepTreeMoves()[step]);
        EXPECT_TRUE(wrong.empty()) << "move " << step << ": " << wrong.front();
        wrong.clear();
    }
    // Every watcher was enabled when added and switched by the moves at least once.
    for (TreeWatcher* watcher : watchers) {
        EXPECT_GE(watcher->calls, 2) << watcher->gameObject()->name();
        watcher->tree = nullptr;  // the world's teardown outlives the tree
    }
}

// A prototype with an inactive child, itself kept in a dormant scene.
GameObject* BuildLamp() {
    GameObject* root = GameObject::Create("Lamp");
    GameObject* bulb = GameObject::Create("Bulb", root->transform());
    GameObject::Create("Glow", bulb->transform())->SetActive(false);
    return root;
}
ENGINE_PREFAB("Tests/ActiveInHierarchy/Lamp", BuildLamp);

TEST(ActiveInHierarchy, CopiesOfADormantPrototypeAndMovesBetweenScenes) {
    engine::testing::World world;
    GameObject* prototype = engine::Resources::Load<GameObject>("Tests/ActiveInHierarchy/Lamp");
    ASSERT_NE(prototype, nullptr);
    EXPECT_FALSE(prototype->activeInHierarchy());  // a dormant scene wakes nothing

    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* hidden = engine::Instantiate(prototype, holder->transform());
    GameObject* shown = engine::Instantiate(prototype);
    const auto glowOf = [](GameObject* lamp) { return lamp->transform()->Find("Bulb/Glow")->gameObject(); };
    const auto bulbOf = [](GameObject* lamp) { return lamp->transform()->Find("Bulb")->gameObject(); };
    EXPECT_FALSE(bulbOf(hidden)->activeInHierarchy());
    EXPECT_TRUE(bulbOf(shown)->activeInHierarchy());
    EXPECT_FALSE(glowOf(shown)->activeInHierarchy());  // inactive itself in the prototype

    holder->SetActive(true);
    EXPECT_TRUE(bulbOf(hidden)->activeInHierarchy());
    EXPECT_FALSE(glowOf(hidden)->activeInHierarchy());

    // To the persistent scene and back under an object of the active one.
    GameObject::DontDestroyOnLoad(shown);
    EXPECT_TRUE(bulbOf(shown)->activeInHierarchy());
    glowOf(shown)->SetActive(true);
    EXPECT_TRUE(glowOf(shown)->activeInHierarchy());
    shown->transform()->SetParent(holder->transform());
    holder->SetActive(false);
    EXPECT_FALSE(glowOf(shown)->activeInHierarchy());
    for (GameObject* lamp : {hidden, shown})
        for (GameObject* part : {lamp, bulbOf(lamp), glowOf(lamp)})
            EXPECT_EQ(part->activeInHierarchy(), ActiveByWalk(part)) << part->name();
}

} // namespace
