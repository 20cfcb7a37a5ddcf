// The templates of the game's screens ("Screens/..."). Screens not yet laid
// out are a full-screen rect with their screen component.

#include "engine/core/GameObject.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flumo/tween/CanvasGroupProvider.h"
#include "flumo/tween/RectPositionProvider.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/RateUI.h"
#include "game/templates/TemplateBuild.h"
#include "sdk/widgets/templates/PromptTemplates.h"

namespace Game {

namespace {

using TemplateBuild::RectOf;

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
constexpr float kPromptRaise = 170.0f;

// A screen filling its container.
template <class Screen>
engine::GameObject* BuildScreen(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    RectOf(root)->SetSizeDelta(engine::Vector2(kReferenceWidth, kReferenceHeight));
    root->AddComponent<Screen>();
    return root;
}

// The toast: a message line on a panel that rises and fades out over the
// display time; no title text and no buttons. Alerts are never preloaded: a
// dormant copy in the cache is what look-ups by type would find.
engine::GameObject* BuildNotificationUI() {
    engine::GameObject* root = BuildScreen<NotificationUI>("NotificationUI");
    auto* toast = root->GetComponent<NotificationUI>();
    toast->isPreloadSpawn = false;

    engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
    RectOf(panel)->SetSizeDelta(engine::Vector2(900.0f, 160.0f));
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* message = engine::GameObject::CreateUI("Message", panel->transform());
    RectOf(message)->SetSizeDelta(engine::Vector2(860.0f, 140.0f));
    auto* text = message->AddComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetFontSize(44);
    toast->message = message;

    auto* rise = panel->AddComponent<Flumo::RectPositionProvider>();
    rise->from = engine::Vector3(0.0f, 0.0f, 0.0f);
    rise->to = engine::Vector3(0.0f, 160.0f, 0.0f);
    rise->settings.root = panel->transform();
    rise->settings.playOnEnable = false;
    auto* fade = panel->AddComponent<Flumo::CanvasGroupProvider>();
    fade->canvasGroup = group;
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->settings.playOnEnable = false;
    toast->positionProvider = rise;
    toast->groupProvider = fade;
    return root;
}

// The rating host: the SDK's star prompt inside, kept for the next opening
// instead of destroying itself when answered.
engine::GameObject* BuildRateUI() {
    engine::GameObject* root = BuildScreen<RateUI>("RateUI");
    auto* screen = root->GetComponent<RateUI>();
    engine::GameObject* prototype = engine::Prefabs::Prototype(Ovix::PromptTemplates::PopupRatingStar);
    if (!prototype) return root;
    engine::GameObject* prompt = engine::Instantiate(prototype, root->transform());
    prompt->SetName("PopupRating");
    auto* rating = prompt->GetComponent<Ovix::PopupRating>();
    rating->_isAutoHideAndDestroy = false;
    // The prompt's panel stands above the place of the bottom MREC, which the
    // splash may show again after the prompt has dismissed the ads; it grows
    // by the feedback field both ways and still keeps clear of it.
    if (engine::RectTransform* panel = rating->_panelRectTransform.Get())
        panel->SetAnchoredPosition(engine::Vector2(0.0f, kPromptRaise));
    screen->_popupRating = rating;
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/RateUI", BuildRateUI);
ENGINE_PREFAB("Screens/NotificationUI", BuildNotificationUI);

} // namespace Game
