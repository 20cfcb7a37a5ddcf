// The screen templates of the screen system's tests.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/UITransition.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace PresentationTest {

namespace {

// The cast is unchecked, so pass only objects whose transform really is a RectTransform, as with
// the CreateUI objects used here.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// Adds T to the root itself, which is why the builders below can fetch it again with GetComponent
// and adjust its flags without a null check.
template <class T>
engine::GameObject* BuildScreen(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    RectOf(root)->SetSizeDelta(engine::Vector2(1080.0f, 1920.0f));
    root->AddComponent<T>();
    return root;
}

engine::GameObject* BuildScreenA() { return BuildScreen<ScreenA>("ScreenA"); }
engine::GameObject* BuildScreenB() { return BuildScreen<ScreenB>("ScreenB"); }
engine::GameObject* BuildScreenA2() { return BuildScreen<ScreenA2>("ScreenA2"); }

engine::GameObject* BuildLazyScreen() {
    engine::GameObject* root = BuildScreen<LazyScreen>("LazyScreen");
    // With this flag off, a screen list that names the template does not leave a cached instance;
    // the hub test expects IsExist<LazyScreen>() to be false.
    root->GetComponent<LazyScreen>()->isPreloadSpawn = false;
    return root;
}

engine::GameObject* BuildRemoveOnHideScreen() {
    engine::GameObject* root = BuildScreen<RemoveOnHideScreen>("RemoveOnHideScreen");
    auto* view = root->GetComponent<RemoveOnHideScreen>();
    view->isRemoveOnHide = true;
    view->isPreloadSpawn = false;
    return root;
}

engine::GameObject* BuildSlideScreen() {
    engine::GameObject* root = BuildScreen<SlideScreen>("SlideScreen");
    root->GetComponent<SlideScreen>()->isPreloadSpawn = false;
    // The sliding part is a child as large as the screen, 1080 x 1920, so a slide to the right
    // starts a full width away, at x = -1080.
    engine::GameObject* content = engine::GameObject::CreateUI("Container", root->transform());
    RectOf(content)->SetSizeDelta(engine::Vector2(1080.0f, 1920.0f));
    auto* transition = root->AddComponent<Kivo::UITransition>();
    // The transition sits on the root but moves the child. Without this reference the slide test
    // would not find "Container" as its target.
    transition->contentUI = RectOf(content);
    transition->openingTweenSettings().transition = Kivo::TransitionType::SlideRight;
    transition->closingTweenSettings().transition = Kivo::TransitionType::SlideRight;
    return root;
}

engine::GameObject* BuildTestAlert() {
    engine::GameObject* root = BuildScreen<TestAlert>("TestAlert");
    auto* alert = root->GetComponent<TestAlert>();
    // A dormant preloaded copy would be what look-ups by type find.
    alert->isPreloadSpawn = false;

    engine::GameObject* title = engine::GameObject::CreateUI("Title", root->transform());
    // The template texts are shared constants, so a test can tell a label that was left alone from
    // one that was overwritten.
    title->AddComponent<engine::Text>()->SetText(kTemplateTitle);
    engine::GameObject* message = engine::GameObject::CreateUI("Message", root->transform());
    message->AddComponent<engine::UIRichTextLabel>()->SetText(kTemplateMessage);
    engine::GameObject* ok = engine::GameObject::CreateUI("OkButton", root->transform());
    engine::GameObject* cancel = engine::GameObject::CreateUI("CancelButton", root->transform());

    // Title and message are handed over as objects, the two buttons as Button components; each
    // reference points at a child of this same root.
    alert->title = title;
    alert->message = message;
    alert->okButton = ok->AddComponent<engine::Button>();
    alert->cancelButton = cancel->AddComponent<engine::Button>();
    return root;
}

} // namespace

// Ties each path constant to its builder. Tests name screens by these paths, in Preload calls or
// through a screen list, so a builder without an entry here cannot be reached that way.
ENGINE_PREFAB(kScreenAPath, BuildScreenA);
ENGINE_PREFAB(kScreenBPath, BuildScreenB);
ENGINE_PREFAB(kScreenA2Path, BuildScreenA2);
ENGINE_PREFAB(kLazyScreenPath, BuildLazyScreen);
ENGINE_PREFAB(kRemoveOnHidePath, BuildRemoveOnHideScreen);
ENGINE_PREFAB(kSlideScreenPath, BuildSlideScreen);
ENGINE_PREFAB(kAlertPath, BuildTestAlert);

} // namespace PresentationTest
