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
    uint64_t generation = 0;
    LayoutComponents components;
};

struct CacheState {
    int depth = 0;
    uint64_t generation = 0;
    // Kept from rebuild to rebuild (their vectors keep their memory); an
    // entry of an older generation is filled again before use.
    std::unordered_map<const GameObject*, CachedEntry> entries;
    // Outside a rebuild: a few scratch answers, so that two may be held at once.
    LayoutComponents scratch[4];
    int nextScratch = 0;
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
    CacheState& state = State();
    if (state.depth == 0) {
        LayoutComponents& scratch = state.scratch[state.nextScratch];
        state.nextScratch = (state.nextScratch + 1) % 4;
        Fill(gameObject, scratch);
        return scratch;
    }
    CachedEntry& entry = state.entries[gameObject];
    if (entry.generation != state.generation) {
        Fill(gameObject, entry.components);
        entry.generation = state.generation;
    }
    return entry.components;
}

void LayoutComponents::BeginCaching() {
    CacheState& state = State();
    if (state.depth++ > 0) return;
    ++state.generation;
    // Objects come and go: forget them now and then.
    if (state.entries.size() > 8192) state.entries.clear();
}

void LayoutComponents::EndCaching() {
    CacheState& state = State();
    if (state.depth > 0) --state.depth;
}

} // namespace engine
