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
    uint64_t orderedAt = 0;  // order version the list was built at; 0 = never
};

struct RegistryState {
    std::unordered_map<ObjectHandle, CanvasEntry> entries;
    uint64_t orderVersion = 1;
    std::unordered_map<ObjectHandle, int> depths;  // graphic -> depth, valid for fresh entries
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

const std::vector<Graphic*> kNone;

const RuntimeResetRegistrar reset([] { GraphicRegistry::Reset(); });

void Collect(Transform* t, const std::unordered_set<const Graphic*>& members, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go || go->IsDestroyed()) return;
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && !g->IsDestroyed() && members.count(g)) out.push_back(g);
    }
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), members, out);
}

void Refresh(CanvasEntry& entry) {
    RegistryState& state = State();
    if (entry.orderedAt == state.orderVersion) return;
    entry.ordered.clear();
    std::erase_if(entry.registered, [](const Ref<Graphic>& r) { return !r; });
    Canvas* canvas = entry.canvas.Get();
    if (canvas && !entry.registered.empty()) {
        if (entry.registered.size() <= 1) {
            entry.ordered.push_back(entry.registered.front().Get());
        } else {
            std::unordered_set<const Graphic*> members;
            for (const Ref<Graphic>& r : entry.registered) members.insert(r.Get());
            Collect(canvas->transform(), members, entry.ordered);
            // Registered graphics outside the canvas's subtree (moved without
            // telling the UI) go last, in registration order.
            if (entry.ordered.size() < members.size()) {
                std::unordered_set<const Graphic*> seen(entry.ordered.begin(), entry.ordered.end());
                for (const Ref<Graphic>& r : entry.registered)
                    if (!seen.count(r.Get())) entry.ordered.push_back(r.Get());
            }
        }
    }
    for (size_t i = 0; i < entry.ordered.size(); ++i)
        state.depths[entry.ordered[i]->handle()] = static_cast<int>(i);
    entry.orderedAt = state.orderVersion;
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
    state.depths.erase(graphic->handle());
    if (it->second.registered.empty()) state.entries.erase(it);
    MarkOrderDirty();
}

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    if (!canvas) return kNone;
    RegistryState& state = State();
    auto it = state.entries.find(canvas->handle());
    if (it == state.entries.end()) return kNone;
    Refresh(it->second);
    return it->second.ordered;
}

int GraphicRegistry::DepthOf(const Graphic* graphic) {
    if (!graphic) return -1;
    Canvas* canvas = graphic->canvas();
    if (!canvas) return -1;
    const std::vector<Graphic*>& list = GetGraphicsForCanvas(canvas);
    (void)list;
    RegistryState& state = State();
    auto d = state.depths.find(graphic->handle());
    return d == state.depths.end() ? -1 : d->second;
}

void GraphicRegistry::MarkOrderDirty() { ++State().orderVersion; }

void GraphicRegistry::Reset() {
    RegistryState& state = State();
    state.entries.clear();
    state.depths.clear();
    state.orderVersion = 1;
}

} // namespace engine
