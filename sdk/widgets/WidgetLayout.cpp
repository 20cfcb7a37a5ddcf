/*
 * Chooses a canvas match by device class and applies it.
 */
#include "sdk/widgets/WidgetLayout.h"

#include "engine/ui/CanvasScaler.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix::WidgetLayout {

void ApplyScalerMatch(engine::CanvasScaler* scaler, float phone, float tablet) {
    if (!scaler) return;
    const float value = ScreenUtils::IsTablet() ? tablet : phone;
    // Zero is a real match value and gets applied.
    if (value >= 0.0f) scaler->SetMatchWidthOrHeight(value);
}

} // namespace Ovix::WidgetLayout
