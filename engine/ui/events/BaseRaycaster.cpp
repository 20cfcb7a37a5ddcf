/*
 * Keeps a static list of enabled raycasters in enabling order, filled by OnEnable and reduced by
 * OnDisable or cleared by the runtime reset. The event system copies it through CollectRaycasters
 * before casting.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A function-local static is built on first use, so static initialisers may call this in any
// order.
std::vector<Ref<BaseRaycaster>>& Enabled() {
    static std::vector<Ref<BaseRaycaster>> raycasters;
    return raycasters;
}

const RuntimeResetRegistrar kReset{[] { Enabled().clear(); }};

} // namespace

BaseRaycaster* BaseRaycaster::rootRaycaster() const {
    // The topmost raycaster above (or on) this object's parent chain.
    BaseRaycaster* root = const_cast<BaseRaycaster*>(this);
    // Each raycaster found higher up replaces the last, so the walk goes to the top instead of
    // stopping at the nearest one.
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
        if (BaseRaycaster* above = t->gameObject()->GetComponent<BaseRaycaster>()) root = above;
    }
    return root;
}

std::vector<BaseRaycaster*> BaseRaycaster::AllRaycasters() {
    std::vector<BaseRaycaster*> list;
    CollectRaycasters(list);
    return list;
}

void BaseRaycaster::CollectRaycasters(std::vector<BaseRaycaster*>& out) {
    // Clearing keeps the capacity, so a caller that reuses its vector avoids reallocating.
    out.clear();
    out.reserve(Enabled().size());
    for (const auto& ref : Enabled())
        if (BaseRaycaster* raycaster = ref.Get()) out.push_back(raycaster);
}

void BaseRaycaster::OnEnable() {
    UIBehaviour::OnEnable();
    const Ref<BaseRaycaster> self(this);
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void BaseRaycaster::OnDisable() {
    const Ref<BaseRaycaster> self(this);
    std::erase_if(Enabled(), [&](const Ref<BaseRaycaster>& ref) { return ref == self || !ref; });
    UIBehaviour::OnDisable();
}

} // namespace engine
