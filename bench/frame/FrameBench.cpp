// A dense frame built from engine objects: 160 UI images (half of them sliced
// panels), 40 texts (20 of them moved by tweens), 10 UI skeletons of the
// character rig, 100 sprites (50 moving notes, each with a trail; half of the
// sprites inside a sprite mask), 3 particle systems of 100 particles (one of
// them under the canvas) and 4 looping sounds mixed into a WAV file.
//
// Reports, each with its allocations per frame:
//   simulate   `Player::Step` with no renderer attached (target 1 ms)
//   render     the CPU side of the render step: walking, batching, uploading,
//              issuing the calls (target 0.5 ms, at most 64 draw calls)
//   finished   the render step waiting for the finished image, at 540 x 960
//              and 1080 x 1920 on whatever driver the headless context has
//   whole      `Player::Step` with the renderer attached: simulate, render,
//              present and the audio output together (target 0 allocations)

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/FrameTimings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSamples.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFileAudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/testing/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace bench {

// A note falling down its lane, back at the top once it leaves the screen.
class FallingNote : public engine::Behaviour {
    ENGINE_OBJECT(FallingNote, engine::Behaviour, "Bench", 0)

public:
    void Update() override {
        engine::Vector3 p = transform()->position();
        p.y -= 3.0f * engine::Time::deltaTime();
        if (p.y < -5.0f) p.y += 10.0f;
        transform()->SetPosition(p);
    }
};

} // namespace bench

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A looping two-second 440 Hz tone.
engine::AudioClip* Tone() {
    auto samples = std::make_shared<engine::AudioSamples>();
    samples->frames = 88200;
    samples->data.resize(static_cast<std::size_t>(samples->frames));
    for (std::int64_t i = 0; i < samples->frames; ++i)
        samples->data[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(6000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / 44100.0));
    engine::AudioClip* clip = engine::AudioClip::Create("Tone", 2.0f);
    clip->SetSampleData(std::move(samples));
    return clip;
}

engine::ParticleSystem* Sparks(const std::string& name, engine::Transform* parent, Vector3 position, float size) {
    GameObject* go = parent ? GameObject::CreateUI(name, parent) : GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetLocalPosition(position);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->main.loop = true;
    system->main.startLifetime = 2.0f;
    system->main.startSize = size;
    system->main.startSpeed = size;
    system->main.maxParticles = 100;
    system->emission.rateOverTime = 200.0f;  // held at the cap
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create("Particles/Additive"));
    go->SetActive(true);
    return system;
}

struct DenseFrame {
    explicit DenseFrame(const engine::testing::World& world) {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        AddNotes();
        Sparks("Sparks A", nullptr, Vector3(-1.5f, 0, 0), 0.2f);
        Sparks("Sparks B", nullptr, Vector3(1.5f, 0, 0), 0.2f);
        AddUi();
        AddSound(world);
        engine::CanvasUpdateRegistry::PerformUpdate();
    }

    static void AddNotes() {
        auto note = engine::Sprite::Create(engine::Texture2D::Create(32, 32), Vector2(0.5f, 0.5f), 100.0f);
        auto trail = engine::Sprite::Create(engine::Texture2D::Create(8, 64), Vector2(0.5f, 0.0f), 100.0f);
        auto* mask = GameObject::Create("Mask")->AddComponent<engine::SpriteMask>();
        mask->SetSprite(engine::Sprite::Create(engine::Texture2D::Create(64, 64), Vector2(0.5f, 0.5f), 10.0f));
        for (int i = 0; i < 50; ++i) {
            GameObject* go = GameObject::Create("Note");
            go->transform()->SetPosition(Vector3(-2.5f + 0.1f * i, -4.0f + 0.16f * i, 0));
            go->AddComponent<bench::FallingNote>();
            // The masked half sorts above the rest, as a lane group would:
            // trails under heads, each group drawn under one stencil state.
            const bool masked = i % 2 != 0;
            const int order = masked ? 3 : 1;
            auto* head = go->AddComponent<engine::SpriteRenderer>();
            head->SetSprite(note);
            head->SetSortingOrder(order + 1);
            GameObject* tail = GameObject::Create("Trail");
            tail->transform()->SetParent(go->transform(), false);
            auto* body = tail->AddComponent<engine::SpriteRenderer>();
            body->SetSprite(trail);
            body->SetSortingOrder(order);
            if (masked) {
                head->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
                body->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
            }
        }
    }

    void AddUi() {
        GameObject* canvas = ui::Canvas("Bench", 0);
        auto panel = engine::Sprite::Create(engine::Texture2D::Create(64, 64), engine::Rect(0, 0, 64, 64),
                                            Vector2(0.5f, 0.5f), 100.0f, engine::Vector4(12, 12, 12, 12));
        for (int i = 0; i < 160; ++i) {
            engine::Image* image = ui::Image(canvas, "Image", engine::Color::white, Vector2(120, 80), panel);
            if (i % 2) image->SetType(engine::Image::Type::Sliced);
            ui::Place(image->rectTransform(), Vector2(-400.0f + 5.0f * i, -800.0f + 10.0f * i), Vector2(120, 80));
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* go = GameObject::CreateUI("Character", canvas->transform());
            go->SetActive(false);
            auto* character = go->AddComponent<engine::UISkeleton>();
            character->SetSkeletonDataPath("Skeletons/char");
            character->SetInitialSkinName("char/Cat_3");
            character->SetStartingAnimation(i % 2 ? "idle_1" : "idle_2");
            go->SetActive(true);
            ui::Place(character->rectTransform(), Vector2(-450.0f + 100.0f * i, 600.0f), Vector2(200, 200));
        }
        for (int i = 0; i < 40; ++i) {
            engine::Text* text = ui::Text(canvas, "Label", "Score " + std::to_string(i * 100), 36);
            ui::Place(text->rectTransform(), Vector2(-300.0f + 10.0f * i, -700.0f + 35.0f * i), Vector2(300, 60));
            if (i % 2) {
                engine::RectTransform* rect = text->rectTransform();
                engine::tween::AnchoredPositionX(rect, rect->anchoredPosition().x + 40.0f, 0.5f)
                    .SetLoops(-1, engine::LoopType::Yoyo);
            }
        }
        Sparks("Burst", canvas->transform(), Vector3(0, 0, 0), 20.0f);
    }

    static void AddSound(const engine::testing::World& world) {
        engine::AudioOutput::Set(std::make_shared<engine::WavFileAudioOutput>(world.tempPath() + "/frame.wav"));
        engine::AudioClip* tone = Tone();
        for (int i = 0; i < 4; ++i) {
            auto* source = GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
            source->SetClip(tone);
            source->SetLoop(true);
            source->SetPitch(0.8f + 0.1f * static_cast<float>(i));
            source->Play();
        }
    }
};

// The dense frame in a fresh world, drawn into a headless target of the
// given size unless `attach` is false; a few frames first so uploads,
// buffers and pools settle.
class FrameFixture {
public:
    FrameFixture(benchmark::State& state, bool attach) {
        const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
        engine::Screen::SetResolution(width, height);
        if (attach && !(_surface = bench::AttachHeadless(state, width, height))) return;
        _frame = std::make_unique<DenseFrame>(_world);
        _world.Step(30);
        _ready = true;
    }

    bool ready() const { return _ready; }
    void Step() { _world.Step(); }
    const std::shared_ptr<engine::RenderSurface>& surface() const { return _surface; }

private:
    engine::testing::World _world;
    std::shared_ptr<engine::RenderSurface> _surface;
    std::unique_ptr<DenseFrame> _frame;
    bool _ready = false;
};

void BM_Simulate(benchmark::State& state) {
    FrameFixture fixture(state, false);
    if (fixture.ready()) bench::TimeFrames(state, fixture);
}

void RenderBench(benchmark::State& state, bool finish) {
    FrameFixture fixture(state, true);
    if (!fixture.ready()) return;
    bench::TimeRenderStep(state, fixture, finish);
    state.counters["drawCalls"] = engine::SceneRenderer::lastDrawCalls();
}

void BM_RenderCpuSide(benchmark::State& state) { RenderBench(state, false); }
void BM_RenderFinishedFrame(benchmark::State& state) { RenderBench(state, true); }

// Everything a steady frame does with a renderer attached.
void BM_WholeFrame(benchmark::State& state) {
    FrameFixture fixture(state, true);
    if (!fixture.ready()) return;
    bench::TimeFrames(state, fixture);
    state.counters["drawCalls"] = engine::SceneRenderer::lastDrawCalls();
}

BENCHMARK(BM_Simulate)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderCpuSide)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFinishedFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
