/*
 * Forwards screen requests and canvas settings to the scene's RootUI, which OnInit looks up and
 * initialises, so OnInit has to come first. Methods that need the root fetch it through RootUI(),
 * and without one they log an error and do nothing or return null. The SetCanvasScaler overloads
 * each fill a ScalerSettings, and ConfigureScaler applies only the optional values that are
 * present.
 */
#include "framework/presentation/UIManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/kernel/Logg.h"
#include "framework/presentation/PresentationTexts.h"

namespace Kivo {

// The search happens only here, so a root created later is not picked up until this runs again.
void UIManager::OnInit() {
    *_rootUI = engine::Object::FindObjectOfType<::Kivo::RootUI>();
    if (::Kivo::RootUI* root = _rootUI->Get()) root->Initialize();
}

::Kivo::RootUI* UIManager::RootUI() const {
    // The ref is read at each call, so a root destroyed since OnInit also ends in the error line.
    if (::Kivo::RootUI* root = _rootUI->Get()) return root;
    Logg::LogError(PresentationTexts::kRootUINull);
    return nullptr;
}

void UIManager::Open(View* view, const engine::Args& data, bool isHidePrevPopup) {
    // The showing check is always on here, so a screen already showing is not opened or pushed
    // again. The result is dropped, which leaves the log as the only sign of failure.
    if (::Kivo::RootUI* root = RootUI()) root->Open(view, data, isHidePrevPopup, true);
}

void UIManager::OpenPrevious() {
    if (::Kivo::RootUI* root = RootUI()) root->OpenPrevious({});
}

const ::Kivo::RootUI::ViewList* UIManager::GetAll(bool isInitOnScene) {
    ::Kivo::RootUI* root = RootUI();
    // Null can mean a missing root or, for templates, that none has isInitOnScene set.
    return root ? root->GetAll(isInitOnScene) : nullptr;
}

void UIManager::Hide(View* view) {
    // This pops the history if the screen is on top; it does not start the screen's own hiding.
    if (::Kivo::RootUI* root = RootUI()) root->Hide(view);
}

void UIManager::HideAll() {
    if (::Kivo::RootUI* root = RootUI()) root->HideAll();
}

// Asks the screen directly, so it works without a root; null counts as not showing.
bool UIManager::IsShowing(const View* view) const { return view && view->IsShowing(); }

// ---- canvas ----

void UIManager::SetCanvas(int sortOrder, std::string sortingLayerName, engine::RenderMode renderMode,
                          bool pixelPerfect, engine::Camera* camera) {
    ::Kivo::RootUI* root = RootUI();
    engine::Canvas* canvas = root ? root->GetCanvas() : nullptr;
    if (!canvas) return;
    canvas->SetRenderMode(renderMode);
    canvas->SetSortingOrder(sortOrder);
    canvas->SetSortingLayerName(std::move(sortingLayerName));
    canvas->SetPixelPerfect(pixelPerfect);
    canvas->SetWorldCamera(camera);
}

float UIManager::MatchForScreenRatio() {
    const int height = engine::Screen::height();
    // The casts matter: as integers 1080 / 1920 would be 0. A height of 0 gives ratio 0 and so
    // match 0.
    const float ratio = height != 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 0.0f;
    // A 1080 x 1920 screen has ratio 0.5625 and gets 0; 1536 x 2048 has 0.75 and gets 1.
    return ratio > 0.65f ? 1.0f : 0.0f;
}

void UIManager::SetupCanvasScaleForRatio() {
    ::Kivo::RootUI* root = RootUI();
    // Replaces the match that RootUI::SetupCanvas chose from the orientation flag.
    if (engine::CanvasScaler* scaler = root ? root->GetCanvasScaler() : nullptr)
        scaler->SetMatchWidthOrHeight(MatchForScreenRatio());
}

void UIManager::SetCanvasScaler(ScaleMode scaleMode, float scaleFactor, float referencePixelsPerUnit) {
    // Resolution, match mode and match value stay unset, so the scaler keeps its own.
    ConfigureScaler({.scaleMode = scaleMode, .scaleFactor = scaleFactor, .referencePixelsPerUnit = referencePixelsPerUnit});
}

void UIManager::SetCanvasScaler(ScaleMode scaleMode, std::optional<engine::Vector2> referenceResolution,
                                ScreenMatchMode screenMatchMode, float matchWidthOrHeight,
                                float referencePixelsPerUnit) {
    // A missing resolution becomes the default, so this overload overwrites the scaler's
    // resolution either way.
    ConfigureScaler({.scaleMode = scaleMode,
                     .referenceResolution = referenceResolution.value_or(kDefaultReferenceResolution),
                     .screenMatchMode = screenMatchMode,
                     .matchWidthOrHeight = matchWidthOrHeight,
                     .referencePixelsPerUnit = referencePixelsPerUnit});
}

void UIManager::SetCanvasScaler(ScaleMode scaleMode, std::optional<engine::Vector2> referenceResolution,
                                ScreenMatchMode screenMatchMode, bool autoMatchForRatio,
                                float referencePixelsPerUnit) {
    // Only the type of the fourth argument tells this overload from the one above. With
    // autoMatchForRatio off the match is left as it was, not set to 0.
    ConfigureScaler({.scaleMode = scaleMode,
                     .referenceResolution = referenceResolution.value_or(kDefaultReferenceResolution),
                     .screenMatchMode = screenMatchMode,
                     .matchWidthOrHeight = autoMatchForRatio ? std::optional<float>(MatchForScreenRatio()) : std::nullopt,
                     .referencePixelsPerUnit = referencePixelsPerUnit});
}

void UIManager::ConfigureScaler(const ScalerSettings& settings) {
    ::Kivo::RootUI* root = RootUI();
    engine::CanvasScaler* scaler = root ? root->GetCanvasScaler() : nullptr;
    if (!scaler) return;
    scaler->SetUiScaleMode(settings.scaleMode);
    if (settings.scaleFactor) scaler->SetScaleFactor(*settings.scaleFactor);
    if (settings.referenceResolution) scaler->SetReferenceResolution(*settings.referenceResolution);
    if (settings.screenMatchMode) scaler->SetScreenMatchMode(*settings.screenMatchMode);
    // Presence is tested, not the value, so a match of 0 is still applied.
    if (settings.matchWidthOrHeight) scaler->SetMatchWidthOrHeight(*settings.matchWidthOrHeight);
    scaler->SetReferencePixelsPerUnit(settings.referencePixelsPerUnit);
}

void UIManager::SetIgnoreReversedGraphics(bool value) {
    ::Kivo::RootUI* root = RootUI();
    engine::Canvas* canvas = root ? root->GetCanvas() : nullptr;
    if (!canvas) return;
    // A canvas without a raycaster is passed over quietly.
    if (auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>()) raycaster->SetIgnoreReversedGraphics(value);
}

// Only the flag for reversed graphics changes; the raycaster is not switched on or off.
void UIManager::ShowRayCast() { SetIgnoreReversedGraphics(true); }

void UIManager::HideRayCast() { SetIgnoreReversedGraphics(false); }

// ---- access ----

engine::Canvas* UIManager::GetCanvas() const {
    ::Kivo::RootUI* root = RootUI();
    // Also null, but without an error line, when the root has no canvas wired.
    return root ? root->GetCanvas() : nullptr;
}

engine::Camera* UIManager::GetUICamera() const {
    ::Kivo::RootUI* root = RootUI();
    return root ? root->GetUICamera() : nullptr;
}

::Kivo::UIParticle* UIManager::UIParticle() const {
    ::Kivo::RootUI* root = RootUI();
    return root ? root->Particle() : nullptr;
}

} // namespace Kivo
