#include "engine/ui/LayoutComponents.h"

#include <cstdint>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

struct CachedEntry {
    std::uint64_t version = 0;  // Component::stateVersion() when filled; 0: never
    LayoutComponents components;
};

struct CacheState {
    int depth = 0;
    // The answers stay valid until a component joins, leaves, or changes
    // whether it is active and enabled anywhere (the components' state
    // version), so a steady screen asks no type questions at all. Entries are
    // nodes: an answer handed out stays in place while others are added.
    std::unordered_map<const GameObject*, CachedEntry> entries;
};

CacheState& State() {
    static CacheState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    CacheState& s = State();
    s.depth = 0;
    s.entries.clear();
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
    CachedEntry& entry = State().entries[gameObject];
    const std::uint64_t version = Component::stateVersion();
    if (entry.version != version) {
        Fill(gameObject, entry.components);
        entry.version = version;
    }
    return entry.components;
}

void LayoutComponents::BeginCaching() {
    CacheState& state = State();
    if (state.depth++ > 0) return;
    // Objects come and go: forget them now and then, between rebuilds, when
    // no answer is held.
    if (state.entries.size() > 8192) state.entries.clear();
}

void LayoutComponents::EndCaching() {
    CacheState& state = State();
    if (state.depth > 0) --state.depth;
}

} // namespace engine
