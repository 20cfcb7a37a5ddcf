#pragma once

namespace engine {
class CanvasScaler;
} // namespace engine

// Layout rules the SDK's overlays and prompts share. A content box that
// makes room for banners is fitted by MrecLayoutAdjuster::FitToBannerRoom.
namespace Ovix::WidgetLayout {

// The scaler's match between width and height: `tablet` on tablets, else
// `phone`; a negative value leaves the scaler alone. Nothing without a scaler.
void ApplyScalerMatch(engine::CanvasScaler* scaler, float phone, float tablet);

} // namespace Ovix::WidgetLayout
