#include "engine/ui/LayoutComponents.h"

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/ComponentRolesCache.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

struct CacheState {
    ComponentRolesCache<LayoutComponents> cache;
    int depth = 0;
    std::uint64_t rebuild = 0;  // the current rebuild while depth > 0
};

CacheState& State() {
    static CacheState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    CacheState& s = State();
    s.cache.Clear();
    s.depth = 0;
}};

void Fill(const GameObject* go, LayoutComponents& out) {
    out.elements.clear();
    out.selfControllers.clear();
    out.otherControllers.clear();
    out.hasGroup = false;
    out.ignoresLayout = false;
    if (!go || go->IsDestroyed()) return;
    for (const auto& component : go->components()) {
        Component* c = component.get();
        if (!c || c->IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) out.elements.push_back(e);
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
            if (dynamic_cast<ILayoutSelfController*>(c))
                out.selfControllers.push_back(controller);
            else
                out.otherControllers.push_back(controller);
            if (dynamic_cast<ILayoutGroup*>(c)) out.hasGroup = true;
        }
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c); ignorer && ignorer->ignoreLayout())
            out.ignoresLayout = true;
    }
}

} // namespace

const LayoutComponents& LayoutComponents::Of(const GameObject* gameObject) {
    CacheState& state = State();
    // Within one rebuild an answer, once given, holds to its end: a
    // controller may change components while the rebuilder walks the lists.
    return state.cache.Get(gameObject, Fill, state.depth > 0 ? state.rebuild : 0);
}

void LayoutComponents::BeginCaching() {
    CacheState& state = State();
    if (state.depth++ == 0) ++state.rebuild;
}

void LayoutComponents::EndCaching() {
    CacheState& state = State();
    if (state.depth > 0) --state.depth;
}

} // namespace engine
