#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A root due for a rebuild, ordered by depth and, at one depth, by when it was marked.
struct OrderedRoot {
    int depth = 0;
    int marked = 0;
    RectTransform* rect = nullptr;
};

struct RebuilderState {
    std::vector<Ref<RectTransform>> pending;
    // Emptied buffers of the last pass, lent to the next one so a steady frame
    // allocates nothing (a pass started from inside a pass finds them empty).
    std::vector<Ref<RectTransform>> spareRoots;
    std::vector<OrderedRoot> spareOrdered;
    bool rebuilding = false;
};

RebuilderState& State() {
    static RebuilderState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { LayoutRebuilder::Reset(); }};

bool HasValidLayoutGroup(const RectTransform* rect) {
    return rect && LayoutComponents::Of(rect).hasGroup;
}

bool HasValidController(const RectTransform* rect) {
    return rect && LayoutComponents::Of(rect).hasControllers();
}

// Sizes bottom-up: children report before their parents. Only objects with
// layout elements (or a group) are descended into.
template <class F>
void PerformLayoutCalculation(RectTransform* rect, F&& action) {
    if (!rect) return;
    const LayoutComponents& components = LayoutComponents::Of(rect);
    if (components.elements().empty() && !components.hasGroup) return;
    for (size_t i = 0; i < rect->OwnedChildren().size(); ++i)  // by index: an action may change the children
        if (RectTransform* childRect = AsRect(rect->OwnedChildren()[i]->transform())) PerformLayoutCalculation(childRect, action);
    for (ILayoutElement* e : components.elements()) action(*e);
}

// Placement top-down: self controllers (fitters) first, then groups, then
// the children.
template <class F>
void PerformLayoutControl(RectTransform* rect, F&& action) {
    if (!rect) return;
    const LayoutComponents& components = LayoutComponents::Of(rect);
    if (!components.hasControllers()) return;
    for (ILayoutController* c : components.selfControllers()) action(*c);
    for (ILayoutController* c : components.otherControllers()) action(*c);
    for (size_t i = 0; i < rect->OwnedChildren().size(); ++i)  // by index: an action may change the children
        if (RectTransform* childRect = AsRect(rect->OwnedChildren()[i]->transform())) PerformLayoutControl(childRect, action);
}

void Rebuild(RectTransform* root) {
    LayoutComponents::BeginCaching();
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    LayoutComponents::EndCaching();
}

int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    RebuilderState& state = State();
    const bool wasRebuilding = state.rebuilding;
    state.rebuilding = true;
    Rebuild(layoutRoot);
    state.rebuilding = wasRebuilding;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || rect->IsDestroyed()) return;
    RebuilderState& state = State();
    // Changes made by the layout itself are part of the pass running now.
    if (state.rebuilding) return;
    RectTransform* root = rect;
    for (;;) {
        RectTransform* parent = AsRect(root->parent());
        if (!HasValidLayoutGroup(parent)) break;
        root = parent;
    }
    if (root == rect && !HasValidController(root)) return;
    for (const Ref<RectTransform>& r : state.pending)
        if (r.Get() == root) return;
    state.pending.emplace_back(root);
}

void LayoutRebuilder::RebuildPending() {
    RebuilderState& state = State();
    if (state.pending.empty()) return;
    std::vector<Ref<RectTransform>> roots = std::move(state.spareRoots);
    roots.clear();
    roots.swap(state.pending);
    std::vector<OrderedRoot> ordered = std::move(state.spareOrdered);
    ordered.clear();
    for (const Ref<RectTransform>& r : roots)
        if (RectTransform* rect = r.Get())
            if (rect->gameObject() && rect->gameObject()->activeInHierarchy())
                ordered.push_back({DepthOf(rect), static_cast<int>(ordered.size()), rect});
    // Parents first; the mark order breaks ties (a plain sort: a stable one takes a heap buffer).
    std::sort(ordered.begin(), ordered.end(), [](const OrderedRoot& a, const OrderedRoot& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.marked < b.marked;
    });
    state.rebuilding = true;
    for (const OrderedRoot& entry : ordered) {
        // A root destroyed by an earlier rebuild's callbacks is skipped.
        if (entry.rect->IsDestroyed()) continue;
        Rebuild(entry.rect);
    }
    state.rebuilding = false;
    roots.clear();
    ordered.clear();
    state.spareRoots = std::move(roots);
    state.spareOrdered = std::move(ordered);
}

bool LayoutRebuilder::HasPending() { return !State().pending.empty(); }

bool LayoutRebuilder::IsRebuilding() { return State().rebuilding; }

void LayoutRebuilder::Reset() {
    RebuilderState& state = State();
    state.pending.clear();
    state.spareRoots.clear();
    state.spareOrdered.clear();
    state.rebuilding = false;
}

} // namespace engine
