#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// The engine's side of the component lifecycle: waking (Awake, OnEnable),
// the start pass, the per-frame dispatch lists and deactivation. Internal to
// the engine; user code sees only the callbacks.
class Lifecycle {
public:
    // A component was attached to an object: it wakes at once when the object
    // is active in the hierarchy, joins the current batch when one is open, or
    // waits for the object's first activation.
    static void OnAttached(Component* component);

    // Trees built at once (a scene, a prefab copy, a builder) wake as a batch:
    // components sorted by (execution order, creation order), each OnEnable
    // right after its own Awake. Objects created while the batch wakes wake at once.
    static void BeginBatch();
    static void EndBatch();
    static bool InBatch();

    // The object became active in the hierarchy: wake or enable its subtree.
    static void ActivateTree(GameObject* root);
    // The object became inactive: OnDisable children before parents, routines stopped.
    static void DeactivateTree(GameObject* root);
    // SetActive changed whether the object is active in the hierarchy (its
    // scene is awake): the walk that activates or deactivates the subtree
    // also brings its active-in-tree bits up to date.
    static void SetActiveTree(GameObject* root, bool active);

    static void EnableBehaviour(Behaviour* behaviour);
    static void DisableBehaviour(Behaviour* behaviour);

    // Destruction of one component: OnDisable when enabled, OnDestroy when it woke.
    static void RunDisable(Component* component);
    static void RunDestroy(Component* component);

    // The behaviour's Start is about to run: from now on the dispatch lists call it.
    static void MarkStarted(Behaviour* behaviour);
    static void RunStartPass();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();

    static void RaiseApplicationFocus(bool hasFocus);
    static void RaiseApplicationPause(bool paused);
    static void RaiseApplicationQuit();
    static void RaiseLowMemory();

    static size_t UpdateListSize();
    static void Reset();

    static bool IsBehaviour(const Component& component) { return component._isBehaviour; }

    // Internal: a behaviour's position on one of the dispatch lists.
    static int* DispatchSlot(Behaviour* behaviour, int list);

private:
    static void Activate(GameObject* root, bool refreshBits);
    static void Deactivate(GameObject* root, bool refreshBits);
    // The behaviours of the subtree's objects that are active in the tree and
    // still wait for their Awake or their OnEnable, parents before children.
    static void CollectWaking(GameObject* go, bool refreshBits, bool parentActive, std::vector<Component*>& out);
    // Every behaviour of the subtree, children before parents (the reverse of
    // the depth-first order), each object's in component order.
    static void CollectChildrenFirst(GameObject* go, bool refreshBits, bool parentActive,
                                     std::vector<Behaviour*>& out);
    static bool ParentActiveInTree(const GameObject* go);
    // Awake when it has not run, then OnEnable when the behaviour is still
    // enabled and active after it.
    static void WakeAndEnable(Behaviour* behaviour);
    // Deactivation of one behaviour: its routines stop; OnDisable when its
    // object is inactive now.
    static void StopAndDisable(Behaviour* behaviour);
};

} // namespace engine
