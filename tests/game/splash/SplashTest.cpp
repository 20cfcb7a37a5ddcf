/*
 * Runs the splash canvas from its first frame to its end against a scripted SDK and checks the
 * loading bar, the length of the waits and the order of the SDK calls. A test sets the script's
 * fields, creates the splash and steps the world until the splash destroys itself, which empties
 * the fixture's reference to it. The script notes most calls with their times, and the tests read
 * stage lengths and order from those notes. A new script has to be installed with UseSdk before
 * the splash it is meant for is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/screens/HomeUI.h"
#include "game/splash/SplashManager.h"
#include "game/splash/SplashSdk.h"
#include "sdk/widgets/PopupAgeConsent.h"
#include "sdk/widgets/templates/PromptTemplates.h"

namespace {

// The SDK as the splash sees it, scripted by the test. Every call is written
// down as "Name:arg:arg" with the scaled and real time it came at.
class ScriptedSplashSdk : public Game::SplashSdk {
public:
    struct Call {
        std::string text;
        float time = 0.0f;
        float realTime = 0.0f;
    };

    // No value means the answer is not known yet, while false is an answer: the start has failed.
    std::optional<bool> adsInitialized = true;
    std::optional<bool> remoteInitialized = true;
    // The flags appear once this much scaled time has passed (0: from the start).
    float readyAfter = 0.0f;
    bool ageSubmitted = false;
    bool ageConsentActive = true;
    std::string splashMRecName = "mrec_bottom";
    std::vector<std::string> mrecs{"mrec_bottom", "mrec_top"};
    Ovix::SplashAdChoice choice{};
    bool hasAd = true;
    bool adReady = true;
    // Empty until the splash shows a full-screen ad, then holds its callback. The test calls it to
    // report the ad's end, or leaves it alone to play an ad that never reports.
    Ovix::AdShowDone shown;
    std::vector<Call> calls;
    std::string duration;

    // Both flags stay without a value until the scripted time has come, whatever the test put in
    // them.
    std::optional<bool> AdsInitialized() override { return Ready() ? adsInitialized : std::nullopt; }
    std::optional<bool> RemoteConfigInitialized() override { return Ready() ? remoteInitialized : std::nullopt; }
    void SetIsCanShowBackOpenAd(bool value) override { Note(std::string("BackOpenAd:") + (value ? "true" : "false")); }
    void StartInternetCheck() override { Note("StartCheck"); }
    bool IsAgeConsentSubmited() override { return ageSubmitted; }
    std::string SplashMRecAdName() override { return splashMRecName; }
    // Only the age consent key is scripted; any other key gets the caller's default.
    bool GetBoolean(std::string_view key, bool defaultValue) override {
        return key == "app_age_consent_active" ? ageConsentActive : defaultValue;
    }
    void PreloadTemplateResources() override { Note("PreloadTemplates"); }
    bool HasMRec(std::string_view adName) override {
        // The question is noted too, so a test can see which unit name the splash asked for.
        Note("HasMRec:" + std::string(adName));
        return std::find(mrecs.begin(), mrecs.end(), adName) != mrecs.end();
    }
    void ShowMRec(std::string_view placement, std::string_view adName) override {
        Note("ShowMRec:" + std::string(placement) + ":" + std::string(adName));
    }
    void HideMRec(std::string_view adName) override { Note("HideMRec:" + std::string(adName)); }
    Ovix::SplashAdChoice IsShowSplashAd() override {
        Note("IsShowSplashAd");
        return choice;
    }
    // This query and the readiness query below leave no note, so they never appear in the call
    // order a test compares.
    bool HasFullScreenAd(Ovix::AdUnitType, std::string_view) override { return hasAd; }
    void LoadFullScreenAd(Ovix::AdUnitType, std::string_view adName) override { Note("Load:" + std::string(adName)); }
    bool IsFullScreenAdReady(Ovix::AdUnitType, std::string_view) override { return adReady; }
    void ShowFullScreenAd(Ovix::AdUnitType type, std::string placement, std::string adName,
                          Ovix::AdShowDone onAdShowDone) override {
        Note(std::string(type == Ovix::AdUnitType::OpenAd ? "ShowOpenAd:" : "ShowInter:") + placement + ":" + adName);
        // The callback is stored and not called, so the splash goes on waiting until the test
        // reports or the splash's own limit ends the wait.
        shown = std::move(onAdShowDone);
    }
    void PreloadAdsManually() override { Note("PreloadAds"); }
    void AdBreakStart() override { Note("AdBreakStart"); }
    void LogEvent(std::string_view eventName, const Ovix::ParamDictionary& parameters) override {
        Note(std::string(eventName));
        // Keeps the duration only when it is sent as text; a number would leave the field empty
        // and fail the check on it.
        for (const auto& [name, value] : parameters)
            if (name == "duration" && std::holds_alternative<std::string>(value)) duration = std::get<std::string>(value);
    }

    // Returns the first call whose whole text matches, or null. The pointer leads into the vector,
    // so a call noted later can make it invalid.
    const Call* Find(std::string_view text) const {
        for (const Call& call : calls)
            if (call.text == text) return &call;
        return nullptr;
    }
    bool Has(std::string_view text) const { return Find(text) != nullptr; }
    // Matches from the start of the text only: "ShowMRec:splash_ad:" counts that placement with
    // any unit name but leaves out "ShowMRec:home:mrec_bottom".
    int Count(std::string_view prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const Call& call) { return call.text.rfind(prefix, 0) == 0; }));
    }

private:
    // Measured in scaled time, so the flags would not arrive while game time stands still.
    bool Ready() const { return engine::Time::time() >= readyAfter; }
    void Note(std::string text) {
        calls.push_back(Call{std::move(text), engine::Time::time(), engine::Time::realtimeSinceStartup()});
    }
};

class SplashTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the default script is in place before
    // a test creates a splash.
    SplashTest() { Game::SplashManager::UseSdk(sdk); }

    // The splash canvas as scene 0 holds it, woken.
    Game::SplashManager* Create() {
        // Builds the splash from its prefab. The reference kept here turns empty when the splash
        // is destroyed, which is how the loops below know that it has ended.
        engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(std::string(Game::kSplashCanvasPath));
        splash = engine::Instantiate(prototype)->GetComponent<Game::SplashManager>();
        return splash.Get();
    }
    float Bar() { return splash->_loadingBar->fillAmount(); }
    // Runs until the splash is gone, writing down the bar at the end of every frame.
    void RunToEnd(int maxFrames = 60 * 40) {
        // The limit of 60 x 40 = 2400 frames makes a splash that never ends fail a check instead
        // of hanging the run. The reference is tested again after the step because that step may
        // have destroyed the splash.
        for (int frame = 0; frame < maxFrames && splash; ++frame) {
            world.Step();
            if (splash) bars.push_back(Bar());
        }
    }
    bool BarReached(float value) const {
        // The bar has to stand at the value at the end of some frame; passing over it between two
        // frames does not count.
        return std::any_of(bars.begin(), bars.end(), [&](float bar) { return std::fabs(bar - value) < 1e-5f; });
    }

    // Declared first, so the world exists before the other members and outlives the reference to
    // the splash.
    engine::testing::World world;
    std::shared_ptr<ScriptedSplashSdk> sdk = std::make_shared<ScriptedSplashSdk>();
    engine::Ref<Game::SplashManager> splash;
    std::vector<float> bars;
};

TEST_F(SplashTest, TheBarEndsEachStageAtTheSumOfTheWeightsSoFar) {
    Create();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    world.Step();
    // The flags are there from the start, so the first stage is complete within a single step.
    EXPECT_NEAR(Bar(), 0.3f, 1e-6f);
    // Added by hand, because RunToEnd writes down only the frames it steps itself.
    bars.push_back(Bar());
    RunToEnd();
    ASSERT_FALSE(splash);
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    // Running sums of the stage weights 0.3, 0.25, 0.1, 0.1 and 0.25.
    for (float stageEnd : {0.3f, 0.55f, 0.65f, 0.75f, 1.0f}) EXPECT_TRUE(BarReached(stageEnd)) << stageEnd;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SplashTest, TheHandRidesTheBar) {
    Create();
    splash->LoadingProccess(0.5f);
    // The hand's way is 828 units long, so half a bar puts it at 0.5 x 828 = 414.
    EXPECT_FLOAT_EQ(splash->objHand->localPosition().x, 414.0f);
    splash->LoadingProccess(1.0f);
    EXPECT_FLOAT_EQ(splash->objHand->localPosition().x, 828.0f);
}

TEST_F(SplashTest, TheDotsCycleFromNoneToThree) {
    Create();
    std::vector<std::string> shown;
    // Five calls for a cycle of four texts: the fifth shows the return to no dots.
    for (int i = 0; i < 5; ++i) {
        splash->UpdateTextDots();
        shown.push_back(splash->_loadingText->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", ".", "..", "...", ""}));
}

// A configured unit holds the stage for its 3 s even when ads failed to start.
TEST_F(SplashTest, TheMRecStageLastsThreeSecondsWhenTheUnitExists) {
    struct Case {
        std::vector<std::string> mrecs;
        std::optional<bool> ads;
        float stage;
        int shows;
    };
    // With ads failed the unit still takes its 3 s but is not shown; with ads working it is shown
    // once; with no unit the stage takes no time.
    const Case cases[] = {{{"mrec_bottom"}, false, 3.0f, 0}, {{"mrec_bottom"}, true, 3.0f, 1}, {{}, true, 0.0f, 0}};
    for (const Case& c : cases) {
        // The sum is only a label that tells the cases apart: 3, 4 and 0.
        SCOPED_TRACE(c.stage + c.shows);
        // A new script for each case, so that calls noted in the one before cannot answer for this
        // one.
        sdk = std::make_shared<ScriptedSplashSdk>();
        Game::SplashManager::UseSdk(sdk);
        sdk->mrecs = c.mrecs;
        sdk->adsInitialized = c.ads;
        Create();
        RunToEnd();
        ASSERT_TRUE(sdk->Has("StartCheck"));
        ASSERT_TRUE(sdk->Has("PreloadTemplates"));
        // The scene's load takes a few frames of its own.
        const float stage = sdk->Find("PreloadTemplates")->time - sdk->Find("StartCheck")->time;
        EXPECT_GE(stage, c.stage);
        EXPECT_LT(stage, c.stage + 0.15f);
        // The prefix leaves out the MREC shown for home at the end of the splash.
        EXPECT_EQ(sdk->Count("ShowMRec:splash_ad:"), c.shows);
    }
}

TEST_F(SplashTest, AnEmptySplashMRecNameMeansTheBottomOne) {
    sdk->splashMRecName = "";
    Create();
    RunToEnd();
    // One unit name has to run through the whole chain: asked for, shown on the splash, hidden,
    // and shown again for home.
    EXPECT_TRUE(sdk->Has("HasMRec:mrec_bottom"));
    EXPECT_TRUE(sdk->Has("ShowMRec:splash_ad:mrec_bottom"));
    EXPECT_TRUE(sdk->Has("HideMRec:mrec_bottom"));
    EXPECT_TRUE(sdk->Has("ShowMRec:home:mrec_bottom"));
}

TEST_F(SplashTest, TheAgePromptShowsOnlyWhenAllItsConditionsHold) {
    struct Case {
        std::string path;
        bool answered;
        bool remote;
        bool shown;
    };
    const std::string prompt(Ovix::PromptTemplates::PopupAgeConsent);
    // Each of the first three rows breaks one condition and keeps the other two; only the last row
    // meets all three.
    const Case cases[] = {
        {"", false, true, false}, {prompt, true, true, false}, {prompt, false, false, false}, {prompt, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "' answered " << c.answered << " remote " << c.remote);
        sdk = std::make_shared<ScriptedSplashSdk>();
        Game::SplashManager::UseSdk(sdk);
        sdk->ageSubmitted = c.answered;
        sdk->ageConsentActive = c.remote;
        // The path is set on the woken splash but before the first step, early enough for the
        // stage that reads it.
        Create()->_popupAgeConsentPath = c.path;
        int promptsSeen = 0;
        for (int frame = 0; frame < 60 * 40 && splash; ++frame) {
            world.Step();
            const auto prompts = engine::Object::FindObjectsOfType<Ovix::PopupAgeConsent>();
            if (prompts.empty()) continue;
            ++promptsSeen;
            // The splash waits on the prompt until it is dismissed.
            EXPECT_FALSE(sdk->Has("HideMRec:mrec_bottom"));
            // The prompt is answered in the tenth frame it is seen, which proves that the splash
            // waits for it for as long as it is open.
            if (promptsSeen == 10) prompts.front()->SubmitAge(true);
        }
        EXPECT_FALSE(splash);
        EXPECT_EQ(promptsSeen > 0, c.shown);
        if (c.shown) {
            // Ten frames up to the answer and at most one more for the prompt to go away.
            EXPECT_LE(promptsSeen, 11);
        }
        EXPECT_TRUE(engine::Object::FindObjectsOfType<Ovix::PopupAgeConsent>().empty());
    }
}

TEST_F(SplashTest, AnOpenAdThatReportsEndsTheWaitAndAChosenAdNotShownWaitsThreeSeconds) {
    struct Case {
        bool ready;
        float reportAfter;
        float wait;
    };
    // The first ad comes up and reports after 1.2 s, which ends the wait at once. The second is
    // chosen but never ready; its -1 means that no report is sent, and the wait runs its full 3 s.
    const Case cases[] = {{true, 1.2f, 1.2f}, {false, -1.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        sdk = std::make_shared<ScriptedSplashSdk>();
        Game::SplashManager::UseSdk(sdk);
        sdk->choice = Ovix::SplashAdChoice{true, Ovix::AdUnitType::OpenAd, "splash_open"};
        sdk->adReady = c.ready;
        Create();
        // Stops in the frame where the wait begins: either the ad has handed over its callback or,
        // when no ad comes up, the splash MREC has been hidden.
        for (int frame = 0; frame < 60 * 40 && splash && !sdk->shown && !sdk->Has("HideMRec:mrec_bottom"); ++frame)
            world.Step();
        const float start = engine::Time::realtimeSinceStartup();
        EXPECT_EQ(sdk->Count("ShowOpenAd:splash_loading:splash_open"), c.ready ? 1 : 0);
        if (c.reportAfter > 0.0f) {
            world.StepSeconds(c.reportAfter);
            sdk->shown(Ovix::AdShowStatus::ShowOk);
        }
        RunToEnd();
        ASSERT_TRUE(sdk->Has("splash_loading_end"));
        // The wait is measured in real time from that frame to the end event; the tolerance allows
        // for a few frames.
        EXPECT_NEAR(sdk->Find("splash_loading_end")->realTime - start, c.wait, 0.05f);
    }
}

TEST_F(SplashTest, TheEndLogsWholeSecondsAndHandsTheAdsOverInOrder) {
    // The flags arrive late and the ad never reports, so the whole splash
    // takes a little under 15 s.
    sdk->readyAfter = 7.3f;
    // An answered age question keeps the prompt out, so nothing in this run waits for input.
    sdk->ageSubmitted = true;
    sdk->choice = Ovix::SplashAdChoice{true, Ovix::AdUnitType::OpenAd, "splash_open"};
    Create();
    RunToEnd();
    ASSERT_FALSE(splash);
    const ScriptedSplashSdk::Call* end = sdk->Find("splash_loading_end");
    ASSERT_NE(end, nullptr);
    const float first = sdk->calls.front().realTime;
    // The run has to last between 14.5 and 15 s: only there do cutting off and rounding differ, 14
    // against 15, and the logged text must be 14.
    ASSERT_GT(end->realTime - first, 14.5f);
    ASSERT_LT(end->realTime - first, 15.0f);
    EXPECT_EQ(sdk->duration, "14");

    std::vector<std::string> tail;
    // The last four calls in order: the end is logged before the ads are handed to home, and the
    // ad break starts last.
    for (auto it = sdk->calls.end() - 4; it != sdk->calls.end(); ++it) tail.push_back(it->text);
    EXPECT_EQ(tail, (std::vector<std::string>{"splash_loading_end", "BackOpenAd:true", "ShowMRec:home:mrec_bottom",
                                              "AdBreakStart"}));
    // Back-open ads are switched off by the very first call and allowed again only once the end
    // has been logged.
    EXPECT_EQ(sdk->calls.front().text, "BackOpenAd:false");
    EXPECT_TRUE(Kivo::Main::UI()->Get<Game::HomeUI>(true)->IsCanShowAd);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    // A report that arrives after the splash is gone changes nothing.
    const size_t calls = sdk->calls.size();
    ASSERT_TRUE(sdk->shown);
    // The script still holds the callback although its splash is destroyed; calling it must not
    // add a single SDK call.
    sdk->shown(Ovix::AdShowStatus::ShowOk);
    world.Step(2);
    EXPECT_EQ(sdk->calls.size(), calls);
}

TEST_F(SplashTest, TheCanvasFadesOutWithTheSplash) {
    Create();
    // A reference to the whole canvas object, so the last check covers the object and not just the
    // splash component on it.
    engine::Ref<engine::GameObject> canvas = splash->gameObject();
    ASSERT_TRUE(splash->_canvasGroup);
    EXPECT_EQ(splash->_canvasGroup->alpha(), 1.0f);
    RunToEnd();
    // One more frame after the splash has gone, so that the destruction of its canvas is complete
    // when it is checked.
    world.Step();
    EXPECT_FALSE(canvas);
}

} // namespace
