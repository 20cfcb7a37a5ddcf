// The densest screen of the game as one steady frame: 200 UI graphics in a
// laid-out column (20 rows of 8 sliced images and 2 rich-text labels), 20 of
// the labels pulsing under scale tweens, 100 behaviours moving their objects, 20
// routines waiting a frame, and a HUD row at the top of the column whose
// score and combo labels are rich-text labels too: a new score of a new width
// lays out the whole column again.
//
// Reports, each with its allocations per frame:
//   BM_HudFrame             `Player::Step` with nothing new to show
//   BM_HudFrameLabelChange  the same with the score and combo given new text
//                           every frame (target 100 us, 0 allocations)
//   BM_HudFrameLabelResize  the same with new texts of a new width every
//                           frame: each frame lays the column out again
// Baselines in the same program: a plain loop over 300 structs and a
// virtual-call loop over 300 heap objects, the count of graphics and movers.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace bench {

// Moves its object up and down, as the notes and sparkles of a screen do.
class HudMover : public engine::Behaviour {
    ENGINE_OBJECT(HudMover, engine::Behaviour, "Bench", 0)

protected:
    void Update() override {
        engine::Vector3 p = transform()->localPosition();
        p.y += 3.0f * engine::Time::deltaTime();
        if (p.y > 5.0f) p.y -= 10.0f;
        transform()->SetLocalPosition(p);
    }
};

// Hosts one routine that waits a frame, over and over.
class HudWaiter : public engine::Behaviour {
    ENGINE_OBJECT(HudWaiter, engine::Behaviour, "Bench", 0)

public:
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_yield nullptr;
        }
    }
    int ticks = 0;
};

} // namespace bench

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;

struct HudScreen {
    engine::UIRichTextLabel* score = nullptr;
    engine::UIRichTextLabel* combo = nullptr;

    HudScreen() {
        GameObject* canvas = ui::Canvas("Hud", 0);
        auto sprite = engine::Sprite::Create(engine::Texture2D::Create(64, 64), engine::Rect(0, 0, 64, 64),
                                             Vector2(0.5f, 0.5f), 100.0f, engine::Vector4(12, 12, 12, 12));
        engine::VerticalLayoutGroup* list = ui::Column(canvas, "List", 4.0f, engine::RectOffset(8, 8, 8, 8));
        engine::HorizontalLayoutGroup* hud = ui::Row(list->rectTransform(), "HudRow", 12.0f);
        score = ui::Label(hud->rectTransform(), "Score", "<b>0</b>", 40.0f, Vector2(300, 80));
        combo = ui::Label(hud->rectTransform(), "Combo", "x<color=#FFD700>0</color>", 40.0f, Vector2(200, 80));
        for (int row = 0; row < 20; ++row) {
            engine::RectTransform* rowRect = ui::Panel(list->rectTransform(), "Row" + std::to_string(row));
            rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(2.0f);
            for (int i = 0; i < 8; ++i) {
                engine::Image* image = ui::Image(rowRect, "Icon", engine::Color::white, Vector2(60, 60), sprite);
                image->SetType(engine::Image::Type::Sliced);
                image->gameObject()->AddComponent<engine::LayoutElement>()->SetMinWidth(40.0f);
            }
            for (int i = 0; i < 2; ++i) {
                engine::UIRichTextLabel* label = ui::Label(
                    rowRect, "Label", "Score <b>" + std::to_string(row * 10 + i) + "</b>", 28.0f, Vector2(160, 60));
                if (i == 0) engine::tween::Scale(label->transform(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            }
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Mover");
            go->transform()->SetLocalPosition(engine::Vector3(0.05f * static_cast<float>(i), 0, 0));
            go->AddComponent<bench::HudMover>();
        }
        for (int i = 0; i < 20; ++i) {
            auto* waiter = GameObject::Create("Waiter")->AddComponent<bench::HudWaiter>();
            waiter->StartCoroutine(waiter->Tick());
        }
        engine::CanvasUpdateRegistry::PerformUpdate();
    }
};

// A fresh world holding the screen, stepped a few frames so caches, pools and
// scratch buffers settle before the timing.
class HudFixture {
public:
    HudFixture() {
        _screen = std::make_unique<HudScreen>();
        _world.Step(30);
    }
    engine::testing::World& world() { return _world; }
    HudScreen& screen() { return *_screen; }

private:
    engine::testing::World _world{1.0f / 60.0f};
    std::unique_ptr<HudScreen> _screen;
};

void BM_HudFrame(benchmark::State& state) {
    HudFixture fixture;
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) fixture.world().Step();
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// Steps the screen with the score and combo given the next of `scores` and
// `combos` every frame. The texts are built before the timing: the screen's
// cost is measured, not the caller's string formatting.
void RunLabelChanges(benchmark::State& state, const std::vector<std::string>& scores,
                     const std::vector<std::string>& combos) {
    HudFixture fixture;
    std::size_t frame = 0;
    HudScreen& screen = fixture.screen();
    for (std::size_t i = 0; i < scores.size(); ++i) {  // every text seen once: a steady state, not a first sight
        screen.score->SetText(scores[i]);
        screen.combo->SetText(combos[i % combos.size()]);
        fixture.world().Step();
    }
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        ++frame;
        screen.score->SetText(scores[frame % scores.size()]);
        screen.combo->SetText(combos[frame % combos.size()]);
        fixture.world().Step();
    }
    bench::AllocationCounter::Report(state, before);
}

// A score counting up: long enough to pass the small-string buffer, as a
// formatted score with markup does. Its width stays; the combo's changes when
// it gains a digit.
void BM_HudFrameLabelChange(benchmark::State& state) {
    std::vector<std::string> scores, combos;
    for (int i = 0; i < 64; ++i) {
        scores.push_back("<b>" + std::to_string(1000000 + i * 137) + "</b>");
        combos.push_back("x<color=#FFD700>" + std::to_string(i) + "</color>");
    }
    RunLabelChanges(state, scores, combos);
}
BENCHMARK(BM_HudFrameLabelChange)->Unit(benchmark::kMicrosecond);

// The same with texts whose width changes every frame, so that every frame
// lays the column out again: the cost of a label change that moves the screen.
void BM_HudFrameLabelResize(benchmark::State& state) {
    std::vector<std::string> scores, combos;
    for (int i = 0; i < 64; ++i) {
        const int score = i % 2 == 0 ? i : 1000000 + i;
        scores.push_back("<b>" + std::to_string(score) + "</b>");
        combos.push_back("x<color=#FFD700>" + std::to_string(i % 2 == 0 ? i : 100 * i) + "</color>");
    }
    RunLabelChanges(state, scores, combos);
}
BENCHMARK(BM_HudFrameLabelResize)->Unit(benchmark::kMicrosecond);

// Baselines: the same count of elements as a plain struct loop and as a
// virtual-call loop over heap objects.
struct PlainElement {
    float y = 0.0f;
    float speed = 3.0f;
};

void BM_HudBaselinePlainLoop(benchmark::State& state) {
    std::vector<PlainElement> elements(300);
    for (auto _ : state) {
        for (PlainElement& e : elements) {
            e.y += e.speed * (1.0f / 60.0f);
            if (e.y > 5.0f) e.y -= 10.0f;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HudBaselinePlainLoop)->Unit(benchmark::kMicrosecond);

struct VirtualElement {
    virtual ~VirtualElement() = default;
    virtual void Tick() { y = y > 5.0f ? y - 10.0f : y + 0.05f; }
    float y = 0.0f;
};

void BM_HudBaselineVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<VirtualElement>> elements;
    for (int i = 0; i < 300; ++i) elements.push_back(std::make_unique<VirtualElement>());
    for (auto _ : state) {
        for (auto& e : elements) e->Tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HudBaselineVirtualLoop)->Unit(benchmark::kMicrosecond);

} // namespace
