#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <cstddef>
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

// A queue of elements. Whether an element is queued is kept on the element
// (the pass of the queue it joined): starting a new pass empties the
// membership of every element at once without freeing the entries, so a
// screen re-meshed every frame allocates nothing and looks nothing up.
struct QueueState {
    std::vector<Entry> entries;
    // What the last update walked; its storage serves the next pass.
    std::vector<Entry> walking;
    // Never reset: a mark left on an element from an earlier pass, or from
    // before a reset, never matches again.
    uint64_t pass = 1;

    // Moves the queued entries into `walking` and starts an empty pass.
    std::vector<Entry>& TakeForWalk() {
        walking.clear();
        walking.swap(entries);
        ++pass;
        return walking;
    }
    void Clear() {
        entries.clear();
        walking.clear();
        ++pass;
    }
};

struct RegistryState {
    QueueState layout;
    QueueState graphics;
    bool performingLayout = false;
    bool performingGraphics = false;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { CanvasUpdateRegistry::Reset(); }};
const FrameHookRegistrar kFrameHook{FramePhase::Layout, [] { CanvasUpdateRegistry::PerformUpdate(); }};

// The engine object carrying an element, found with a type test once per element.
Object* OwnerOf(ICanvasElement* element, Object*& owner, bool& known) {
    if (!known) {
        owner = dynamic_cast<Object*>(element);
        known = true;
    }
    return owner;
}

int ParentCount(const Entry& e) {
    const Transform* t = e.element->canvasElementTransform();
    int count = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++count;
    return count;
}

// Adds the element to a queue unless it is already in it; `mark` is the
// element's record of the queue pass it joined.
bool Enqueue(QueueState& queue, ICanvasElement* element, uint64_t& mark, Object* owner) {
    if (mark == queue.pass) return false;
    mark = queue.pass;
    Entry entry;
    entry.element = element;
    if (owner) {
        entry.owner = owner;
        entry.hasOwner = true;
    }
    queue.entries.push_back(std::move(entry));
    return true;
}

// Runs one stage on every live element of a walked queue. The elements lie
// scattered in memory: the next few are fetched ahead while one rebuilds.
template <class Stage>
void ForEachLive(const std::vector<Entry>& queue, Stage&& stage) {
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (i + kAhead < queue.size()) __builtin_prefetch(queue[i + kAhead].element);
        const Entry& e = queue[i];
        if (e.Live()) stage(*e.element);
    }
}

} // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    if (!element || state.performingLayout) return false;
    return Enqueue(state.layout, element, element->_layoutQueuePass,
                   OwnerOf(element, element->_owner, element->_ownerKnown));
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    if (!element) return false;
    return Enqueue(state.graphics, element, element->_graphicQueuePass,
                   OwnerOf(element, element->_owner, element->_ownerKnown));
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    RegistryState& state = State();
    // Mark rather than erase: a queue may be walked right now.
    for (QueueState* queue : {&state.layout, &state.graphics})
        for (Entry& e : queue->entries)
            if (e.element == element) e.element = nullptr;
    if (element) {
        element->_layoutQueuePass = 0;
        element->_graphicQueuePass = 0;
    }
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return State().performingLayout || LayoutRebuilder::IsRebuilding(); }

bool CanvasUpdateRegistry::IsRebuildingGraphics() { return State().performingGraphics; }

void CanvasUpdateRegistry::PerformLayoutUpdate() {
    RegistryState& state = State();
    if (state.performingLayout) return;
    state.performingLayout = true;
    // Layout roots and layout elements, parents first.
    std::vector<Entry>& queue = state.layout.TakeForWalk();
    std::erase_if(queue, [](const Entry& e) { return !e.Live(); });
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Entry& a, const Entry& b) { return ParentCount(a) < ParentCount(b); });
    ForEachLive(queue, [](ICanvasElement& e) { e.Rebuild(CanvasUpdate::Prelayout); });
    LayoutRebuilder::RebuildPending();
    ForEachLive(queue, [](ICanvasElement& e) { e.Rebuild(CanvasUpdate::Layout); });
    ForEachLive(queue, [](ICanvasElement& e) { e.Rebuild(CanvasUpdate::PostLayout); });
    ForEachLive(queue, [](ICanvasElement& e) { e.LayoutComplete(); });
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
    std::vector<Entry>& queue = state.graphics.TakeForWalk();
    ForEachLive(queue, [](ICanvasElement& e) { e.Rebuild(CanvasUpdate::PreRender); });
    ForEachLive(queue, [](ICanvasElement& e) { e.Rebuild(CanvasUpdate::LatePreRender); });
    ForEachLive(queue, [](ICanvasElement& e) { e.GraphicUpdateComplete(); });
    state.performingGraphics = false;

    Canvas::willRenderCanvases().Invoke();
}

void CanvasUpdateRegistry::Reset() {
    RegistryState& state = State();
    state.layout.Clear();
    state.graphics.Clear();
    state.performingLayout = false;
    state.performingGraphics = false;
}

} // namespace engine
