// Layout and mesh rebuild of a screen of 200 graphics: a canvas holding a
// column of 20 rows, each row 8 sliced images and 2 rich-text labels. The
// layout and mesh rebuilds also run at 50, 800 and 3,200 graphics (rows of
// the same kind), reported per graphic, to show they grow linearly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

namespace ui = engine::ui;

// Each benchmark declares its World before its Screen, so the world exists while the constructor
// makes objects and outlives the pointers held here.
struct Screen {
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* column = nullptr;
    std::vector<engine::Image*> images;
    std::vector<engine::UIRichTextLabel*> labels;

    // Rows hold ten graphics each, so the count must be a multiple of ten: 50 gives 5 rows with 40
    // images and 10 labels, while 55 would build the same 5 rows and skew the per-graphic figure,
    // which divides by the requested count.
    explicit Screen(int graphics = 200) {
        canvas = ui::Canvas("Bench", 0);
        auto sprite = engine::Sprite::Create(engine::Texture2D::Create(64, 64), engine::Rect(0, 0, 64, 64),
                                             engine::Vector2(0.5f, 0.5f), 100.0f, engine::Vector4(12, 12, 12, 12));
        engine::VerticalLayoutGroup* list = ui::Column(canvas, "List", 4.0f, engine::RectOffset(8, 8, 8, 8));
        column = list->rectTransform();
        for (int row = 0; row < graphics / 10; ++row) {
            engine::RectTransform* rowRect = ui::Panel(column, "Row" + std::to_string(row));
            auto* layout = rowRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
            layout->SetSpacing(2.0f);
            for (int i = 0; i < 8; ++i) {
                engine::Image* image = ui::Image(rowRect, "Icon", engine::Color::white, engine::Vector2(60, 60), sprite);
                image->SetType(engine::Image::Type::Sliced);
                image->gameObject()->AddComponent<engine::LayoutElement>()->SetMinWidth(40.0f);
                images.push_back(image);
            }
            for (int i = 0; i < 2; ++i)
                labels.push_back(ui::Label(rowRect, "Label", "Score <b>" + std::to_string(row * 10 + i) + "</b>", 28.0f,
                                           engine::Vector2(160, 60)));
        }
        // Works off what building the screen has queued, so the first measured iteration doesn't
        // pay for the construction.
        engine::CanvasUpdateRegistry::PerformUpdate();
    }
};

void BM_UiLayoutRebuild(benchmark::State& state) {
    engine::testing::World world;
    Screen screen(static_cast<int>(state.range(0)));
    // Taken after the screen is built, so its own allocations stay out of the report.
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        // Calls the layout directly on the column. No PerformUpdate runs in the loop, so work that
        // waits for the registry isn't part of this figure.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(screen.column);
        benchmark::ClobberMemory();
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutRebuild)->Arg(50)->Arg(200)->Arg(800)->Arg(3'200)->Unit(benchmark::kMicrosecond);

void BM_UiMeshRebuildAll(benchmark::State& state) {
    engine::testing::World world;
    Screen screen(static_cast<int>(state.range(0)));
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        // Only vertices are marked, not layout. Without these marks the update below would have
        // nothing to rebuild and would measure the same as BM_UiIdleUpdate.
        for (engine::Image* image : screen.images) image->SetVerticesDirty();
        for (engine::UIRichTextLabel* label : screen.labels) label->SetVerticesDirty();
        engine::CanvasUpdateRegistry::PerformUpdate();
    }
    bench::AllocationCounter::Report(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiMeshRebuildAll)->Arg(50)->Arg(200)->Arg(800)->Arg(3'200)->Unit(benchmark::kMicrosecond);

// A resize of the column: layout of every row, then every mesh.
void BM_UiResizeLayoutAndMeshes(benchmark::State& state) {
    engine::testing::World world;
    // The default of 200 graphics. No item count is reported here, so the time is for the whole
    // screen and not per graphic.
    Screen screen;
    float width = 0.0f;
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        // Flips between 0 and -40, so each iteration really changes the column's width. The exact
        // comparison holds because only these two literals are ever assigned.
        width = width == 0.0f ? -40.0f : 0.0f;
        screen.column->SetOffsetMax(engine::Vector2(width, 0.0f));
        engine::CanvasUpdateRegistry::PerformUpdate();
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_UiResizeLayoutAndMeshes)->Unit(benchmark::kMicrosecond);

// New texts on the 40 labels: text layout, row layout, meshes.
void BM_UiTextChange(benchmark::State& state) {
    engine::testing::World world;
    Screen screen;
    int counter = 0;
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    for (auto _ : state) {
        // The number grows so that each iteration's text differs from the one before. All labels
        // get the same text, and building the strings counts towards both the time and the
        // allocations.
        ++counter;
        for (engine::UIRichTextLabel* label : screen.labels) label->SetText("Score <b>" + std::to_string(counter) + "</b>");
        engine::CanvasUpdateRegistry::PerformUpdate();
    }
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_UiTextChange)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed.
void BM_UiIdleUpdate(benchmark::State& state) {
    engine::testing::World world;
    Screen screen;
    const bench::AllocationSnapshot before = bench::AllocationCounter::Snapshot();
    // The constructor's update has already cleared the queue and nothing is marked since, so this
    // is the fixed cost that the other PerformUpdate figures include.
    for (auto _ : state) engine::CanvasUpdateRegistry::PerformUpdate();
    bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_UiIdleUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
