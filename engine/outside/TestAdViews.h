#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/outside/MediationNetwork.h"

namespace engine {
class GameObject;
}

namespace engine::outside {

struct MediationViewState;

// One banner or MREC view of the mediation stand-in as the screen shows it.
struct TestAdViewBox {
    MediationViewFormat format = MediationViewFormat::Banner;
    Rect rect;  // screen pixels from the bottom-left corner

    bool operator==(const TestAdViewBox&) const = default;
};

// Where a view of `sizeDp` sits on the screen, `density` pixels to the dp:
// at one of the nine anchors inside the safe area, or, for an MREC made at a
// dp point, with its top-left corner that far from the safe area's top-left.
Rect TestAdViewRect(const MediationViewState& state, Vector2 sizeDp, float density);

// The stand-in's banner and MREC views drawn on screen: each shown view a
// grey box at its place and size, labelled "Test banner" or "Test MREC", so
// a person sees where the ads sit and a screenshot shows them. They share a
// canvas above every canvas of the program but the full-screen test ad's,
// which exists only while a view is shown. Main thread only.
class TestAdViews {
public:
    // Draws exactly these boxes from now on; builds only when they change.
    void Show(const std::vector<TestAdViewBox>& boxes);

private:
    Ref<GameObject> _canvas;
    std::vector<TestAdViewBox> _shown;
};

} // namespace engine::outside
