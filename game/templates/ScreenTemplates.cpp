// The templates of the game's screens ("Screens/..."). Screens not yet laid
// out are a full-screen rect with their screen component.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/makeover/MakeOverUI.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/screens/CoinUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/NotificationUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/SelectMusicUI.h"
#include "game/screens/SettingUI.h"
#include "game/screens/WinUI.h"

namespace Game {

namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// A screen filling its container.
template <class Screen>
engine::GameObject* BuildScreen(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    RectOf(root)->SetSizeDelta(engine::Vector2(kReferenceWidth, kReferenceHeight));
    root->AddComponent<Screen>();
    return root;
}

// The toast: a message line, no title text and no buttons. Alerts are never
// preloaded: a dormant copy in the cache is what look-ups by type would find.
engine::GameObject* BuildNotificationUI() {
    engine::GameObject* root = BuildScreen<NotificationUI>("NotificationUI");
    auto* toast = root->GetComponent<NotificationUI>();
    toast->isPreloadSpawn = false;
    engine::GameObject* message = engine::GameObject::CreateUI("Message", root->transform());
    message->AddComponent<engine::Text>();
    toast->message = message;
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/HomeUI", [] { return BuildScreen<HomeUI>("HomeUI"); });
ENGINE_PREFAB("Screens/CoinUI", [] { return BuildScreen<CoinUI>("CoinUI"); });
ENGINE_PREFAB("Screens/SettingUI", [] { return BuildScreen<SettingUI>("SettingUI"); });
ENGINE_PREFAB("Screens/SelectMusicUI", [] { return BuildScreen<SelectMusicUI>("SelectMusicUI"); });
ENGINE_PREFAB("Screens/ReviveUI", [] { return BuildScreen<ReviveUI>("ReviveUI"); });
ENGINE_PREFAB("Screens/WinUI", [] { return BuildScreen<WinUI>("WinUI"); });
ENGINE_PREFAB("Screens/MakeOverUI", [] { return BuildScreen<MakeOverUI>("MakeOverUI"); });
ENGINE_PREFAB("Screens/MusicDanceUI", [] { return BuildScreen<MusicDanceUI>("MusicDanceUI"); });
ENGINE_PREFAB("Screens/NotificationUI", BuildNotificationUI);

} // namespace Game
