/*
 * Wraps common transform operations so that a null transform or object is ignored instead of
 * dereferenced. Most functions work straight on the given transform, while the rect setter goes
 * through a checked cast and the object form of child destruction forwards to the transform form.
 * Nothing is stored between calls.
 */
#include "framework/kernel/TransformExtensions.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kivo {

void TransformExtensions::SetParent(engine::Transform* transform, engine::Transform* parent) {
    // A transform that already has this parent is left untouched, which includes a root given a
    // null parent.
    if (!transform || transform->parent() == parent) return;
    transform->SetParent(parent, true);
}

void TransformExtensions::SetPosRect(engine::Transform* transform, engine::Vector3 pos) {
    if (engine::RectTransform* rect = GetRectTransform(transform)) rect->SetAnchoredPosition(engine::Vector2(pos.x, pos.y));
}

engine::RectTransform* TransformExtensions::GetRectTransform(engine::Transform* transform) {
    // The cast gives null both for a null transform and for one that is not a rect transform, so
    // callers need a single check.
    return dynamic_cast<engine::RectTransform*>(transform);
}

void TransformExtensions::SetTopSibling(engine::Transform* transform) {
    if (!transform) return;
    if (engine::Transform* parent = transform->parent()) {
        // The count includes the transform itself, so the last index is one less: among 4 children
        // it goes to index 3.
        transform->SetSiblingIndex(parent->childCount() - 1);
        return;
    }
    // A root has no parent to count: it goes last among its scene's roots.
    transform->SetSiblingIndex(transform->gameObject()->scene().rootCount() - 1);
}

void TransformExtensions::SetSiblingIndex(engine::Transform* transform, int index) {
    if (transform) transform->SetSiblingIndex(index);
}

void TransformExtensions::SetBottomSibling(engine::Transform* transform) {
    if (transform) transform->SetSiblingIndex(0);
}

void TransformExtensions::SetX(engine::Transform* transform, float x) {
    if (!transform) return;
    engine::Vector3 p = transform->position();
    p.x = x;
    transform->SetPosition(p);
}

void TransformExtensions::SetY(engine::Transform* transform, float y) {
    if (!transform) return;
    engine::Vector3 p = transform->position();
    p.y = y;
    transform->SetPosition(p);
}

void TransformExtensions::SetZ(engine::Transform* transform, float z) {
    if (!transform) return;
    engine::Vector3 p = transform->position();
    p.z = z;
    transform->SetPosition(p);
}

void TransformExtensions::Reset(engine::Transform* transform, engine::Space space) {
    if (!transform) return;
    switch (space) {
        case engine::Space::World:
            transform->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            transform->SetRotation(engine::Quaternion());
            break;
        case engine::Space::Self:
            transform->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            transform->SetLocalRotation(engine::Quaternion());
            break;
    }
    // The scale has no world setter here, so both spaces share this local one.
    transform->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

engine::Transform* TransformExtensions::GetClosest(engine::Transform* transform,
                                                   std::span<engine::Transform* const> others) {
    if (!transform) return nullptr;
    const engine::Vector3 from = transform->position();
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* other : others) {
        if (!other) continue;
        const float distance = engine::Vector3::Distance(from, other->position());
        // The strict comparison keeps the earlier of two equal distances: for 5, 3, 3 the second
        // entry wins. Testing for no candidate yet lets the first one in even at an infinite
        // distance.
        if (!closest || distance < best) {
            closest = other;
            best = distance;
        }
    }
    return closest;
}

void TransformExtensions::DestroyAllChildren(engine::Transform* transform) {
    if (!transform) return;
    // Counting down keeps the lower indices valid whether or not a child leaves the list at once.
    // Three children are visited as 2, 1, 0; with none, the loop starts at -1 and does not run.
    for (int i = transform->childCount() - 1; i >= 0; --i) engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

void TransformExtensions::DestroyAllChildren(engine::GameObject* gameObject) {
    if (gameObject) DestroyAllChildren(gameObject->transform());
}

void TransformExtensions::DeActiveAllSceneObject(std::span<engine::GameObject* const> objects) {
    for (engine::GameObject* go : objects)
        if (go) go->SetActive(false);
}

} // namespace Kivo
