#include "sdk/widgets/SplashLoadingLite.h"

#include "engine/core/GameObject.h"
#include "engine/core/PauseHolds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "sdk/widgets/WidgetLayout.h"

namespace Ovix {

namespace {

// A label may be a legacy text or a rich-text label; the legacy one wins.
void SetLabelText(engine::Text* legacy, engine::UIRichTextLabel* rich, std::string_view text) {
    if (legacy) {
        legacy->SetText(text);
    } else if (rich) {
        rich->SetText(text);
    }
}

} // namespace

void SplashLoadingLite::Awake() {
    WidgetLayout::ApplyScalerMatch(_canvasScaler.Get(), matchSizePhone, matchSizeTablet);
    _dotsBuilder.get().reserve(3);
    _isHasLoadingTextElement = _txtLoading || _txtLoadingMesh;
    _isHasPercentElement = _txtPercent || _txtPercentMesh;
    gameObject()->SetActive(false);
}

void SplashLoadingLite::OnDestroy() { engine::PauseHolds::Release(*this); }

void SplashLoadingLite::Show(float maxLoadTime) {
    StopLoadingProcess();
    // A hold, not a remembered scale: a second Show keeps the one hold, and a
    // game paused before the overlay stays paused after it.
    engine::PauseHolds::Take(*this);
    _isShowing = true;
    gameObject()->SetActive(true);
    UpdateLoadingText(0);
    UpdateProgress(0.0f);
    _loadingProgressRoutine = StartCoroutine(LoadingProcess(maxLoadTime));
}

void SplashLoadingLite::Hide() {
    StopLoadingProcess();
    UpdateProgress(1.0f);
    engine::PauseHolds::Release(*this);
    _isShowing = false;
    gameObject()->SetActive(false);
}

void SplashLoadingLite::StopLoadingProcess() {
    if (!_loadingProgressRoutine->IsNull()) StopCoroutine(*_loadingProgressRoutine);
    _loadingProgressRoutine = engine::RoutineHandle{};
}

void SplashLoadingLite::UpdateProgress(float percent) {
    if (engine::Image* bar = _progressBar.Get()) bar->SetFillAmount(percent);
    if (_isHasPercentElement) {
        const int whole = static_cast<int>(percent * 100.0f);
        SetLabelText(_txtPercent.Get(), _txtPercentMesh.Get(), std::to_string(whole) + "%");
    }
}

void SplashLoadingLite::UpdateLoadingText(int dots) {
    if (_isHasLoadingTextElement) SetLabelText(_txtLoading.Get(), _txtLoadingMesh.Get(), GenDots(dots));
}

std::string SplashLoadingLite::GenDots(int numDots) {
    std::string& builder = _dotsBuilder.get();
    builder.clear();
    if (numDots > 0) builder.append(static_cast<size_t>(numDots), '.');
    return builder;
}

// The bar fills by a fixed step of nominal time per wait, so it takes
// maxLoadTime / kStepSeconds steps and at least maxLoadTime real seconds,
// however long each frame is. The overlay stays up when the bar is done.
engine::Routine SplashLoadingLite::LoadingProcess(float maxLoadTime) {
    float nominalTime = 0.0f;
    float textTime = 0.0f;
    int dots = 0;
    while (nominalTime < maxLoadTime) {
        UpdateProgress(nominalTime / maxLoadTime);
        if (_isHasLoadingTextElement) {
            if (textTime > kTextIntervalSeconds) {
                dots = dots >= 3 ? 0 : dots + 1;
                UpdateLoadingText(dots);
                textTime = 0.0f;
            }
            textTime += kStepSeconds;
        }
        nominalTime += kStepSeconds;
        co_yield engine::WaitForSecondsRealtime(kStepSeconds);
    }
    _loadingProgressRoutine = engine::RoutineHandle{};
}

} // namespace Ovix
