#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace Ovix {

// The collapsible MREC: an MREC unit shown over a backdrop with a close
// button and an ad mark for a few seconds, then hidden, in a cycle of game
// time. While it shows, every other banner and MREC is put aside in the
// banner network's general dismiss list.
class BannerCollapsiable : public engine::Behaviour {
    ENGINE_OBJECT(BannerCollapsiable, engine::Behaviour, "Ovix", 0)

public:
    engine::Ref<engine::Image> _bannerBg;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Image> _closeImage;
    engine::Ref<engine::Image> _adIconImage;
    std::string _adMrecName;
    bool _isActived = false;
    engine::Transient<engine::RoutineHandle> _coAdControl;
    // Lengths of the scaled waits, in seconds (set when the component starts).
    float _waitHide = 0.0f;
    float _waitShow = 0.0f;

    BannerCollapsiable() = default;
    BannerCollapsiable(const BannerCollapsiable& other) = default;

    // The backdrop is up.
    bool IsShowing() const;
    // BANNER_COLL_ENABLE on, remote "ad_banner_collapsible_active" true and
    // banners not switched off.
    bool IsActive() const;

    // Restarts the cycle with a first delay, when active.
    void StartAd(float timeDelayShow);
    void StopAd();
    void ShowAd();
    // Also the close button's action.
    void HideAd();
    void LogErr(std::string_view message);

protected:
    void Start() override;

private:
    engine::Routine CoStart(float timeDelayShow);
    void ChooseUnitAndLayout();
    void LayOutFor(bool atTop);
    void SetBackdropActive(bool active);

    // This component's ShowAd filled the general dismiss list and its
    // HideAd has not given it back yet; only then does a hide restore it,
    // so banners another caller put aside stay aside.
    engine::Transient<bool> _isDismissing;
};

} // namespace Ovix
