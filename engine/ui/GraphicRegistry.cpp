#include "engine/ui/GraphicRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct CanvasEntry {
    Ref<Canvas> canvas;
    std::vector<Ref<Graphic>> registered;
    std::vector<Graphic*> ordered;
};

struct RegistryState {
    std::unordered_map<ObjectHandle, CanvasEntry> entries;
    uint64_t orderVersion = 1;
    uint64_t orderedAt = 0;  // order version the lists and depths were built at; 0 = never
    // Depth per graphic, by its object slot (an index, never a hash), valid
    // at orderedAt; the handle tells a slot's graphic from an earlier one.
    struct Depth {
        ObjectHandle graphic;
        int depth = -1;
    };
    std::vector<Depth> depths;

    void SetDepth(const Graphic* g, int depth) {
        const ObjectHandle handle = g->handle();
        if (handle.index >= depths.size()) depths.resize(handle.index + 1 + handle.index / 2);
        depths[handle.index] = Depth{handle, depth};
    }
    void ForgetDepth(const Graphic* g) {
        const ObjectHandle handle = g->handle();
        if (handle.index < depths.size() && depths[handle.index].graphic == handle) depths[handle.index] = Depth{};
    }
    int DepthOf(const Graphic* g) const {
        const ObjectHandle handle = g->handle();
        if (handle.index >= depths.size() || depths[handle.index].graphic != handle) return -1;
        return depths[handle.index].depth;
    }
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

const std::vector<Graphic*> kNone;

const RuntimeResetRegistrar kReset{[] { GraphicRegistry::Reset(); }};

using Members = std::unordered_map<const Graphic*, CanvasEntry*>;

// Depth first through the tree, nested canvases included: the order in which
// the root canvas draws its graphics.
void Collect(Transform* t, const Members& members, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroyed()) return;
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && !g->IsDestroyed() && members.count(g)) out.push_back(g);
    }
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), members, out);
}

// Rebuilds every canvas's list and every depth at once. A depth is the draw
// position within the root canvas, so hits on a nested canvas and on its
// parent compare by what is drawn on top.
void Refresh() {
    RegistryState& state = State();
    if (state.orderedAt == state.orderVersion) return;
    state.depths.clear();
    Members members;
    std::vector<Canvas*> roots;
    for (auto& [handle, entry] : state.entries) {
        entry.ordered.clear();
        std::erase_if(entry.registered, [](const Ref<Graphic>& r) { return !r; });
        Canvas* canvas = entry.canvas.Get();
        if (!canvas) continue;
        for (const Ref<Graphic>& r : entry.registered) members.emplace(r.Get(), &entry);
        Canvas* root = canvas->rootCanvas();
        if (!root) root = canvas;
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::vector<Graphic*> drawn;
    std::unordered_set<const Graphic*> seen;
    int next = 0;  // depths rise through each root's tree; roots never compare with each other
    for (Canvas* root : roots) {
        drawn.clear();
        Collect(root->transform(), members, drawn);
        for (Graphic* g : drawn) {
            if (!seen.insert(g).second) continue;
            state.SetDepth(g, next++);
            members.at(g)->ordered.push_back(g);
        }
    }
    // Registered graphics outside their canvas's tree (moved without telling
    // the UI) go last, in registration order.
    for (auto& [handle, entry] : state.entries) {
        if (!entry.canvas) continue;
        for (const Ref<Graphic>& r : entry.registered) {
            if (seen.count(r.Get())) continue;
            state.SetDepth(r.Get(), next++);
            entry.ordered.push_back(r.Get());
        }
    }
    state.orderedAt = state.orderVersion;
}

} // namespace

void GraphicRegistry::RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    CanvasEntry& entry = State().entries[canvas->handle()];
    entry.canvas = canvas;
    for (const Ref<Graphic>& r : entry.registered)
        if (r.Get() == graphic) return;
    entry.registered.push_back(graphic);
    MarkOrderDirty();
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    RegistryState& state = State();
    auto it = state.entries.find(canvas->handle());
    if (it == state.entries.end()) return;
    std::erase_if(it->second.registered, [&](const Ref<Graphic>& r) { return !r || r.Get() == graphic; });
    state.ForgetDepth(graphic);
    if (it->second.registered.empty()) state.entries.erase(it);
    MarkOrderDirty();
}

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    if (!canvas) return kNone;
    RegistryState& state = State();
    auto it = state.entries.find(canvas->handle());
    if (it == state.entries.end()) return kNone;
    Refresh();
    return it->second.ordered;
}

int GraphicRegistry::DepthOf(const Graphic* graphic) {
    if (!graphic) return -1;
    RegistryState& state = State();
    Refresh();
    return state.DepthOf(graphic);
}

void GraphicRegistry::MarkOrderDirty() { ++State().orderVersion; }

void GraphicRegistry::Reset() {
    RegistryState& state = State();
    state.entries.clear();
    state.depths.clear();
    state.orderVersion = 1;
    state.orderedAt = 0;
}

} // namespace engine
