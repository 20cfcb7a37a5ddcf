#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"

namespace engine {
class CanvasScaler;
class Image;
class Text;
class UIRichTextLabel;
} // namespace engine

namespace Ovix {

// The SDK's light loading overlay: a full-screen panel with a progress bar, an
// optional percentage label and an optional label of animated dots. While it
// is up it holds the game clock still (a pause hold, so a game paused before
// it stays paused after it). DataSdkManager makes one copy of its template on
// request; the return-to-app sequence shows it while an app-open ad loads.
class SplashLoadingLite : public engine::Behaviour {
    ENGINE_OBJECT(SplashLoadingLite, engine::Behaviour, "Ovix", 0)

public:
    // Seconds of nominal time per progress step, and between dot changes.
    static constexpr float kStepSeconds = 0.033f;
    static constexpr float kTextIntervalSeconds = 0.2f;

    SplashLoadingLite() = default;
    SplashLoadingLite(const SplashLoadingLite& other) = default;

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Image> _progressBar;
    // The dots label and the percentage label, each of either kind; the
    // legacy one is used when both are set.
    engine::Ref<engine::Text> _txtLoading;
    engine::Ref<engine::UIRichTextLabel> _txtLoadingMesh;
    engine::Ref<engine::Text> _txtPercent;
    engine::Ref<engine::UIRichTextLabel> _txtPercentMesh;
    // Canvas match on phones and tablets; a negative value leaves the scaler alone.
    float matchSizePhone = 0.0f;
    float matchSizeTablet = 1.0f;

    // Shows the overlay and fills the bar over `maxLoadTime` seconds of real
    // time; the clock stands still until Hide.
    void Show(float maxLoadTime);
    // Completes the bar, lets the clock go (unless something else holds it)
    // and hides the overlay.
    void Hide();
    // A fraction 0..1: the bar's fill and "{0}%" with the whole percentage.
    void UpdateProgress(float percent);
    void UpdateLoadingText(int dots);
    // "" for 0 or fewer, else that many dots.
    std::string GenDots(int numDots);

    bool IsShowing() const { return _isShowing.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadingProcess(float maxLoadTime);
    void StopLoadingProcess();

    engine::Transient<std::string> _dotsBuilder;
    engine::Transient<engine::RoutineHandle> _loadingProgressRoutine;
    engine::Transient<bool> _isShowing;
    bool _isHasLoadingTextElement = false;
    bool _isHasPercentElement = false;
};

} // namespace Ovix
