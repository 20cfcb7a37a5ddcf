/*
 * Drives the rating prompt through its two templates and checks what it answers, which events it
 * logs and which store page it opens. The fixture starts an SDK world and swaps the URL opener for
 * one that only records; Make then copies a template, sets its preset, listens for the answer and
 * shows it. The tests invoke button clicks directly and step the world where the prompt works over
 * several frames. Recorded answers, opened pages and logged events add up across the prompts of
 * one test, so a second prompt finds the first one's entries unless they are cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scenes/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "sdk/widgets/PopupRating.h"
#include "sdk/widgets/templates/PromptTemplates.h"
#include "tests/sdk/widgets/PromptTestSupport.h"

namespace {

using Ovix::PopupRating;

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.kivo.catdance";

class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() : sdk(prompttest::StartSdk()) {
        engine::UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // A prompt of the shipped template, shown, its answers recorded.
    PopupRating* Make(std::string_view path, int preset = 5) {
        auto* original = engine::Resources::Load<PopupRating>(std::string(path));
        EXPECT_NE(original, nullptr);
        prompt = engine::Instantiate(original);
        // Set before Show, because the reset on showing reads this value, clamps it and lights
        // that many stars.
        prompt->_currentNumStar = preset;
        prompt->OnPopupHide.Add([this](int stars) { answers.push_back(stars); });
        prompt->Show();
        return prompt;
    }
    PopupRating* MakeStars(int preset = 5) { return Make(Ovix::PromptTemplates::PopupRatingStar, preset); }
    PopupRating* MakeTwoButtons() { return Make(Ovix::PromptTemplates::PopupRatingTwoButtons); }

    int LitStars() const {
        int lit = 0;
        for (const auto& star : prompt->_starImages) lit += star->activeSelf();
        return lit;
    }
    bool Active(const engine::Ref<engine::GameObject>& object) const { return object->activeSelf(); }
    bool FieldShown() const { return prompt->_feedbackInput->gameObject()->activeSelf(); }
    float PanelHeight() const { return prompt->_panelRectTransform->rect().height; }
    std::vector<std::string> Submits() {
        return prompttest::EventParameters(*sdk, "app_review_submit");
    }
    // Steps real time until an answer came (or `limit` seconds passed); the seconds it took.
    float SecondsUntilAnswer(float limit = 2.0f) {
        // An answer already recorded ends the loop before its first step and gives 0, so clear
        // `answers` before waiting for a second prompt. The result is a whole number of frames,
        // which is why the caller that checks it allows 0.02 around 0.5.
        float elapsed = 0.0f;
        while (answers.empty() && elapsed < limit) {
            sdk->world.Step();
            elapsed += sdk->world.frameSeconds();
        }
        return elapsed;
    }

    std::unique_ptr<sdktest::SdkWorld> sdk;
    // Does not own the prompt. After its answer a prompt is destroyed by default, so a test that
    // looks at it later holds an engine::Ref or turns `_isAutoHideAndDestroy` off.
    PopupRating* prompt = nullptr;
    std::vector<int> answers;
    std::vector<std::string> opened;
};

TEST_F(RatingPromptTest, LowStarsOpenTheFeedbackFieldAndGrowThePanelOnce) {
    MakeStars(5);
    EXPECT_EQ(LitStars(), 5);
    EXPECT_TRUE(Active(prompt->_goodRateMessage));
    EXPECT_FALSE(Active(prompt->_badRateMessage));
    EXPECT_FALSE(Active(prompt->_normalMessage));
    EXPECT_FALSE(FieldShown());
    const float height = PanelHeight();
    const float fieldHeight = prompt->_feedbackInput->GetComponent<engine::RectTransform>()->rect().height;
    // With a height of 0 the growth checks below would hold without any growth, so the test stops
    // here.
    ASSERT_GT(fieldHeight, 0.0f);

    prompt->_starButtons[2]->onClick().Invoke();
    EXPECT_EQ(LitStars(), 3);
    EXPECT_TRUE(Active(prompt->_badRateMessage));
    EXPECT_FALSE(Active(prompt->_goodRateMessage));
    EXPECT_TRUE(FieldShown());
    EXPECT_FLOAT_EQ(PanelHeight(), height + fieldHeight);
    // Going from three stars to one stays in the low range, so the field's height must not be
    // added a second time. Index 0 is one star, and index 3 below is four, the lowest rating
    // tapped here that hides the field again.
    prompt->_starButtons[0]->onClick().Invoke();
    EXPECT_EQ(LitStars(), 1);
    EXPECT_FLOAT_EQ(PanelHeight(), height + fieldHeight) << "grown once";

    prompt->_starButtons[3]->onClick().Invoke();
    EXPECT_EQ(LitStars(), 4);
    EXPECT_FALSE(FieldShown());
    EXPECT_FLOAT_EQ(PanelHeight(), height);
}

TEST_F(RatingPromptTest, ALowRatingSendsTheFeedbackAndThanksWithoutTheStore) {
    MakeStars();
    prompt->_starButtons[2]->onClick().Invoke();
    prompt->_feedbackInput->SetText("\xC2\xA0 Nice GAME, ÉTÉ \xE3\x80\x80");  // no-break and ideographic spaces around
    // Taken while the prompt lives, so the last check can see that it is gone, which the raw
    // pointer could not tell.
    engine::Ref<PopupRating> alive(prompt);
    prompt->_submitButton->onClick().Invoke();
    EXPECT_FALSE(prompt->_submitButton->interactable());
    EXPECT_FALSE(prompt->_starButtons[4]->interactable());
    EXPECT_TRUE(Active(prompt->_thankForFeedbackMessage));
    // The expected text has lost its surrounding Unicode spaces and is lowercased beyond ASCII
    // too: "ÉTÉ" becomes "été".
    EXPECT_EQ(Submits(), (std::vector<std::string>{"status=star_3, message=nice game, été"}));

    // The thanks stay half a second of real time, also with the game paused.
    sdk->world.SetTimeScale(0.0f);
    EXPECT_NEAR(SecondsUntilAnswer(), 0.5f, 0.02f);
    EXPECT_EQ(answers, (std::vector<int>{3}));
    EXPECT_TRUE(opened.empty());
    // The answer comes first and the object goes afterwards, so one more frame is needed before
    // looking.
    sdk->world.Step();
    EXPECT_FALSE(alive) << "gone after Hide by default";
}

TEST_F(RatingPromptTest, AHighRatingOpensTheStorePageAFrameLater) {
    MakeStars();
    prompt->_starButtons[3]->onClick().Invoke();
    prompt->_submitButton->onClick().Invoke();
    EXPECT_EQ(Submits(), (std::vector<std::string>{"status=star_4"}));
    EXPECT_TRUE(opened.empty()) << "not inside the tap";
    sdk->world.Step();
    EXPECT_EQ(opened, (std::vector<std::string>{kStorePage}));
    SecondsUntilAnswer();
    EXPECT_EQ(answers, (std::vector<int>{4}));
}

TEST_F(RatingPromptTest, TheTwoButtonTypeSubmitsOneOrFiveStars) {
    MakeTwoButtons();
    // In this template `_button4Star` is the low choice: it answers 1 and opens nothing, while
    // `_button5Star` answers 5 and opens the store page.
    prompt->_button4Star->onClick().Invoke();
    EXPECT_FALSE(prompt->_button5Star->interactable());
    SecondsUntilAnswer();
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_TRUE(opened.empty());

    // Without this the wait below would return at once on the first prompt's answer.
    answers.clear();
    MakeTwoButtons();
    prompt->_button5Star->onClick().Invoke();
    SecondsUntilAnswer();
    EXPECT_EQ(answers, (std::vector<int>{5}));
    EXPECT_EQ(opened, (std::vector<std::string>{kStorePage}));
    EXPECT_EQ(Submits(), (std::vector<std::string>{"status=star_1", "status=star_5"}));
}

TEST_F(RatingPromptTest, ClosingAnswersMinusOneAndSubmitsNothing) {
    MakeStars();
    prompt->_closeButton->onClick().Invoke();
    // The answer is there right after the click, with no frame run in between.
    EXPECT_EQ(answers, (std::vector<int>{-1}));
    EXPECT_TRUE(Submits().empty());
    EXPECT_EQ(prompttest::EventParameters(*sdk, "app_review_show"), (std::vector<std::string>{""}));
}

TEST_F(RatingPromptTest, AKeptPromptAnswersOncePerShowingAndResetsOnTheNext) {
    MakeStars();
    prompt->_isAutoHideAndDestroy = false;
    prompt->_starButtons[1]->onClick().Invoke();
    prompt->_submitButton->onClick().Invoke();
    prompt->_closeButton->onClick().Invoke();  // closed during the thanks
    // A full second outlasts the half second of thanks, so a submit still pending after the close
    // would show up here as {-1, 2}.
    sdk->world.StepSeconds(1.0f);
    EXPECT_EQ(answers, (std::vector<int>{-1}));
    ASSERT_TRUE(prompt->gameObject()->activeSelf());

    prompt->Show();
    // Back to the preset of 5, not the two stars tapped in the previous showing.
    EXPECT_EQ(prompt->RateValue(), 5);
    EXPECT_TRUE(prompt->_submitButton->interactable());
    EXPECT_FALSE(FieldShown());
}

TEST_F(RatingPromptTest, ThePresetIsClampedAtEachReset) {
    // 7 comes down to 5, -2 rises to 0 with no star lit, and 2 passes unchanged.
    for (auto [preset, stars] : {std::pair{7, 5}, std::pair{-2, 0}, std::pair{2, 2}}) {
        MakeStars(preset);
        EXPECT_EQ(prompt->_currentNumStar, stars);
        EXPECT_EQ(prompt->RateValue(), stars);
        EXPECT_EQ(LitStars(), stars);
    }
}

TEST_F(RatingPromptTest, AStoreHostThatIsNoHostNameOpensNothing) {
    for (const char* host : {"evil.example/x?id=", "user@store.example", "", "store.example#"}) {
        SCOPED_TRACE(host);
        // The pointer leads into the old world, so it is dropped before that world is. The old
        // world is then destroyed before the next is built, so the two never overlap.
        prompt = nullptr;
        answers.clear();
        sdk.reset();
        // The host is pasted into the JSON without escaping, so a host added to the list must not
        // contain a quote or a backslash.
        sdk = std::make_unique<sdktest::SdkWorld>(std::string(R"({"SDK_AUTO_INIT": false, "STORE_HOST": ")") + host + "\"}");
        sdk->Build();
        engine::UrlOpener::Set([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        EXPECT_EQ(PopupRating::StorePageUrl(), "");
        MakeTwoButtons();
        prompt->_button5Star->onClick().Invoke();
        SecondsUntilAnswer();
        EXPECT_EQ(answers, (std::vector<int>{5})) << "the thanks and the answer follow all the same";
    }
    // `opened` is not cleared inside the loop, so this one check covers all four hosts.
    EXPECT_TRUE(opened.empty());
}

} // namespace
