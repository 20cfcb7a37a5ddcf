/*
 * Tests the age prompt by making an instance of the shipped template and invoking its buttons'
 * click events. The age starts at 20 and stays between 11 and 36, where the two ends stand for
 * "<12" and ">35". Each change restarts a countdown on game time that dismisses the prompt, and a
 * submission stores a flag and logs the age. A test calls Build first, since it makes the world
 * and the prompt that the helpers read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/widgets/PopupAgeConsent.h"
#include "sdk/widgets/templates/PromptTemplates.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/widgets/PromptTestSupport.h"

namespace {

using Ovix::PopupAgeConsent;

// The entries go between the brackets as they are, so a caller passes complete JSON objects
// separated by commas, or nothing.
std::string RemoteDefaults(const std::string& entries) { return R"({"remoteDefaults": [)" + entries + "]}"; }

class AgePromptTest : public ::testing::Test {
protected:
    // The SDK with analytics up, and the shipped prompt made and shown.
    void Build(const std::string& remoteEntries = "") {
        sdk = prompttest::StartSdk(RemoteDefaults(remoteEntries));
        engine::Screen::SetResolution(1080, 1920);
        // This number comes back as "count=4" in the show and hide events, so it is set before
        // Show.
        Ovix::DataSdkManager::UserData::SetSessionCount(4);
        const auto* original = engine::Resources::Load<PopupAgeConsent>(std::string(Ovix::PromptTemplates::PopupAgeConsent));
        ASSERT_NE(original, nullptr);
        prompt = engine::Instantiate(original);
        prompt->Show([this] { ++dismissals; });
    }
    void Press(const engine::Ref<engine::Button>& button, int times = 1) {
        for (int i = 0; i < times; ++i) button->onClick().Invoke();
    }
    std::string AgeText() const { return prompt->_textAge->text(); }
    std::string CountDownText() const { return prompt->_textCountDown->text(); }
    bool SubmitShown() const { return prompt->_buttonSubmit->gameObject()->activeSelf(); }
    std::vector<std::string> Events(const std::string& name) const {
        // Logged events reach the analytics fake in a step, so reading them also moves the prompt
        // on by one frame.
        sdk->world.Step();
        return prompttest::EventParameters(*sdk, name);
    }

    std::unique_ptr<sdktest::SdkWorld> sdk;
    // Not owned here: the object lives in the world, so the pointer is cleared before that world
    // is destroyed.
    PopupAgeConsent* prompt = nullptr;
    int dismissals = 0;
};

TEST_F(AgePromptTest, NextStopsAtTheOverChoiceAndItsSubmissionIsStored) {
    Build();
    EXPECT_EQ(AgeText(), "20");
    EXPECT_EQ(CountDownText(), "Auto close and show later in 5s");
    // 20 + 15 = 35 is the last exact age; one more press gives 36, shown as ">35", and further
    // presses change nothing.
    Press(prompt->_buttonNext, 15);
    EXPECT_EQ(AgeText(), "35");
    Press(prompt->_buttonNext);
    EXPECT_EQ(prompt->AgeUser(), 36);
    EXPECT_EQ(AgeText(), ">35");
    Press(prompt->_buttonNext, 3);
    EXPECT_EQ(prompt->AgeUser(), 36);

    Press(prompt->_buttonSubmit);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(prompt->_buttonSubmit->interactable());
    EXPECT_TRUE(Ovix::DataSdkManager::UserData::IsAgeConsentSubmited());
    EXPECT_EQ(engine::Prefs::GetInt("ov_age_consent_submited"), 1);
    // In this event the count is the submitted age, while in the show and hide events below it is
    // the session count.
    EXPECT_EQ(Events("age_popup_submit"), (std::vector<std::string>{"count=36"}));

    prompt->Hide();
    EXPECT_EQ(Events("age_popup_show"), (std::vector<std::string>{"count=4"}));
    EXPECT_EQ(Events("age_popup_hide"), (std::vector<std::string>{"count=4"}));
}

TEST_F(AgePromptTest, PrevStopsAtTheUnderChoice) {
    Build();
    // 20 - 8 = 12 is the lowest exact age, and the next press gives 11, shown as "<12".
    Press(prompt->_buttonPrev, 8);
    EXPECT_EQ(AgeText(), "12");
    Press(prompt->_buttonPrev);
    EXPECT_EQ(prompt->AgeUser(), 11);
    EXPECT_EQ(AgeText(), "<12");
    Press(prompt->_buttonPrev, 2);
    EXPECT_EQ(prompt->AgeUser(), 11);
}

TEST_F(AgePromptTest, LeftAloneItClosesAboutSixScaledSecondsAfterShowAndStoresNothing) {
    Build();
    float elapsed = 0.0f;
    while (dismissals == 0 && elapsed < 10.0f) {
        sdk->world.Step();
        // Adding deltaTime measures scaled time, the same clock the countdown runs on.
        elapsed += engine::Time::deltaTime();
    }
    EXPECT_EQ(dismissals, 1);
    // One second passes before the counting starts and the countdown takes five, which makes six.
    EXPECT_NEAR(elapsed, 6.0f, 0.05f);
    EXPECT_EQ(CountDownText(), "Auto close and show later in 0s");
    EXPECT_FALSE(Ovix::DataSdkManager::UserData::IsAgeConsentSubmited());
    EXPECT_TRUE(Events("age_popup_submit").empty());

    // A paused game holds the countdown.
    dismissals = 0;
    prompt->Show([this] { ++dismissals; });
    sdk->world.SetTimeScale(0.0f);
    // Ten seconds would be enough for a dismissal if the countdown ran on real time.
    sdk->world.StepSeconds(10.0f);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(AgePromptTest, EachChangeRestartsTheCountdown) {
    Build();
    sdk->world.StepSeconds(3.05f);  // 1 s before counting, then 2 s
    EXPECT_EQ(CountDownText(), "Auto close and show later in 3s");
    Press(prompt->_buttonNext);
    EXPECT_EQ(CountDownText(), "Auto close and show later in 5s");
    // After a change the five seconds count at once, without the extra second that follows Show:
    // nothing happens at 4.9 seconds, and the prompt is dismissed by 5.1.
    sdk->world.StepSeconds(4.9f);
    EXPECT_EQ(dismissals, 0) << "the countdown started again at the change";
    sdk->world.StepSeconds(0.2f);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(AgePromptTest, TheSubmitButtonShowsAfterTheFirstChangeAndItsDelay) {
    struct Case {
        std::string remote;
        float delay;
    };
    for (const Case& c : {Case{"", 2.0f},  // the template's own delay
                          Case{R"({"key": "app_age_consent_time_show_submit_btn", "type": "Double", "value": "0"})", 0.0f},
                          Case{R"({"key": "app_age_consent_time_show_submit_btn", "type": "Double", "value": "1.5"})", 1.5f}}) {
        SCOPED_TRACE(c.delay);
        Build(c.remote);
        EXPECT_FALSE(SubmitShown());
        // Three seconds are longer than the longest delay of 2, so this shows that the delay does
        // not run from Show. They are also short of the six at which the prompt would dismiss
        // itself.
        sdk->world.StepSeconds(3.0f);
        EXPECT_FALSE(SubmitShown()) << "no change yet";
        Press(prompt->_buttonNext);
        EXPECT_FALSE(SubmitShown());
        if (c.delay > 0.0f) {
            // Checks 0.05 seconds on either side of the delay: for 1.5 seconds the button is still
            // hidden at 1.45 and shown at 1.55. A delay of zero still needs one frame.
            sdk->world.StepSeconds(c.delay - 0.05f);
            EXPECT_FALSE(SubmitShown());
            sdk->world.StepSeconds(0.1f);
        } else {
            sdk->world.Step();
        }
        EXPECT_TRUE(SubmitShown());
        prompt = nullptr;
        // Build makes the new world before its assignment drops the old one, so the old one is
        // destroyed here to keep two from existing at once.
        sdk.reset();
    }
}

TEST_F(AgePromptTest, WithBannersOffTheContentTakesTheirRoom) {
    Build(R"({"key": "ad_banner_active", "type": "Boolean", "value": "false"})");
    const engine::RectTransform* box = prompt->_rectBoxContent.Get();
    // With banners off the lower anchor moves from the template's 0.2 down to 0.1, so the box
    // grows into the freed strip.
    EXPECT_FLOAT_EQ(box->anchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(box->anchorMax().y, 0.9f);

    // Banners on: the template's own anchors.
    prompt = nullptr;
    sdk.reset();
    Build();
    EXPECT_FLOAT_EQ(prompt->_rectBoxContent->anchorMin().y, 0.2f);
}

} // namespace
