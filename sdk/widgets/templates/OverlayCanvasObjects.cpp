#include "sdk/widgets/templates/OverlayCanvasObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"
#include "sdk/widgets/AdBreak.h"
#include "sdk/widgets/BannerBackground.h"
#include "sdk/widgets/BannerCollapsiable.h"
#include "sdk/widgets/OverlayCanvas.h"

namespace Ovix {

namespace {

namespace ui = engine::ui;

engine::GameObject* DormantRoot(engine::GameObject* root, std::vector<engine::GameObject*>& roots) {
    root->SetActive(false);
    engine::Object::DontDestroyOnLoad(root);
    roots.push_back(root);
    return root;
}

// The collapsible MREC's backdrop over the lower half of the screen (the
// widget moves it to the upper half for a unit at the top), with the ad mark
// on its upper left and the close button on its upper right corner.
BannerCollapsiable* BuildCollapsible(engine::GameObject* canvas) {
    engine::RectTransform* host = ui::Panel(canvas, "BannerCollapsible");
    auto* widget = host->gameObject()->AddComponent<BannerCollapsiable>();

    engine::Image* backdrop = ui::Image(host, "Background");
    ui::Anchor(backdrop->rectTransform(), {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    engine::Image* adMark = ui::Image(backdrop, "AdIcon", engine::Color::white, {72.0f, 40.0f});
    ui::Anchor(adMark->rectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {72.0f, 40.0f});
    ui::Text(adMark, "Label", "Ad", 28, {0.0f, 0.0f}, engine::Color::white);

    engine::Image* closeImage = ui::Image(backdrop, "CloseButton", engine::Color::white, {96.0f, 96.0f});
    ui::Anchor(closeImage->rectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    ui::Text(closeImage, "Label", "X", 48, {0.0f, 0.0f}, engine::Color::white);
    auto* closeButton = closeImage->gameObject()->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(closeImage);

    widget->_bannerBg = backdrop;
    widget->_closeButton = closeButton;
    widget->_closeImage = closeImage;
    widget->_adIconImage = adMark;
    return widget;
}

// The strip on its own canvas, without a scaler: one unit is one screen
// pixel. The widget switches the canvas's object.
BannerBackground* BuildStrip(std::vector<engine::GameObject*>& roots) {
    engine::GameObject* root = DormantRoot(engine::GameObject::Create("BannerBackground"), roots);
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("Canvas", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::Image* strip = ui::Image(canvasObject, "Background", engine::Color::black);
    auto* widget = root->AddComponent<BannerBackground>();
    widget->_canvasUI = canvas;
    widget->_bannerBackground = strip;
    return widget;
}

} // namespace

OverlayCanvasObjects BuildOverlayCanvasObjects(std::vector<engine::GameObject*>& roots) {
    OverlayCanvasObjects objects;
    engine::GameObject* canvasRoot = DormantRoot(ui::Canvas("OverlayCanvas"), roots);
    objects.overlayCanvas = canvasRoot->AddComponent<OverlayCanvas>();
    objects.overlayCanvas->_canvasUI = canvasRoot->GetComponent<engine::Canvas>();
    objects.adBreak = ui::Panel(canvasRoot, "AdBreak")->gameObject()->AddComponent<AdBreak>();
    objects.bannerCollapsible = BuildCollapsible(canvasRoot);
    objects.bannerBackground = BuildStrip(roots);
    return objects;
}

} // namespace Ovix
