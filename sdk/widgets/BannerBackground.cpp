/*
 * Sizes, places and toggles the strip behind a banner. Public calls decide at once what is wanted,
 * recorded in _isShowing, and post the actual change to the main-thread executor; the private
 * methods carry it out there. Each posted task holds a Ref, so a strip destroyed in the meantime
 * is skipped.
 */
#include "sdk/widgets/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/MainThreadExecutor.h"

namespace Ovix {

void BannerBackground::Awake() {
    if (engine::Canvas* canvas = _canvasUI.Get()) {
        canvas->SetSortingOrder(DataSdkManager::IaaSettings::BannerCoverCanvasOrder());
    }
    if (engine::Image* strip = _bannerBackground.Get()) {
        strip->SetColor(DataSdkManager::IaaSettings::BannerCoverColor());
        // Cached for LayOut, which skips the geometry when no image was set.
        _rectBackground = strip->rectTransform();
    }
    _curAdBannerSize = AdUnitSize::None;
    _curAdPosition = AdUnitPosition::Bottom;
    _isLaidOut = false;
    _isShowing = false;
    // Called directly because Hide would return early: _isShowing has just been cleared.
    HideNow();
}

bool BannerBackground::IsEnabledForBanners() const {
    return DataSdkManager::IaaSettings::IsBannerCoverEnable() && !DataSdkManager::IsRemoveBanner();
}

void BannerBackground::Show(AdUnitSize adBannerSize, AdUnitPosition adPosition) {
    // A disabled cover goes through Hide, so a strip already visible, or a show still queued, is
    // undone too.
    if (!IsEnabledForBanners()) {
        Hide();
        return;
    }
    _isShowing = true;
    engine::Ref<BannerBackground> self = this;
    MainThreadExecutor::Execute([self, adBannerSize, adPosition] {
        if (BannerBackground* strip = self.Get()) strip->LayOut(adBannerSize, adPosition);
    });
}

void BannerBackground::Show() {
    if (!IsEnabledForBanners()) {
        Hide();
        return;
    }
    // No geometry is touched on this path; the strip keeps whatever rectangle it last had.
    _isShowing = true;
    engine::Ref<BannerBackground> self = this;
    MainThreadExecutor::Execute([self] {
        if (BannerBackground* strip = self.Get()) strip->ShowLaidOut();
    });
}

void BannerBackground::Hide() {
    // A show still waiting in the executor counts as shown: the hide posted
    // behind it undoes it.
    if (!_isShowing) return;
    _isShowing = false;
    engine::Ref<BannerBackground> self = this;
    MainThreadExecutor::Execute([self] {
        if (BannerBackground* strip = self.Get()) strip->HideNow();
    });
}

void BannerBackground::LayOut(AdUnitSize adBannerSize, AdUnitPosition adPosition) {
    const bool isSameLayout = _isLaidOut && adBannerSize == _curAdBannerSize && adPosition == _curAdPosition;
    engine::RectTransform* rect = _rectBackground.Get();
    if (!isSameLayout && rect) {
        // Screen pixels, measured from the canvas's lower left corner.
        const float width = static_cast<float>(engine::Screen::width());
        const float screenHeight = static_cast<float>(engine::Screen::height());
        const float height = AdsManager::GetBannerHeightInPx(adBannerSize, adPosition, false);
        const bool atTop = IsTopEdge(adPosition);
        // Both anchors sit at the lower left corner, so the size delta is the plain size and the
        // position is measured from there.
        rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(0.0f, 0.0f));
        rect->SetSizeDelta(engine::Vector2(width, height));
        // The pivot is the edge the strip holds on to. On a 2340 pixel high screen with a 150
        // pixel strip, the top case puts its upper edge at 2340 and covers 2190 to 2340; the
        // bottom case covers 0 to 150.
        rect->SetPivot(atTop ? engine::Vector2(0.0f, 1.0f) : engine::Vector2(0.0f, 0.0f));
        rect->SetAnchoredPosition(engine::Vector2(0.0f, atTop ? screenHeight : 0.0f));
        _isLaidOut = true;
    }
    // Recorded even when there was no rectangle to lay out; _isLaidOut stays false then, so the
    // next call tries again.
    _curAdBannerSize = adBannerSize;
    _curAdPosition = adPosition;
    ShowLaidOut();
}

void BannerBackground::SetStripActive(bool active) {
    if (engine::Canvas* canvas = _canvasUI.Get()) canvas->gameObject()->SetActive(active);
}

void BannerBackground::ShowLaidOut() { SetStripActive(true); }

void BannerBackground::HideNow() { SetStripActive(false); }

} // namespace Ovix
