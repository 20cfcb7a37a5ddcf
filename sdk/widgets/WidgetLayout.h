#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

// Layout rules the SDK's overlays and prompts share.
namespace Ovix::WidgetLayout {

// The scaler's match between width and height: `tablet` on tablets, else
// `phone`; a negative value leaves the scaler alone. Nothing without a scaler.
void ApplyScalerMatch(engine::CanvasScaler* scaler, float phone, float tablet);

// Puts the box back on its original anchors and, when banners are switched
// off remotely, lets it grow over their room along the screen's long side:
// from below to `minAnchorLeftBottom` when that is positive, else upwards to
// `minAnchorRightTop`.
void ApplyBannerRoom(engine::RectTransform& box, engine::Vector2 anchorMinOrg, engine::Vector2 anchorMaxOrg,
                     float minAnchorLeftBottom, float minAnchorRightTop);

} // namespace Ovix::WidgetLayout
