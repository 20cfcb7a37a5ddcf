#include "sdk/widgets/MrecLayoutAdjuster.h"

#include "engine/ui/RectTransform.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/ScreenUtils.h"

namespace Ovix {

void MrecLayoutAdjuster::Awake() {
    engine::RectTransform* box = _rectBoxContent.Get();
    if (!box) return;
    _anchorMinOrg = box->anchorMin();
    _anchorMaxOrg = box->anchorMax();
}

void MrecLayoutAdjuster::OnEnable() {
    engine::RectTransform* box = _rectBoxContent.Get();
    if (!box) return;
    box->SetAnchors(_anchorMinOrg, _anchorMaxOrg);
    if (!DataSdkManager::IsRemoveBanner()) return;

    // Banners are off: the box grows over their room, along the screen's
    // long side, either from below (a positive minimum) or upwards.
    const bool portrait = ScreenUtils::IsPortrait();
    if (_minAnchorLeftBottom > 0.0f) {
        box->SetAnchorMin(portrait ? engine::Vector2(_anchorMinOrg.x, _minAnchorLeftBottom)
                                   : engine::Vector2(_minAnchorLeftBottom, _anchorMinOrg.y));
    } else {
        box->SetAnchorMax(portrait ? engine::Vector2(_anchorMaxOrg.x, _minAnchorRightTop)
                                   : engine::Vector2(_minAnchorRightTop, _anchorMaxOrg.y));
    }
}

} // namespace Ovix
