#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/core/AdUnitConfig.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
} // namespace engine

namespace Ovix {

// A solid strip drawn behind a banner, as tall as the banner plus the safe
// area's inset at its edge, hanging from the top edge or standing on the
// bottom one. Its own canvas maps one unit to one screen pixel; showing and
// hiding the strip switches that canvas's object, a child of this one, so
// the component stays awake to take the next request.
//
// Shows and hides are posted to the main-thread executor and take effect in
// its next pass, in posting order. The wanted state is kept at call time, so
// a hide right after a show (same frame) still ends with the strip hidden.
class BannerBackground : public engine::Behaviour {
    ENGINE_OBJECT(BannerBackground, engine::Behaviour, "Ovix", 0)

public:
    engine::Ref<engine::Canvas> _canvasUI;
    engine::Ref<engine::Image> _bannerBackground;
    engine::Ref<engine::RectTransform> _rectBackground;
    AdUnitSize _curAdBannerSize = AdUnitSize::None;
    AdUnitPosition _curAdPosition = AdUnitPosition::Bottom;
    // The wanted state: set by a show, cleared by a hide, both at call time.
    bool _isShowing = false;

    BannerBackground() = default;
    BannerBackground(const BannerBackground& other) = default;

    // Lays the strip out for a banner of that size and position (again only
    // when either changed) and shows it. Becomes a hide when the strip is
    // switched off or banners are removed.
    void Show(AdUnitSize adBannerSize, AdUnitPosition adPosition);
    // Shows the strip as last laid out.
    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    bool IsEnabledForBanners() const;
    void LayOut(AdUnitSize adBannerSize, AdUnitPosition adPosition);
    void SetStripActive(bool active);
    void ShowLaidOut();
    void HideNow();

    // No layout has been made yet, so the first show lays out whatever the
    // size and position (the initial pair included).
    bool _isLaidOut = false;
};

} // namespace Ovix
