#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a subtree: the layout elements report their sizes
// bottom-up, then the controllers (fitters first, then groups) place and size
// their children top-down; horizontal first, then vertical. Layout roots
// marked dirty are rebuilt in the UI update, parents first.
class LayoutRebuilder {
public:
    // Lays out the subtree of `layoutRoot` now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Marks the layout that `rect` belongs to (the topmost enclosing layout
    // group, or the rect itself when it has a layout controller) for rebuild.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // Internal: rebuilds every marked root (part of the UI update).
    static void RebuildPending();
    static bool HasPending();
    static bool IsRebuilding();
    static void Reset();
};

} // namespace engine
