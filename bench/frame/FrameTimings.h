#pragma once

// What every frame benchmark measures, for any fixture that offers
// `ready()`, `Step()` (one frame) and `surface()` (the headless target it
// draws into, when it has one).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"

namespace bench {

// A headless target of the given size, attached; null (the benchmark
// skipped with the reason) when the machine has no headless context.
inline std::shared_ptr<engine::RenderSurface> AttachHeadless(benchmark::State& state, int width, int height) {
    std::string error;
    std::shared_ptr<engine::RenderSurface> surface = engine::RenderSurface::CreateHeadless(width, height, &error);
    if (!surface) {
        state.SkipWithError(("no headless context: " + error).c_str());
        return nullptr;
    }
    engine::RenderSurface::Attach(surface);
    return surface;
}

// Whole frames, `Player::Step` and whatever is attached.
template <class Fixture>
void TimeFrames(benchmark::State& state, Fixture& fixture) {
    const AllocationSnapshot before = AllocationCounter::Snapshot();
    for (auto _ : state) fixture.Step();
    AllocationCounter::Report(state, before);
}

// The render step alone, the frame advanced outside the timing with the
// surface detached; `finish` also waits for the finished image.
template <class Fixture>
void TimeRenderStep(benchmark::State& state, Fixture& fixture, bool finish) {
    std::vector<engine::Color32> pixel;
    const AllocationSnapshot before = AllocationCounter::Snapshot();
    for (auto _ : state) {
        state.PauseTiming();
        engine::RenderSurface::Detach();
        fixture.Step();
        engine::RenderSurface::Attach(fixture.surface());
        state.ResumeTiming();
        engine::SceneRenderer::RenderFrame();
        if (finish) engine::ScreenCapture::ReadScreen(0, 0, 1, 1, pixel);  // waits for the finished image
    }
    AllocationCounter::Report(state, before);
}

} // namespace bench
