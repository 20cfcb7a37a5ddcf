#include "engine/ui/LayoutComponents.h"

#include <cstdint>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

struct CachedEntry {
    const GameObject* owner = nullptr;
    std::uint64_t version = 0;  // Component::stateVersion() when filled; 0: never
    std::uint64_t rebuild = 0;  // the rebuild it was filled in; 0: outside any
    LayoutComponents components;
};

struct CacheState {
    // One entry per object-table slot of the objects asked about, so finding
    // an object's answer is an index, not a hash. The answers stay valid until
    // a component joins, leaves, or changes whether it is active and enabled
    // anywhere (the components' state version), so a steady screen asks no
    // type questions at all. A deque: an answer handed out stays in place
    // while the table grows for others.
    std::deque<CachedEntry> entries;
    CachedEntry none;  // for a missing object
    int depth = 0;
    std::uint64_t rebuild = 0;
};

CacheState& State() {
    static CacheState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    CacheState& s = State();
    s.entries.clear();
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
    const std::uint32_t slot = gameObject ? gameObject->handle().index : 0;
    if (slot == 0) {
        Fill(gameObject, state.none.components);
        return state.none.components;
    }
    if (slot >= state.entries.size()) state.entries.resize(slot + 1);
    CachedEntry& entry = state.entries[slot];
    const std::uint64_t version = Component::stateVersion();
    // Within one rebuild an answer, once given, holds to its end: a
    // controller may change components while the rebuilder walks the lists.
    const bool heldByRebuild = state.depth > 0 && entry.rebuild == state.rebuild;
    if (entry.owner != gameObject || (entry.version != version && !heldByRebuild)) {
        Fill(gameObject, entry.components);
        entry.owner = gameObject;
        entry.version = version;
        entry.rebuild = state.depth > 0 ? state.rebuild : 0;
    }
    return entry.components;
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
