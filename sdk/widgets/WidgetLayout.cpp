#include "sdk/widgets/WidgetLayout.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix::WidgetLayout {

void ApplyScalerMatch(engine::CanvasScaler* scaler, float phone, float tablet) {
    if (!scaler) return;
    const float value = ScreenUtils::IsTablet() ? tablet : phone;
    if (value >= 0.0f) scaler->SetMatchWidthOrHeight(value);
}

void ApplyBannerRoom(engine::RectTransform& box, engine::Vector2 anchorMinOrg, engine::Vector2 anchorMaxOrg,
                     float minAnchorLeftBottom, float minAnchorRightTop) {
    box.SetAnchors(anchorMinOrg, anchorMaxOrg);
    if (!DataSdkManager::IsRemoveBanner()) return;
    const bool portrait = ScreenUtils::IsPortrait();
    if (minAnchorLeftBottom > 0.0f) {
        box.SetAnchorMin(portrait ? engine::Vector2(anchorMinOrg.x, minAnchorLeftBottom)
                                  : engine::Vector2(minAnchorLeftBottom, anchorMinOrg.y));
    } else {
        box.SetAnchorMax(portrait ? engine::Vector2(anchorMaxOrg.x, minAnchorRightTop)
                                  : engine::Vector2(minAnchorRightTop, anchorMaxOrg.y));
    }
}

} // namespace Ovix::WidgetLayout
