/*
 * Keeps a subtree's shared alpha and its interaction and raycast switches, tells the subtree when
 * they change, and works out what they add up to at a given transform. A setter that really
 * changes its value, and enabling or disabling the group, sends a notification downward through
 * NotifyGroupChanged. The Effective queries go the other way, climbing through WalkGroups and
 * combining live values, so no combined result is stored here that could go stale.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

void NotifyGroupChanged(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroyed()) return;
    const auto& components = go->components();
    const size_t count = components.size();
    // Callbacks may alter this component list, hence indices instead of iterators: the starting
    // count keeps additions from prolonging the loop, and the second test covers a list that has
    // shrunk.
    for (size_t i = 0; i < count && i < components.size(); ++i)
        if (auto* ui = dynamic_cast<UIBehaviour*>(components[i].get()))
            if (!ui->IsDestroyed()) ui->OnCanvasGroupChanged();
    for (int i = 0; i < t->childCount(); ++i) NotifyGroupChanged(t->GetChild(i));
}

// Walks the groups that apply to the transform, nearest first, until one
// ignores its parents. `visit` returns false to stop early.
template <class F>
void WalkGroups(const Transform* transform, F&& visit) {
    for (const Transform* t = transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go || go->IsDestroyed()) continue;
        bool stop = false;
        for (const auto& c : go->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->IsDestroyed()) continue;
            if (!visit(*group)) return;
            // Stopping waits until the whole object is done, so groups beside this one still count
            // while those on its ancestors don't. With alpha 0.5 here under a parent at 0.4, the
            // product is 0.5 instead of 0.2.
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    const float clamped = Mathf::Clamp01(alpha);
    if (clamped == _alpha) return;
    _alpha = clamped;
    NotifySubtree();
}

void CanvasGroup::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    NotifySubtree();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (_blocksRaycasts == value) return;
    _blocksRaycasts = value;
    NotifySubtree();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (_ignoreParentGroups == value) return;
    _ignoreParentGroups = value;
    NotifySubtree();
}

bool CanvasGroup::IsRaycastLocationValid(Vector2 /*screenPoint*/, Camera* /*eventCamera*/) { return _blocksRaycasts; }

float CanvasGroup::EffectiveAlpha(const Transform* transform) {
    float alpha = 1.0f;
    WalkGroups(transform, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Transform* transform) {
    bool result = true;
    WalkGroups(transform, [&](const CanvasGroup& g) {
        if (!g.interactable()) result = false;
        return result;
    });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* transform) {
    bool result = true;
    WalkGroups(transform, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts()) result = false;
        return result;
    });
    return result;
}

void CanvasGroup::OnEnable() {
    UIBehaviour::OnEnable();
    NotifySubtree();
}

void CanvasGroup::OnDisable() {
    NotifySubtree();
    UIBehaviour::OnDisable();
}

void CanvasGroup::NotifySubtree() {
    if (Transform* t = transform()) NotifyGroupChanged(t);
}

} // namespace engine
