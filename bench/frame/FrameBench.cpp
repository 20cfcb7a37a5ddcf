// The render step of a dense frame built from engine objects: 160 UI images
// (half of them sliced panels), 40 texts (20 of them moved every frame), 100
// sprites (half inside a sprite mask), drawn into a headless target. Reports
// the CPU side of the render step (walking, batching, uploading, issuing the
// calls), the whole frame to a finished image, draw calls and allocations.
// Particle systems and UI skeletons join this frame once they exist.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

namespace ui = engine::ui;

struct DenseFrame {
    std::vector<engine::RectTransform*> movingTexts;

    DenseFrame(int width, int height) {
        engine::Screen::SetResolution(width, height);
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition(engine::Vector3(0, 0, -10));
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);

        auto noteTexture = engine::Texture2D::Create(32, 32);
        auto note = engine::Sprite::Create(noteTexture, engine::Vector2(0.5f, 0.5f), 100.0f);
        auto* mask = engine::GameObject::Create("Mask")->AddComponent<engine::SpriteMask>();
        mask->SetSprite(engine::Sprite::Create(engine::Texture2D::Create(64, 64), engine::Vector2(0.5f, 0.5f), 10.0f));
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Note");
            go->transform()->SetPosition(engine::Vector3(-2.5f + 0.05f * i, -4.0f + 0.08f * i, 0));
            auto* sprite = go->AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite(note);
            if (i % 2) {
                sprite->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
                sprite->SetSortingOrder(1);
            }
        }

        engine::GameObject* canvas = ui::Canvas("Bench", 0);
        auto panel = engine::Sprite::Create(engine::Texture2D::Create(64, 64), engine::Rect(0, 0, 64, 64),
                                            engine::Vector2(0.5f, 0.5f), 100.0f, engine::Vector4(12, 12, 12, 12));
        for (int i = 0; i < 160; ++i) {
            engine::Image* image = ui::Image(canvas, "Image", engine::Color::white, engine::Vector2(120, 80), panel);
            if (i % 2) image->SetType(engine::Image::Type::Sliced);
            ui::Place(image->rectTransform(), engine::Vector2(-400.0f + 5.0f * i, -800.0f + 10.0f * i),
                      engine::Vector2(120, 80));
        }
        for (int i = 0; i < 40; ++i) {
            engine::Text* text = ui::Text(canvas, "Label", "Score " + std::to_string(i * 100), 36);
            ui::Place(text->rectTransform(), engine::Vector2(-300.0f + 10.0f * i, -700.0f + 35.0f * i),
                      engine::Vector2(300, 60));
            if (i % 2) movingTexts.push_back(text->rectTransform());
        }
        engine::CanvasUpdateRegistry::PerformUpdate();
    }

    void Move(int frame) {
        for (engine::RectTransform* rect : movingTexts) {
            const engine::Vector2 p = rect->anchoredPosition();
            rect->SetAnchoredPosition(engine::Vector2(p.x + ((frame % 2) ? 1.0f : -1.0f), p.y));
        }
    }
};

void RenderBench(benchmark::State& state, bool finish, bool moving = true) {
    engine::testing::World world;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto surface = engine::RenderSurface::CreateHeadless(width, height, &error);
    if (!surface) {
        state.SkipWithError(("no headless context: " + error).c_str());
        return;
    }
    engine::RenderSurface::Attach(surface);
    DenseFrame frame(width, height);
    std::vector<engine::Color32> pixel;
    for (int i = 0; i < 3; ++i) engine::SceneRenderer::RenderFrame();  // uploads and buffers settle
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    int n = 0;
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            frame.Move(n++);
            engine::CanvasUpdateRegistry::PerformUpdate();
            state.ResumeTiming();
        }
        engine::SceneRenderer::RenderFrame();
        if (finish) engine::ScreenCapture::ReadScreen(0, 0, 1, 1, pixel);  // waits for the finished image
    }
    bench::AllocationCounter::Report(state, before);
    state.counters["drawCalls"] = engine::SceneRenderer::lastDrawCalls();
}

void BM_RenderCpuSide(benchmark::State& state) { RenderBench(state, false); }
void BM_RenderFinishedFrame(benchmark::State& state) { RenderBench(state, true); }
// Nothing changes between frames: the allocations are the render step's own.
void BM_RenderSteadyFrame(benchmark::State& state) { RenderBench(state, false, false); }

BENCHMARK(BM_RenderCpuSide)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSteadyFrame)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFinishedFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace
