#include "engine/outside/TestAdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/outside/TestAdOverlay.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace engine::outside {

namespace {

// Under the full-screen test ad, above everything else.
constexpr int kViewsSortingOrder = kTestAdSortingOrder - 1;
const Color kBoxColor(0.62f, 0.62f, 0.62f, 1.0f);
const Color kLabelColor(0.12f, 0.12f, 0.12f, 1.0f);

// Where an anchor puts a view inside the safe area: 0 is the left or bottom
// edge, 1 the right or top edge.
Vector2 AnchorFraction(MediationViewPosition position) {
    switch (position) {
        case MediationViewPosition::TopLeft: return {0.0f, 1.0f};
        case MediationViewPosition::TopCenter: return {0.5f, 1.0f};
        case MediationViewPosition::TopRight: return {1.0f, 1.0f};
        case MediationViewPosition::Centered: return {0.5f, 0.5f};
        case MediationViewPosition::CenterLeft: return {0.0f, 0.5f};
        case MediationViewPosition::CenterRight: return {1.0f, 0.5f};
        case MediationViewPosition::BottomLeft: return {0.0f, 0.0f};
        case MediationViewPosition::BottomCenter: return {0.5f, 0.0f};
        case MediationViewPosition::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.0f};
}

void AddBox(GameObject* canvas, const TestAdViewBox& box) {
    const bool isBanner = box.format == MediationViewFormat::Banner;
    GameObject* go = GameObject::CreateUI(isBanner ? "TestBanner" : "TestMRec", canvas->transform());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    rect->SetPivot(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(box.rect.min());
    rect->SetSizeDelta(Vector2(box.rect.width, box.rect.height));
    go->AddComponent<Image>()->SetColor(kBoxColor);
    // The label fits the box on one line: a banner is a thin strip, an MREC
    // narrower than its text would be at its height.
    const float fitting = std::min(box.rect.height * 0.4f, box.rect.width / 7.0f);
    const int fontSize = std::clamp(static_cast<int>(fitting), 10, 72);
    ui::Text(go, "Label", isBanner ? "Test banner" : "Test MREC", fontSize, Vector2(0.0f, 0.0f), kLabelColor);
}

} // namespace

Rect TestAdViewRect(const MediationViewState& state, Vector2 sizeDp, float density) {
    const Rect safe = Screen::safeArea();
    const float width = std::round(sizeDp.x * density);
    const float height = std::round(sizeDp.y * density);
    if (state.dpPoint) {
        const float left = safe.x + std::round(state.dpPoint->first * density);
        const float top = safe.yMax() - std::round(state.dpPoint->second * density);
        return Rect(left, top - height, width, height);
    }
    const Vector2 at = AnchorFraction(state.position.value_or(MediationViewPosition::BottomCenter));
    const float left = safe.x + std::round((safe.width - width) * at.x);
    const float bottom = safe.y + std::round((safe.height - height) * at.y);
    return Rect(left, bottom, width, height);
}

void TestAdViews::Show(const std::vector<TestAdViewBox>& boxes) {
    if (!_canvas) _shown.clear();  // a reset or a teardown took the canvas away
    if (boxes == _shown) return;
    if (GameObject* old = _canvas.Get()) {
        old->SetActive(false);  // gone from this frame's drawing, freed at its end
        Object::Destroy(old);
    }
    _canvas = Ref<GameObject>();
    _shown = boxes;
    if (boxes.empty()) return;

    GameObject* root = GameObject::CreateUI("MediationTestViews");
    Object::DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->SetSortingOrder(kViewsSortingOrder);
    for (const TestAdViewBox& box : boxes) AddBox(root, box);
    _canvas = Ref<GameObject>(root);
}

} // namespace engine::outside
