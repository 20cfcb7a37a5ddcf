#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// An element with the engine object that carries it: a destroyed object
// takes its element out of the queue.
struct Entry {
    ICanvasElement* element = nullptr;
    Ref<Object> owner;
    bool hasOwner = false;

    bool Live() const {
        if (hasOwner && !owner) return false;
        return element && !element->IsDestroyedElement();
    }
};

struct RegistryState {
    std::vector<Entry> layoutQueue;
    std::vector<Entry> graphicQueue;
    // Members of the queues, for duplicate checks without a walk.
    // A pointer is remembered with its object's handle: memory of a dead
    // element taken by a new one must not count as already queued.
    std::unordered_map<const ICanvasElement*, ObjectHandle> inLayoutQueue;
    std::unordered_map<const ICanvasElement*, ObjectHandle> inGraphicQueue;
    bool performingLayout = false;
    bool performingGraphics = false;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { CanvasUpdateRegistry::Reset(); }};
const FrameHookRegistrar kFrameHook{FramePhase::Layout, [] { CanvasUpdateRegistry::PerformUpdate(); }};

Entry MakeEntry(ICanvasElement* element) {
    Entry e;
    e.element = element;
    if (auto* object = dynamic_cast<Object*>(element)) {
        e.owner = object;
        e.hasOwner = true;
    }
    return e;
}

int ParentCount(const Entry& e) {
    const Transform* t = e.element->canvasElementTransform();
    int count = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++count;
    return count;
}

// Adds the element to a queue unless it is already in it.
bool Enqueue(std::vector<Entry>& queue, std::unordered_map<const ICanvasElement*, ObjectHandle>& members,
             ICanvasElement* element) {
    Entry entry = MakeEntry(element);
    const ObjectHandle handle = entry.owner.handle();
    auto [it, inserted] = members.try_emplace(element, handle);
    if (!inserted) {
        if (it->second == handle) return false;
        // A stale pointer of a dead element: its entry is skipped as dead.
        it->second = handle;
    }
    queue.push_back(std::move(entry));
    return true;
}

} // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    if (!element || state.performingLayout) return false;
    return Enqueue(state.layoutQueue, state.inLayoutQueue, element);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    if (!element) return false;
    return Enqueue(state.graphicQueue, state.inGraphicQueue, element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    // Mark rather than erase: a queue may be walked right now.
    for (Entry& e : state.layoutQueue)
        if (e.element == element) e.element = nullptr;
    for (Entry& e : state.graphicQueue)
        if (e.element == element) e.element = nullptr;
    state.inLayoutQueue.erase(element);
    state.inGraphicQueue.erase(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return State().performingLayout || LayoutRebuilder::IsRebuilding(); }

bool CanvasUpdateRegistry::IsRebuildingGraphics() { return State().performingGraphics; }

void CanvasUpdateRegistry::PerformLayoutUpdate() {
    RegistryState& state = State();
    if (state.performingLayout) return;
    state.performingLayout = true;
    // Layout roots and layout elements, parents first.
    std::vector<Entry> queue;
    queue.swap(state.layoutQueue);
    state.inLayoutQueue.clear();
    std::erase_if(queue, [](const Entry& e) { return !e.Live(); });
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Entry& a, const Entry& b) { return ParentCount(a) < ParentCount(b); });
    for (const Entry& e : queue)
        if (e.Live()) e.element->Rebuild(CanvasUpdate::Prelayout);
    LayoutRebuilder::RebuildPending();
    for (const Entry& e : queue)
        if (e.Live()) e.element->Rebuild(CanvasUpdate::Layout);
    for (const Entry& e : queue)
        if (e.Live()) e.element->Rebuild(CanvasUpdate::PostLayout);
    for (const Entry& e : queue)
        if (e.Live()) e.element->LayoutComplete();
    state.performingLayout = false;
}

void CanvasUpdateRegistry::PerformUpdate() {
    RegistryState& state = State();
    if (state.performingLayout || state.performingGraphics) return;
    CanvasScaler::UpdateAll();
    Canvas::UpdateAllCanvasRects();
    Graphic::TickCrossFades();
    LayoutGroup::CheckAllForChildChanges();
    PerformLayoutUpdate();

    state.performingGraphics = true;
    std::vector<Entry> queue;
    queue.swap(state.graphicQueue);
    state.inGraphicQueue.clear();
    for (const Entry& e : queue)
        if (e.Live()) e.element->Rebuild(CanvasUpdate::PreRender);
    for (const Entry& e : queue)
        if (e.Live()) e.element->Rebuild(CanvasUpdate::LatePreRender);
    for (const Entry& e : queue)
        if (e.Live()) e.element->GraphicUpdateComplete();
    state.performingGraphics = false;

    Canvas::willRenderCanvases().Invoke();
}

void CanvasUpdateRegistry::Reset() {
    RegistryState& state = State();
    state.layoutQueue.clear();
    state.graphicQueue.clear();
    state.inLayoutQueue.clear();
    state.inGraphicQueue.clear();
    state.performingLayout = false;
    state.performingGraphics = false;
}

} // namespace engine
