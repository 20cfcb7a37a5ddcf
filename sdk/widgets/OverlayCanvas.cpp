/*
 * Applies the overlay canvas's sorting order and scaler match once, at start, so a later rotation
 * does not update either from here.
 */
#include "sdk/widgets/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix {

float OverlayCanvas::MatchForScreen() {
    // Phones match the short side, tablets the long one.
    const bool matchWidth = ScreenUtils::IsTablet() != ScreenUtils::IsPortrait();
    // A phone in portrait compares false with true and gets 0; a tablet in portrait compares true
    // with true and gets 1.
    return matchWidth ? 0.0f : 1.0f;
}

void OverlayCanvas::Start() {
    engine::Canvas* canvas = _canvasUI.Get();
    if (!canvas) return;
    canvas->SetSortingOrder(DataSdkManager::IaaSettings::OverlayCanvasOrder());
    if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>()) {
        scaler->SetMatchWidthOrHeight(MatchForScreen());
    }
}

} // namespace Ovix
