// Decoding a 1024 x 1024 atlas page into a texture, the way the asset loader
// does it (the shipped Sprites/UI page; run from the repository root or set
// KIVO_SOURCE_DIR).

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"

namespace {

std::optional<std::vector<std::uint8_t>> AtlasPage(benchmark::State& state) {
    std::optional<std::vector<std::uint8_t>> png =
        engine::Files::ReadBytes(engine::Application::assetsPath() + "/Sprites/UI.png");
    if (!png) state.SkipWithError("assets/Sprites/UI.png was not found");
    return png;
}

// The codec alone: PNG bytes to top-down RGBA.
void BM_DecodeAtlasPagePixels(benchmark::State& state) {
    const auto png = AtlasPage(state);
    if (!png) return;
    for (auto _ : state) {
        const engine::ImageDecodeResult decoded = engine::ImageCodec::Decode(*png);
        benchmark::DoNotOptimize(decoded.image.rgba.data());
    }
}
BENCHMARK(BM_DecodeAtlasPagePixels)->Unit(benchmark::kMillisecond);

// Into a texture: the codec, the row flip and the texture's own copy.
void BM_DecodeAtlasPage(benchmark::State& state) {
    const auto png = AtlasPage(state);
    if (!png) return;
    engine::Texture2D texture(2, 2);
    for (auto _ : state) {
        const bool loaded = engine::ImageConversion::LoadImage(texture, *png);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["width"] = texture.width();
    state.counters["height"] = texture.height();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * texture.width() * texture.height() * 4);
}
BENCHMARK(BM_DecodeAtlasPage)->Unit(benchmark::kMillisecond);

} // namespace
