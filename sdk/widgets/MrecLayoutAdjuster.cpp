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
    if (engine::RectTransform* box = _rectBoxContent.Get()) {
        FitToBannerRoom(*box, {.anchorMinOrg = _anchorMinOrg,
                               .anchorMaxOrg = _anchorMaxOrg,
                               .minAnchorLeftBottom = _minAnchorLeftBottom,
                               .minAnchorRightTop = _minAnchorRightTop});
    }
}

void MrecLayoutAdjuster::FitToBannerRoom(engine::RectTransform& box, const ContentAnchors& anchors) {
    box.SetAnchors(anchors.anchorMinOrg, anchors.anchorMaxOrg);
    if (!DataSdkManager::IsRemoveBanner()) return;
    const bool portrait = ScreenUtils::IsPortrait();
    if (anchors.minAnchorLeftBottom > 0.0f) {
        box.SetAnchorMin(portrait ? engine::Vector2(anchors.anchorMinOrg.x, anchors.minAnchorLeftBottom)
                                  : engine::Vector2(anchors.minAnchorLeftBottom, anchors.anchorMinOrg.y));
    } else {
        box.SetAnchorMax(portrait ? engine::Vector2(anchors.anchorMaxOrg.x, anchors.minAnchorRightTop)
                                  : engine::Vector2(anchors.minAnchorRightTop, anchors.anchorMaxOrg.y));
    }
}

} // namespace Ovix
