// Turning a downloaded 1024 x 1024 image into a 128 x 128 icon, the way the
// downloader does it: decode into a new texture, shrink with the aspect kept
// and the sides divisible by 4, compress. The shipped Sprites/UI page is the
// picture (run from the repository root or set KIVO_SOURCE_DIR); the JPEG is
// that page re-encoded at quality 75.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "sdk/core/ImageUtils.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> PagePng(benchmark::State& state) {
    std::optional<Bytes> png = engine::Files::ReadBytes(engine::Application::assetsPath() + "/Sprites/UI.png");
    if (!png) state.SkipWithError("assets/Sprites/UI.png was not found");
    return png;
}

std::optional<Bytes> PageJpeg(benchmark::State& state) {
    const std::optional<Bytes> png = PagePng(state);
    if (!png) return std::nullopt;
    const engine::ImageDecodeResult decoded = engine::ImageCodec::Decode(*png);
    if (!decoded) {
        state.SkipWithError("the page did not decode");
        return std::nullopt;
    }
    return engine::ImageCodec::EncodeJpeg(decoded.image, 75);
}

void RunIcon(benchmark::State& state, const Bytes& file) {
    int side = 0;
    for (auto _ : state) {
        auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
        if (!engine::ImageConversion::LoadImage(*texture, file)) {
            state.SkipWithError("decode failed");
            return;
        }
        std::shared_ptr<engine::Texture2D> icon = Ovix::ImageUtils::ResizeTextureMaxSize(texture, 128, 128, true);
        icon->Compress(true);
        side = icon->width();
        benchmark::DoNotOptimize(icon.get());
    }
    state.counters["source"] = 1024;
    state.counters["icon"] = side;
}

void BM_JpegToIcon(benchmark::State& state) {
    const std::optional<Bytes> jpeg = PageJpeg(state);
    if (jpeg) RunIcon(state, *jpeg);
}
BENCHMARK(BM_JpegToIcon)->Unit(benchmark::kMillisecond);

void BM_PngToIcon(benchmark::State& state) {
    const std::optional<Bytes> png = PagePng(state);
    if (png) RunIcon(state, *png);
}
BENCHMARK(BM_PngToIcon)->Unit(benchmark::kMillisecond);

} // namespace
