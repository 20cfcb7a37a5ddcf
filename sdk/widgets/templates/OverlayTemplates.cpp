// The loading overlay and the no-internet popup, at the resource paths the
// shipped settings name.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"
#include "sdk/widgets/InternetCheckerObject.h"
#include "sdk/widgets/SplashLoadingLite.h"
#include "sdk/widgets/templates/PromptTemplates.h"
#include "sdk/widgets/templates/TemplateParts.h"

namespace Ovix {

namespace {

// Above the ads' own canvases (the overlay canvas sits at 500).
constexpr int kLoadingOverlayOrder = 900;
// Higher than the loading overlay's order, so the popup is drawn over it when both are up.
constexpr int kNoInternetPopupOrder = 1000;

engine::GameObject* BuildSplashLoadingLite() {
    engine::GameObject* root = engine::ui::Canvas("SplashLoadingLite", kLoadingOverlayOrder);
    auto* overlay = root->AddComponent<SplashLoadingLite>();
    // The canvas builder supplies the scaler; the overlay's Awake uses this reference to set the
    // phone or tablet match.
    overlay->_canvasScaler = root->GetComponent<engine::CanvasScaler>();
    TemplateParts::Dimmer(root, 0.85f);

    engine::Image* track = engine::ui::Image(root, "ProgressTrack", engine::Color(0.25f, 0.25f, 0.25f, 1.0f),
                                             engine::Vector2(720.0f, 36.0f));
    engine::Image* fill = engine::ui::Image(track, "ProgressFill", engine::Color(0.18f, 0.62f, 0.95f, 1.0f));
    // UpdateProgress moves the bar through the fill amount alone, which cuts the visible part of a
    // Filled image; with a plain type the bar would not move. An amount of 0.5 shows half the
    // track's width.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    overlay->_progressBar = fill;

    engine::Text* percent = engine::ui::Text(root, "Percent", "0%", 40, engine::Vector2(300.0f, 60.0f));
    engine::ui::Place(engine::ui::RectOf(percent), engine::Vector2(0.0f, -70.0f), engine::Vector2(300.0f, 60.0f));
    // Just the legacy labels are wired; the rich-text references stay unset. Awake works out from
    // these references whether each label exists, so they have to be in place before it runs, or
    // the label would not be updated.
    overlay->_txtPercent = percent;
    engine::Text* dots = engine::ui::Text(root, "Dots", "", 48, engine::Vector2(300.0f, 60.0f));
    // Offsets of 70 up and down put the dots above the bar and the percentage below it: a 60 high
    // label at -70 spans -100 to -40, while the 36 high track reaches down to -18.
    engine::ui::Place(engine::ui::RectOf(dots), engine::Vector2(0.0f, 70.0f), engine::Vector2(300.0f, 60.0f));
    overlay->_txtLoading = dots;
    return root;
}
ENGINE_PREFAB(std::string(PromptTemplates::SplashLoadingLite), BuildSplashLoadingLite);

// The popup component is handed its two buttons and nothing else; title and message are fixed
// texts it holds no reference to from here.
engine::GameObject* BuildNetworkCheckNotify() {
    engine::GameObject* root = engine::ui::Canvas("NetworkCheckNotify", kNoInternetPopupOrder);
    auto* popup = root->AddComponent<InternetCheckerObject>();
    TemplateParts::Dimmer(root);
    engine::Image* box = TemplateParts::Box(root, "Box", engine::Vector2(860.0f, 620.0f));
    engine::Text* title = engine::ui::Text(box, "Title", "No Internet Connection", 52, engine::Vector2(780.0f, 90.0f),
                                           engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    engine::ui::Place(engine::ui::RectOf(title), engine::Vector2(0.0f, 200.0f), engine::Vector2(780.0f, 90.0f));
    engine::Text* message = engine::ui::Text(box, "Message", "Please check your connection and try again.", 38,
                                             engine::Vector2(760.0f, 160.0f), engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
    engine::ui::Place(engine::ui::RectOf(message), engine::Vector2(0.0f, 50.0f), engine::Vector2(760.0f, 160.0f));
    popup->_openSettings = TemplateParts::Button(box, "OpenSettings", "Settings", engine::Vector2(0.0f, -150.0f),
                                                 engine::Vector2(420.0f, 110.0f));
    // Half the box is 430 by 310, so an 80 unit square centred at 380, 260 ends 10 units inside
    // the top right corner.
    popup->_closeButton = TemplateParts::Button(box, "Close", "X", engine::Vector2(380.0f, 260.0f),
                                                engine::Vector2(80.0f, 80.0f), engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
    return root;
}
ENGINE_PREFAB(std::string(PromptTemplates::NetworkCheckNotify), BuildNetworkCheckNotify);

} // namespace

} // namespace Ovix
