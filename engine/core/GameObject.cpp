/*
 * Builds scene objects, keeps their active state and takes them apart again. Ownership runs
 * downwards: a scene or a parent transform owns the object, and the object owns its components,
 * with the transform in slot 0. Each object caches whether it and its ancestors are switched on,
 * so changes of parent and of the switch must push that bit down the tree. Callbacks can change
 * the tree while it is being walked, so the destruction path collects the subtree again and checks
 * its own state between stages.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <ranges>

#include "engine/base/Console.h"
#include "engine/core/DestroyHooks.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/detail/ScratchStack.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

// Copies only the object's own switch, layer and tag. The copy starts without transform,
// components or children, and _transform stays null until someone fills it in.
GameObject::GameObject(const GameObject& other)
    : Object(other), _activeSelf(other._activeSelf), _layer(other._layer), _tag(other._tag) {}

// The null check covers an object that never got a transform. Popping from the back reaches slot 0
// last.
GameObject::~GameObject() {
    // Children first, then the components (the transform last).
    if (_transform) _transform->OwnedChildren().clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    std::unique_ptr<Component> transform;
    if (kind == TransformKind::Rect) {
        // The rect transform is found by its registered name, so this code needs no header for it.
        // If the type is not registered or has no factory, the object gets a plain Transform.
        const TypeInfo* rect = TypeRegistry::FindByFullName("engine.RectTransform");
        if (rect && rect->create) transform = rect->create();
    }
    if (!transform) transform = std::make_unique<Transform>();
    // The transform is wired in by hand because AdoptChild and AddRoot receive a complete object:
    // slot 0 filled, _transform set and the back pointer in place.
    go->_transform = static_cast<Transform*>(transform.get());
    transform->_gameObject = go.get();
    go->_components.push_back(std::move(transform));
    // Taken before the move below, which leaves go empty.
    GameObject* raw = go.get();
    if (parent)
        parent->AdoptChild(std::move(go));
    else
        SceneRegistry::AddRoot(SceneRegistry::CreationScene(), std::move(go));
    return raw;
}

GameObject* GameObjectOf(Object* object) {
    if (!object) return nullptr;
    const TypeInfo& type = object->GetType();
    // Comparing addresses is enough because GameObject is final, so no subclass can have another
    // type record.
    if (&type == &GameObject::StaticType()) return static_cast<GameObject*>(object);
    return type.isComponent ? static_cast<Component*>(object)->gameObject() : nullptr;
}

Scene GameObject::scene() const { return Scene(_sceneHandle); }

// Called whenever the object gets a new parent or becomes a root: the walk
// that moves the subtree into the scene also works out every active-in-tree
// bit below the new parent.
void GameObject::AssignSceneToSubtree(int sceneHandle) {
    const Transform* parent = _transform->parent();
    // Set before the recursion, since each child reads its parent's finished bit instead of
    // climbing to the root.
    _activeInTree = _activeSelf && (!parent || parent->gameObject()->_activeInTree);
    _sceneHandle = sceneHandle;
    for (auto& child : _transform->OwnedChildren()) child->AssignSceneToSubtree(sceneHandle);
}

void GameObject::RefreshActiveInTree() {
    const Transform* parent = _transform->parent();
    RefreshActiveInTreeUnder(!parent || parent->gameObject()->_activeInTree);
}

// A switched-off child shows why the walk can stop early: its bit is false before and after the
// parent changes, so nothing below it can change either.
void GameObject::RefreshActiveInTreeUnder(bool parentActiveInTree) {
    const bool activeInTree = _activeSelf && parentActiveInTree;
    if (activeInTree == _activeInTree) return;  // the subtree below is right already
    _activeInTree = activeInTree;
    for (auto& child : _transform->OwnedChildren()) child->RefreshActiveInTreeUnder(activeInTree);
}

// A handle that matches no scene counts as not awake, the same as a dormant scene.
bool GameObject::SceneAwake() const {
    const SceneData* scene = SceneRegistry::Find(_sceneHandle);
    return scene && !scene->dormant;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    // A callback run by the walk may call SetActive on this same object. It is turned away here,
    // before _activeSelf changes, so the outer walk keeps a steady answer.
    if (_inActivationWalk) {
        Console::LogWarning("GameObject is already being activated or deactivated.", this);
        return;
    }
    // Nothing runs a callback before the walk, so the scene's state is asked
    // once for both answers.
    const bool sceneAwake = SceneAwake();
    // Must be read before _activeSelf changes, as it is compared with the new state to decide
    // whether callbacks are due.
    const bool wasActive = _activeInTree && sceneAwake;
    _activeSelf = active;
    const Transform* parent = _transform->parent();
    const bool nowActive = active && (!parent || parent->gameObject()->_activeInTree) && sceneAwake;
    Component::NoteStateChange();
    // Equal here means both false: an ancestor is off or the scene is not awake. No callbacks are
    // due, but the cached bits must still follow the switch, for example when an object is turned
    // off in a dormant scene.
    if (wasActive == nowActive) {
        RefreshActiveInTree();
        return;
    }
    // The walk that wakes or disables the subtree sets its bits on the way.
    _inActivationWalk = true;
    Lifecycle::SetActiveTree(this, nowActive);
    _inActivationWalk = false;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.addTo) {
        Console::LogError("Can't add component '" + type.shortName + "' because it is abstract or not a component.",
                          this);
        return nullptr;
    }
    return type.addTo(*this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : _components)
        if (c->GetType().IsSubclassOf(type)) return c.get();
    return nullptr;
}

// The back pointer and the list entry are set before OnAttached, so code it runs can already reach
// the object and find the component on it. With wake false, that step is left to the caller.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool wake) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Component::NoteStateChange();
    if (wake) Lifecycle::OnAttached(raw);
    return raw;
}

// Searches by address and returns null if the component is not on this object. The pointer is
// moved out first, so erase destroys only an empty slot and the component survives.
std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == component; });
    if (it == _components.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    Component::NoteStateChange();
    return owned;
}

// The old transform has to stay alive until its state and identity have moved over, so it is
// buried last. The replacement goes into slot 0 because the destructor and this method both count
// on the transform being there.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = _transform;
    old->MoveStateTo(*replacement);
    ObjectLifetime::TakeOverIdentity(*old, *replacement);
    replacement->_gameObject = this;
    _transform = replacement.get();
    std::unique_ptr<Component> previous = std::move(_components[0]);
    _components[0] = std::move(replacement);
    Component::NoteStateChange();
    ObjectLifetime::Bury(std::move(previous));
}

namespace {
// The object and its descendants, parents before children, in sibling order.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (const auto& child : root->transform()->OwnedChildren()) CollectSubtree(child.get(), out);
}

// Only behaviours have destruction callbacks: the other components (the
// transform above all) are left out of the callback walks.
template <class Objects>
void CollectBehaviours(const Objects& objects, std::vector<Ref<Component>>& out) {
    for (GameObject* go : objects)
        for (const auto& c : go->components())
            if (Lifecycle::IsBehaviour(*c)) out.emplace_back(c.get());
}

// Buffers of the destruction walk; an OnDestroy may destroy other objects at once.
struct DestroyScratch {
    ScratchStack<GameObject*> objects;
    ScratchStack<Ref<Component>> components;
    ScratchStack<ObjectHandle> handles;
};

DestroyScratch& Scratch() {
    static DestroyScratch scratch;
    return scratch;
}
} // namespace

// Runs in stages: disable callbacks, destroy callbacks, hooks for outside work, then the kill and
// the release of ownership. User code can run in the early stages, so later ones rely on fresh
// lists.
void GameObject::DestroyNow() {
    if (IsDestroyed()) return;
    DestroyScratch& scratch = Scratch();
    ScratchStack<GameObject*>::Lease objectsLease(scratch.objects);
    ScratchStack<Ref<Component>>::Lease componentsLease(scratch.components);
    std::vector<GameObject*>& objects = *objectsLease;
    std::vector<Ref<Component>>& components = *componentsLease;
    CollectSubtree(this, objects);
    // OnDisable on every enabled component, children before parents.
    CollectBehaviours(std::ranges::reverse_view(objects), components);
    for (auto& ref : components)
        if (Component* c = ref.Get()) Lifecycle::RunDisable(c);
    // OnDestroy on every component that woke, parents before children.
    components.clear();
    // Collected anew so that behaviours added to these objects by an OnDisable also get their
    // turn.
    CollectBehaviours(objects, components);
    for (auto& ref : components)
        if (Component* c = ref.Get()) Lifecycle::RunDestroy(c);
    // A callback may have destroyed this very object. The nested call has then done the remaining
    // work, and going on would repeat it.
    if (IsDestroyed()) return;
    // Work bound to the subtree's objects outside the core (tweens) goes while
    // the objects still exist.
    {
        ScratchStack<ObjectHandle>::Lease dyingLease(scratch.handles);
        std::vector<ObjectHandle>& dying = *dyingLease;
        objects.clear();
        CollectSubtree(this, objects);
        for (GameObject* go : objects) {
            // Hooks get handles of both objects and components, since outside work may be bound to
            // either.
            dying.push_back(go->handle());
            for (const auto& c : go->_components) dying.push_back(c->handle());
        }
        DestroyHooks::Run(dying);
    }
    if (IsDestroyed()) return;
    // Everything in the subtree now (callbacks may have added objects) dies.
    objects.clear();
    CollectSubtree(this, objects);
    // Kill reaches the whole subtree while it is still linked. After that only the top object
    // needs unlinking, because it owns the rest through its transform.
    for (GameObject* go : objects) {
        for (const auto& c : go->_components) ObjectLifetime::Kill(*c);
        ObjectLifetime::Kill(*go);
    }
    std::unique_ptr<GameObject> owned = _transform->parent() ? _transform->parent()->ReleaseChild(this)
                                                             : SceneRegistry::TakeRoot(this);
    if (owned) ObjectLifetime::Bury(std::move(owned));
}

// For "Canvas/Panel/Title", first is "Canvas" and "Panel/Title" is looked up below each object of
// that name. Without a slash, substr takes the whole string. The visitor returns false to stop and
// true to go on.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    SceneRegistry::VisitObjects(false, [&](GameObject& go) {
        if (go.name() != first) return true;
        if (slash == std::string_view::npos) {
            found = &go;
            return false;
        }
        // An inactive or absent target does not end the search, as another object with the same
        // first name may hold an active one.
        if (Transform* t = go.transform()->Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) {
                found = t->gameObject();
                return false;
            }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    SceneRegistry::VisitObjects(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) {
            found = &go;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    // Returns true even after a match, so the visit covers the remaining objects too. No match
    // gives an empty list.
    SceneRegistry::VisitObjects(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) found.push_back(&go);
        return true;
    });
    return found;
}

} // namespace engine
