#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace Ovix {

class AdBreak;
class BannerBackground;
class BannerCollapsiable;
class OverlayCanvas;

// The SDK's ad widgets, as built.
struct OverlayCanvasObjects {
    OverlayCanvas* overlayCanvas = nullptr;
    AdBreak* adBreak = nullptr;
    BannerCollapsiable* bannerCollapsible = nullptr;
    BannerBackground* bannerBackground = nullptr;
};

// Creates, dormant and kept across scene loads, the SDK's overlay canvas
// (with its scaler) carrying the ad break and the collapsible MREC's
// backdrop, and the banner strip on a canvas of its own. Their root objects
// join `roots`; the caller wires the widgets and then activates the roots.
OverlayCanvasObjects BuildOverlayCanvasObjects(std::vector<engine::GameObject*>& roots);

} // namespace Ovix
