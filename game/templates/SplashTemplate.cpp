// "Splash/SplashCanvas": the loading screen of scene 0, an overlay canvas
// above every screen of the game scene.
//
//   background  stretched over the screen
//   bar         828 wide near the bottom, filled from the left
//   hand        rides the bar: its parent sits at the bar's left end, so its
//               local x is the filled width
//   dots        under the bar
//   age prompt  the SDK's template, shown when due

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/splash/SplashManager.h"
#include "game/templates/TemplateBuild.h"
#include "sdk/widgets/templates/PromptTemplates.h"

namespace Game {

namespace {

// Above the game's screens and the ads' canvases, below the SDK's own loading overlay.
constexpr int kSplashCanvasOrder = 800;
constexpr float kBarY = -620.0f;
const engine::Vector2 kBarSize(SplashManager::kHandTravel, 40.0f);

engine::GameObject* BuildSplashCanvas() {
    engine::GameObject* root = engine::ui::Canvas("SplashCanvas", kSplashCanvasOrder);
    root->AddComponent<engine::CanvasGroup>();
    auto* splash = root->AddComponent<SplashManager>();
    splash->_canvasScaler = root->GetComponent<engine::CanvasScaler>();
    engine::ui::Image(root, "Background", engine::Color(0.98f, 0.8f, 0.86f, 1.0f));

    engine::Image* track = engine::ui::Image(root, "LoadingTrack", engine::Color(1.0f, 1.0f, 1.0f, 0.6f), kBarSize);
    engine::ui::Place(engine::ui::RectOf(track), engine::Vector2(0.0f, kBarY), kBarSize);
    engine::Image* fill = engine::ui::Image(track, "LoadingBar", engine::Color(1.0f, 0.45f, 0.65f, 1.0f));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    splash->_loadingBar = fill;

    engine::GameObject* handTrack =
        TemplateBuild::Box("HandTrack", track->transform(), engine::Vector2(-kBarSize.x / 2.0f, 0.0f), engine::Vector2());
    engine::Image* hand = engine::ui::Image(handTrack, "Hand", engine::Color::white, engine::Vector2(110.0f, 110.0f),
                                            TemplateBuild::UiSprite("tutorial_hand"));
    splash->objHand = hand->transform();

    engine::Text* dots = engine::ui::Text(root, "LoadingText", "", 56, engine::Vector2(300.0f, 70.0f));
    engine::ui::Place(engine::ui::RectOf(dots), engine::Vector2(0.0f, kBarY - 90.0f), engine::Vector2(300.0f, 70.0f));
    splash->_loadingText = dots;
    splash->_popupAgeConsentPath = std::string(Ovix::PromptTemplates::PopupAgeConsent);
    return root;
}

} // namespace

ENGINE_PREFAB(std::string(kSplashCanvasPath), BuildSplashCanvas);

} // namespace Game
