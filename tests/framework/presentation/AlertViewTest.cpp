/*
 * Tests the life of an alert from request to removal: opening it through the root, filling in its
 * texts and buttons, closing it by click or timeout, and reporting problems. Each test fills an
 * AlertSetup, opens an alert and advances the world by hand, so time passes only when a test steps
 * it. Weak-style references show when an alert is really gone, and the world's log shows what was
 * reported.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "framework/presentation/AlertView.h"
#include "framework/presentation/RootUI.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {
namespace {

// An alert class that no template is made of.
class UnlistedAlert : public Kivo::AlertView {
    ENGINE_OBJECT(UnlistedAlert, Kivo::AlertView, "Tests", 0)

public:
    UnlistedAlert() = default;
    UnlistedAlert(const UnlistedAlert& other) = default;
};

class AlertViewTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        // Templates are loaded after the base set-up; opening TestAlert and ScreenA relies on
        // them.
        Preload({kScreenAPath, kAlertPath});
    }
    static void Click(engine::Button* button) {
        // Default event data is enough because the handler is called directly, without any pointer
        // position or hit test.
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    // The title is read from a Text and the message from a rich text label. Both helpers use the
    // component without a null check, so they fit only holders that have it.
    static std::string TitleText(TestAlert* alert) { return alert->title->GetComponent<engine::Text>()->text(); }
    static std::string MessageText(TestAlert* alert) {
        return std::string(alert->message->GetComponent<engine::UIRichTextLabel>()->text());
    }
};

TEST_F(AlertViewTest, AnAlertWithoutCallbacksOrTimeStaysWithBothButtonsHidden) {
    TestAlert* alert = root->OpenAlert<TestAlert>(Kivo::AlertSetup{});
    ASSERT_NE(alert, nullptr);
    // The reference turns false once the alert is destroyed, whereas the raw pointer would dangle
    // and must not be used after that.
    const engine::Ref<TestAlert> ref(alert);
    EXPECT_TRUE(alert->IsShowing());
    // A button is shown only when its callback is set, and this setup has neither.
    EXPECT_FALSE(alert->okButton->gameObject()->activeSelf());
    EXPECT_FALSE(alert->cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(TitleText(alert), kTemplateTitle);
    EXPECT_EQ(MessageText(alert), kTemplateMessage);
    EXPECT_TRUE(world.logs().Contains("[View] Spawn Alert view: TestAlert(Clone)"));
    EXPECT_TRUE(world.logs().Contains("[View] Opened view: TestAlert(Clone)"));
    // With no display time given, the alert must not expire, however long the world runs.
    world.StepSeconds(10.0f);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(alert->IsShowing());
}

TEST_F(AlertViewTest, PressingOkCallsBackOnceAndDestroysTheAlert) {
    int calls = 0;
    Kivo::AlertSetup setup;
    setup.message = "Sure?";
    setup.onOk = [&] { ++calls; };
    setup.timeHide = 2.0f;
    TestAlert* alert = root->OpenAlert<TestAlert>(setup);
    ASSERT_NE(alert, nullptr);
    const engine::Ref<TestAlert> ref(alert);
    EXPECT_EQ(MessageText(alert), "Sure?");
    EXPECT_EQ(TitleText(alert), kTemplateTitle);  // an empty title keeps the template's
    EXPECT_TRUE(alert->okButton->gameObject()->activeSelf());
    EXPECT_FALSE(alert->cancelButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(alert->timeHide, 2.0f);

    world.StepSeconds(1.0f);
    Click(alert->okButton.Get());
    EXPECT_EQ(calls, 1);
    // The click only marks the object; it is destroyed in the next step, which is why it can still
    // be read here.
    EXPECT_TRUE(alert->gameObject()->IsMarkedForDestroy());
    world.Step();
    EXPECT_FALSE(ref);
    // This goes past the original two-second display time, to show that the timer does not call
    // back after the alert is gone.
    world.StepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AlertViewTest, CancelCallsItsOwnCallback) {
    int ok = 0;
    int cancel = 0;
    Kivo::AlertSetup setup;
    setup.onOk = [&] { ++ok; };
    setup.onCancel = [&] { ++cancel; };
    TestAlert* alert = root->OpenAlert<TestAlert>(setup);
    const engine::Ref<TestAlert> ref(alert);
    // Both callbacks are set, so the counts show that the buttons are not crossed. Cancel also
    // removes the alert on the next step.
    Click(alert->cancelButton.Get());
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(AlertViewTest, TheDisplayTimeCountsScaledSeconds) {
    Kivo::AlertSetup setup;
    setup.timeHide = 2.0f;
    const engine::Ref<TestAlert> running(root->OpenAlert<TestAlert>(setup));
    // 1.9 s is just short of the 2 s limit; the next 0.2 s brings the total to 2.1 and crosses it.
    world.StepSeconds(1.9f);
    EXPECT_TRUE(running);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(running);

    world.SetTimeScale(0.0f);
    const engine::Ref<TestAlert> paused(root->OpenAlert<TestAlert>(setup));
    // At a time scale of 0 these five seconds add nothing to the display time, so the full two
    // seconds are still to run once the scale is back at 1.
    world.StepSeconds(5.0f);
    EXPECT_TRUE(paused);
    world.SetTimeScale(1.0f);
    world.StepSeconds(2.1f);
    EXPECT_FALSE(paused);
}

TEST_F(AlertViewTest, EveryRequestIsAFreshCopyOutsideTheCacheAndHistory) {
    root->Open<ScreenA>();
    // Counted after the screen is open and before any alert, so a cached alert would raise the
    // number.
    const size_t cached = root->GetAll(true)->size();
    Kivo::AlertSetup setup;
    setup.title = "One";
    TestAlert* first = root->OpenAlert<TestAlert>(setup);
    // The same setup object is reused on purpose: the first alert must keep "One" after this
    // change.
    setup.title = "Two";
    TestAlert* second = root->OpenAlert<TestAlert>(setup);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->gameObject(), second->gameObject());
    EXPECT_EQ(TitleText(first), "One");
    EXPECT_EQ(TitleText(second), "Two");
    EXPECT_EQ(first->transform()->parent(), scene.container);
    EXPECT_EQ(root->GetAll(true)->size(), cached);
    EXPECT_EQ(HistoryTypes(*root), (std::vector<std::string>{"ScreenA"}));
    // Two alerts are alive at this point, yet the lookup by type does not find them, because they
    // are outside the cache.
    EXPECT_FALSE(root->IsExist<TestAlert>());
}

TEST_F(AlertViewTest, AnAlertTypeWithoutTemplateIsReported) {
    // The missing template gives a null result and a log entry, so callers need to check the
    // pointer before use.
    EXPECT_EQ(root->OpenAlert<UnlistedAlert>(Kivo::AlertSetup{}), nullptr);
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error [View] Can't find view prefab for type: UnlistedAlert"));
}

TEST_F(AlertViewTest, TextHoldersWithoutATextComponentAreReported) {
    TestAlert* alert = root->OpenAlert<TestAlert>(Kivo::AlertSetup{});
    engine::GameObject* bare = engine::GameObject::CreateUI("Bare", alert->transform());
    // The holders are swapped after opening, so the two setters below meet an object without any
    // text component. Each logs its own message, naming the title or the message.
    alert->title = bare;
    alert->message = bare;
    alert->SetTile("Title");
    alert->SetMessage("Message");
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error The title object has neither a Text nor a UIRichTextLabel"));
    EXPECT_TRUE(world.logs().Contains("[Kivo] Error The message object has neither a Text nor a UIRichTextLabel"));
}

} // namespace
} // namespace PresentationTest
