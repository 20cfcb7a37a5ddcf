/*
 * Drives a loading overlay frame by frame in a simulated world and reads back its bar, its labels,
 * its active flag and the global time scale. Build creates an overlay and keeps it in the
 * fixture's pointer, through which Fill and Shown read. The timing tests call Show, step the world
 * and then call Hide, because stepping moves the bar and Hide gives the clock back. The template
 * test skips Build and puts a copy of the shipped overlay in the same pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scenes/Instantiate.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/widgets/SplashLoadingLite.h"
#include "sdk/widgets/templates/PromptTemplates.h"

namespace {

using Ovix::SplashLoadingLite;

// Which labels an overlay is given.
struct Labels {
    // The defaults give both legacy labels and no rich ones, so a test names just the members it
    // changes.
    bool legacyPercent = true;
    bool richPercent = false;
    bool legacyDots = true;
    bool richDots = false;
};

class LoadingOverlayTest : public ::testing::Test {
protected:
    // An overlay with a bar and the chosen labels, woken (and so hidden) by
    // activating the canvas it sits on, as a scene or a copy wakes it.
    SplashLoadingLite* Build(Labels labels = {}) {
        engine::GameObject* canvas = engine::ui::Canvas("Canvas");
        // The canvas stays inactive while the parts are attached, so the overlay finds its bar and
        // labels in place when SetActive(true) wakes it. A label that was not chosen is left
        // unset.
        canvas->SetActive(false);
        engine::GameObject* root = engine::ui::Panel(canvas, "Overlay")->gameObject();
        overlay = root->AddComponent<SplashLoadingLite>();
        overlay->_progressBar = engine::ui::Image(root, "Bar");
        if (labels.legacyPercent) overlay->_txtPercent = engine::ui::Text(root, "Percent", "");
        if (labels.richPercent) overlay->_txtPercentMesh = engine::ui::Label(root, "PercentMesh", "");
        if (labels.legacyDots) overlay->_txtLoading = engine::ui::Text(root, "Dots", "");
        if (labels.richDots) overlay->_txtLoadingMesh = engine::ui::Label(root, "DotsMesh", "");
        canvas->SetActive(true);
        return overlay;
    }
    float Fill() const { return overlay->_progressBar->fillAmount(); }
    bool Shown() const { return overlay->gameObject()->activeSelf(); }

    engine::testing::World world;
    // The overlay the helpers read. Build overwrites it without destroying the previous one, so a
    // test that builds several works on the latest.
    SplashLoadingLite* overlay = nullptr;
};

TEST_F(LoadingOverlayTest, TheBarFillsInFixedStepsOfRealTimeAndStaysUpWhenFull) {
    Build();
    EXPECT_FALSE(Shown()) << "hidden once awake";
    world.SetTimeScale(1.0f);
    overlay->Show(10.0f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Every value the bar takes, and the dots shown with it.
    std::vector<float> fills{Fill()};
    std::vector<std::string> dots{overlay->_txtLoading->text()};
    // The 720 frames must outlast the 10-second fill, so that the last value collected is where
    // the bar rests and not a point on its way up.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        world.Step();
        // Sampling once a frame catches each value only if the bar moves at most one step per
        // frame; two steps in one frame would lower the count checked below.
        if (Fill() != fills.back()) {
            fills.push_back(Fill());
            dots.push_back(overlay->_txtLoading->text());
        }
    }
    // fills[k] is the value of step k + 1 (the first step writes Show's 0 again).
    EXPECT_EQ(fills.size(), 304u);
    // The 304 values are the starting 0 and 303 rises, so one rise stands for about 10 / 303 =
    // 0.033 s. The bar then rests near 303 * 0.0033 = 0.9999, and the label cuts this to "99%"
    // where rounding would give "100%".
    EXPECT_GT(fills.back(), 0.999f);
    EXPECT_LT(fills.back(), 1.0f);
    EXPECT_TRUE(Shown()) << "a full bar waits for Hide";
    EXPECT_EQ(overlay->_txtPercent->text(), "99%");

    std::vector<int> dotChanges;
    std::vector<std::string> dotTexts;
    std::string last = "";
    // Since last starts empty, the blank text at the beginning is no change. The first dot sits at
    // index 7 and is noted as step 8; the next changes follow 7 steps apart, and four of them
    // complete one cycle.
    for (size_t k = 0; k < dots.size(); ++k) {
        if (dots[k] == last) continue;
        last = dots[k];
        dotChanges.push_back(static_cast<int>(k) + 1);
        dotTexts.push_back(dots[k]);
        if (dotChanges.size() == 4) break;
    }
    EXPECT_EQ(dotChanges, (std::vector<int>{8, 15, 22, 29}));
    EXPECT_EQ(dotTexts, (std::vector<std::string>{".", "..", "...", ""}));

    // Hide itself has to write the full bar and "100%", because the fill stopped just short of 1.
    overlay->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(overlay->_txtPercent->text(), "100%");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LoadingOverlayTest, EitherLabelKindShowsTheWholePercentage) {
    struct Case {
        Labels labels;
        const char* name;
    };
    for (const Case& c : {Case{{.legacyPercent = true, .richPercent = false}, "legacy"},
                          Case{{.legacyPercent = false, .richPercent = true}, "rich"}}) {
        SCOPED_TRACE(c.name);
        Build(c.labels);
        auto shown = [&] {
            return c.labels.legacyPercent ? overlay->_txtPercent->text() : overlay->_txtPercentMesh->text();
        };
        // These fractions are exact in binary, so the fill can be compared for equality and
        // cutting to a whole percentage loses nothing.
        for (auto [percent, text] : {std::pair{0.25f, "25%"}, std::pair{0.5f, "50%"}, std::pair{1.0f, "100%"}}) {
            // Show has not been called, so progress must reach the bar and label of a hidden
            // overlay too.
            overlay->UpdateProgress(percent);
            EXPECT_EQ(shown(), text);
            EXPECT_EQ(Fill(), percent);
        }
    }
    // With both, the legacy label is the one that shows.
    Build({.legacyPercent = true, .richPercent = true});
    overlay->UpdateProgress(0.5f);
    EXPECT_EQ(overlay->_txtPercent->text(), "50%");
    EXPECT_EQ(overlay->_txtPercentMesh->text(), "");
}

TEST_F(LoadingOverlayTest, TheRichDotsLabelCyclesAndMissingLabelsAreSkipped) {
    // No percentage label of either kind is set here, so Show, the steps and Hide must all cope
    // without one.
    Build({.legacyPercent = false, .legacyDots = false, .richDots = true});
    overlay->Show(2.0f);
    std::vector<std::string> seen{overlay->_txtLoadingMesh->text()};
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        if (overlay->_txtLoadingMesh->text() != seen.back()) seen.push_back(overlay->_txtLoadingMesh->text());
    }
    // Stops the test before the range below could reach past the end of a shorter list.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5),
              (std::vector<std::string>{"", ".", "..", "...", ""}));
    overlay->Hide();
    EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(LoadingOverlayTest, TheOverlayHoldsTheClockWithoutUnpausingAPausedGame) {
    Build();
    // A game paused before the overlay stays paused after it.
    world.SetTimeScale(0.0f);
    overlay->Show(10.0f);
    overlay->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // A second Show before Hide keeps the one hold; Hide lets the clock go.
    world.SetTimeScale(1.0f);
    overlay->Show(10.0f);
    world.Step(5);
    // If this call took a second hold, or remembered the 0 set by the first Show as the scale to
    // restore, the single Hide would leave the game stopped.
    overlay->Show(10.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    overlay->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Destroyed while up, it holds nothing any more.
    overlay->Show(10.0f);
    engine::Object::Destroy(overlay->gameObject());
    // The step lets the destruction take effect before the clock is read; the overlay pointer must
    // not be used after it.
    world.Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LoadingOverlayTest, TheShippedTemplateIsAWiredOverlay) {
    const auto* original = engine::Resources::Load<SplashLoadingLite>(std::string(Ovix::PromptTemplates::SplashLoadingLite));
    ASSERT_NE(original, nullptr);
    overlay = engine::Instantiate(original);
    EXPECT_FALSE(Shown());
    overlay->Show(1.0f);
    EXPECT_EQ(overlay->_txtPercent->text(), "0%");
    EXPECT_EQ(overlay->_txtLoading->text(), "");
    overlay->Hide();
    EXPECT_EQ(Fill(), 1.0f);
    // Build leaves this reference unset, so only the template can show that it is wired.
    EXPECT_NE(overlay->_canvasScaler.Get(), nullptr);
}

} // namespace
