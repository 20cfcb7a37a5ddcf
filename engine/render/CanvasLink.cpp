#include "engine/render/CanvasLink.h"

namespace engine {

namespace {

// Start-up wiring, never changed during a run: not part of the reset state.
CanvasLink::Finder& InstalledFinder() {
    static CanvasLink::Finder finder = nullptr;
    return finder;
}

} // namespace

void CanvasLink::SetFinder(Finder finder) { InstalledFinder() = finder; }

const Transform* CanvasLink::CanvasAbove(const Transform* transform) {
    const Finder finder = InstalledFinder();
    return finder && transform ? finder(transform) : nullptr;
}

} // namespace engine
