/*
 * Keeps one list of hooks for each frame phase and calls a phase's list in the order it was
 * filled.
 */
#include "engine/core/FrameHooks.h"

#include <array>
#include <vector>

namespace engine {

namespace {
constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

// Built on first call, so static registrars can add hooks before main whatever their
// initialisation order.
std::array<std::vector<FrameHooks::Hook>, kPhaseCount>& Hooks() {
    static std::array<std::vector<FrameHooks::Hook>, kPhaseCount> hooks;
    return hooks;
}
} // namespace

void FrameHooks::Add(FramePhase phase, Hook hook) {
    if (hook) Hooks()[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void FrameHooks::Run(FramePhase phase) {
    auto& list = Hooks()[static_cast<size_t>(phase)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) list[i]();
}

} // namespace engine
