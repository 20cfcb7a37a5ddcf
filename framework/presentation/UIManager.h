#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Args.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/presentation/PresentationTexts.h"
#include "framework/presentation/RootUI.h"

namespace engine {
class Camera;
}

namespace Kivo {

class UIParticle;

// The UI module (slot Main::UI()): a thin front of the scene's root UI. It
// finds the one RootUI when the hub initialises the modules and forwards
// every screen operation to it; it also sets the root canvas and its scaler,
// switches the raycaster option and hands out the canvas, the UI camera and
// the flying-sprite spawner. Every operation goes through the checked
// RootUI() accessor: without a root it logs the error line and does nothing
// (null where it returns something).
class UIManager : public GameFrameworkComponent {
    ENGINE_OBJECT(UIManager, GameFrameworkComponent, "Kivo", 0)

public:
    using ScaleMode = engine::CanvasScaler::ScaleMode;
    using ScreenMatchMode = engine::CanvasScaler::ScreenMatchMode;

    UIManager() = default;
    UIManager(const UIManager& other) = default;

    // Finds the root UI in the loaded scenes and lets it initialise.
    void OnInit() override;

    // The found root; null with the error line when there is none.
    ::Kivo::RootUI* RootUI() const;

    // ---- screens ----
    template <class T>
    T* Open(const engine::Args& data = {}, bool isHidePrevPopup = false) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->Open<T>(data, isHidePrevPopup, true) : nullptr;
    }
    template <class T>
    T* TryOpen(const engine::Args& data = {}, bool isHidePrevPopup = false) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->TryOpen<T>(data, isHidePrevPopup) : nullptr;
    }
    void Open(View* view, const engine::Args& data = {}, bool isHidePrevPopup = false);
    void OpenPrevious();
    template <class T>
    T* OpenAlert(const AlertSetup& setup) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->OpenAlert<T>(setup) : nullptr;
    }
    template <class T>
    T* Spawn(std::string_view path, const engine::Args& data = {}, bool isCache = true, bool isHidePrevPopup = false) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->Spawn<T>(path, data, isCache, isHidePrevPopup) : nullptr;
    }
    template <class T>
    T* SpawnCache(T* view, const engine::Args& data = {}, bool isHidePrevPopup = false) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->Spawn<T>(view, data, isHidePrevPopup) : nullptr;
    }
    template <class T>
    T* Get(bool isInitOnScene = true) {
        ::Kivo::RootUI* root = RootUI();
        return root ? root->Get<T>(isInitOnScene) : nullptr;
    }
    const ::Kivo::RootUI::ViewList* GetAll(bool isInitOnScene);
    // Pops the history when `view` is its top; the screen is not hidden.
    void Hide(View* view);
    void HideAll();
    template <class T>
    void HideAllIgnoreView() {
        if (::Kivo::RootUI* root = RootUI()) root->HideIgnore<T>();
    }
    template <class T>
    void HideAllIgnoreView(const std::vector<T*>& viewsToKeep) {
        if (::Kivo::RootUI* root = RootUI()) root->HideIgnore<T>(viewsToKeep);
    }
    template <class T>
    void Delete(T* popup) {
        if (::Kivo::RootUI* root = RootUI()) root->Delete<T>(popup, nullptr);
    }
    // The cached T as it is when showing, reopened (without a history push)
    // when hidden, or opened as by Open<T> when none is cached.
    template <class T>
    T* GetOrOpen(const engine::Args& data = {}, bool hidePrevView = false) {
        ::Kivo::RootUI* root = RootUI();
        if (!root) return nullptr;
        T* view = root->Get<T>(true);
        if (!view) return Open<T>(data, hidePrevView);
        if (view->IsShowing()) return view;
        view->Open(data);
        return view;
    }
    // The open state of `view`; false for none.
    bool IsShowing(const View* view) const;

    // ---- canvas ----
    void SetCanvas(int sortOrder = 0, std::string sortingLayerName = std::string(PresentationTexts::kDefaultSortingLayer),
                   engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay, bool pixelPerfect = false,
                   engine::Camera* camera = nullptr);
    // Match height (1) on screens wider than 0.65 of their height, else width (0).
    void SetupCanvasScaleForRatio();
    void SetCanvasScaler(ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize, float scaleFactor = 1.0f,
                         float referencePixelsPerUnit = 100.0f);
    // No reference resolution means 1920 x 1080.
    void SetCanvasScaler(ScaleMode scaleMode, std::optional<engine::Vector2> referenceResolution,
                         ScreenMatchMode screenMatchMode, float matchWidthOrHeight,
                         float referencePixelsPerUnit = 100.0f);
    // With autoMatchForRatio the match follows the ratio rule of
    // SetupCanvasScaleForRatio; without, the scaler keeps its match.
    void SetCanvasScaler(ScaleMode scaleMode, std::optional<engine::Vector2> referenceResolution,
                         ScreenMatchMode screenMatchMode, bool autoMatchForRatio,
                         float referencePixelsPerUnit = 100.0f);
    // The canvas raycaster's option that skips back-facing graphics: on / off.
    void ShowRayCast();
    void HideRayCast();

    // ---- access ----
    engine::Canvas* GetCanvas() const;
    engine::Camera* GetUICamera() const;
    ::Kivo::UIParticle* UIParticle() const;

private:
    static constexpr engine::Vector2 kDefaultReferenceResolution{1920.0f, 1080.0f};

    // What one SetCanvasScaler call changes; a setting left empty keeps the
    // scaler's value.
    struct ScalerSettings {
        ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
        std::optional<float> scaleFactor{};
        std::optional<engine::Vector2> referenceResolution{};
        std::optional<ScreenMatchMode> screenMatchMode{};
        std::optional<float> matchWidthOrHeight{};
        float referencePixelsPerUnit = 100.0f;
    };
    // Applies the settings to the root's canvas scaler, when there is one.
    void ConfigureScaler(const ScalerSettings& settings);

    static float MatchForScreenRatio();
    void SetIgnoreReversedGraphics(bool value);

    engine::Transient<engine::Ref<::Kivo::RootUI>> _rootUI;
};

} // namespace Kivo
