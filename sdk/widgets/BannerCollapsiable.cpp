/*
 * Runs a repeating ad cycle over a backdrop: Start picks the MREC unit and the two wait lengths,
 * StartAd launches the CoStart coroutine, and that loop alternates ShowAd and HideAd until StopAd
 * ends it. The backdrop's active state doubles as the record of whether the ad is up, so the loop
 * notices when the close button has already hidden it. Start has to run before StartAd, because
 * the waits are zero until then.
 */
#include "sdk/widgets/BannerCollapsiable.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "sdk/ads/AbstractBanner.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/RemoteConfigManager.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

constexpr std::string_view kPlacement = "collapsible";

void DebugLog(std::string_view message) {
    if (DataSdkManager::IaaSettings::IsDebugLogEnabled()) OvixLogger::Log(message);
}

// A remote length in seconds, or the settings' one when the remote value is
// below a second.
float DelayOr(std::string_view remoteKey, float fallback) {
    const float remote = static_cast<float>(RemoteConfigManager::GetDouble(remoteKey, 0.0));
    // The 0.0 default ends up here too, so an unset key uses the settings' length: 0.5 gives the
    // fallback, 1.0 is kept.
    return remote < 1.0f ? fallback : remote;
}

void SetColor(engine::Image* image, engine::Color color) {
    if (image) image->SetColor(color);
}

} // namespace

bool BannerCollapsiable::IsShowing() const {
    const engine::Image* backdrop = _bannerBg.Get();
    return backdrop && backdrop->gameObject()->activeInHierarchy();
}

bool BannerCollapsiable::IsActive() const {
    return DataSdkManager::IaaSettings::BannerCollEnable() &&
           RemoteConfigManager::GetBoolean(RemoteKey::AdBannerCollapsibleActive, true) &&
           !DataSdkManager::IsRemoveBanner();
}

void BannerCollapsiable::Start() {
    SetColor(_bannerBg.Get(), DataSdkManager::IaaSettings::BannerCollBgColor());
    SetColor(_closeImage.Get(), DataSdkManager::IaaSettings::BannerCollCloseIcColor());
    SetColor(_adIconImage.Get(), DataSdkManager::IaaSettings::BannerCollAdIcColor());
    if (IsActive()) ChooseUnitAndLayout();

    SetBackdropActive(false);
    if (engine::Button* close = _closeButton.Get()) {
        // The listener holds a Ref and looks the widget up at each press, so a press after the
        // widget is gone does nothing.
        engine::Ref<BannerCollapsiable> self = this;
        close->onClick().AddListener([self] {
            if (BannerCollapsiable* widget = self.Get()) widget->HideAd();
        });
    }
    _waitShow = DelayOr(RemoteKey::AdBannerCollTimeShow, DataSdkManager::IaaSettings::BannerCollTimeShow());
    _waitHide = DelayOr(RemoteKey::AdBannerCollTimeHide, DataSdkManager::IaaSettings::BannerCollTimeHide());
}

// Both checks return before anything is written, so an unknown or wrongly sized unit leaves
// _adMrecName and the layout as they were.
void BannerCollapsiable::ChooseUnitAndLayout() {
    const std::string& name = DataSdkManager::IaaSettings::BannerCollAdName();
    const AbstractBanner* unit = AdsManager::GetMRecByName(name);
    if (!unit) {
        LogErr(name + " was not found.");
        return;
    }
    if (unit->Config.Size != AdUnitSize::MREC) {
        LogErr(engine::Format("{0} {1} wrong format.", {name, engine::Enum<AdUnitSize>::ToString(unit->Config.Size)}));
        return;
    }
    _adMrecName = name;
    LayOutFor(IsTopEdge(unit->Config.Position));
}

void BannerCollapsiable::LayOutFor(bool atTop) {
    // The backdrop covers the half of its parent the MREC sits in; the close
    // button sits on the corner facing the screen's middle.
    if (engine::Image* backdrop = _bannerBg.Get()) {
        engine::RectTransform* rect = backdrop->rectTransform();
        if (atTop) {
            rect->SetAnchors(engine::Vector2(0.0f, 0.5f), engine::Vector2(1.0f, 1.0f));
        } else {
            rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 0.5f));
        }
    }
    if (engine::Button* close = _closeButton.Get()) {
        engine::RectTransform* rect = close->rectTransform();
        const engine::Vector2 corner = atTop ? engine::Vector2(1.0f, 0.0f) : engine::Vector2(1.0f, 1.0f);
        // Anchors and pivot share one point, so the button's own corner lands on its parent's and
        // the button extends inward: for a top ad that is (1, 0), the lower right.
        rect->SetAnchors(corner, corner);
        rect->SetPivot(corner);
    }
}

void BannerCollapsiable::SetBackdropActive(bool active) {
    if (engine::Image* backdrop = _bannerBg.Get()) backdrop->gameObject()->SetActive(active);
}

void BannerCollapsiable::StartAd(float timeDelayShow) {
    // Read once per start; the loop tests the stored flag, so a settings or remote change takes
    // effect at the next StartAd.
    _isActived = IsActive();
    if (!_isActived) return;
    // Ends an earlier cycle first, or two loops would show and hide the same unit against each
    // other.
    if (!_coAdControl->IsNull()) StopCoroutine(*_coAdControl);
    _coAdControl = StartCoroutine(CoStart(timeDelayShow));
}

void BannerCollapsiable::StopAd() {
    DebugLog("BannerCollapsible: Stop");
    SetBackdropActive(false);
    if (!_isActived) return;
    if (!_coAdControl->IsNull()) StopCoroutine(*_coAdControl);
    _coAdControl = engine::RoutineHandle{};
    _isActived = false;
    HideAd();
}

void BannerCollapsiable::ShowAd() {
    DebugLog("BannerCollapsible: ShowAd");
    AdsManager::DismissBannerMRecs();
    _isDismissing = true;
    SetBackdropActive(true);
    AdsManager::ShowMRec(kPlacement, _adMrecName);
}

void BannerCollapsiable::HideAd() {
    DebugLog("BannerCollapsible: HideAd");
    SetBackdropActive(false);
    AdsManager::HideMRec(_adMrecName);
    // A second hide in a row stops here: after a close press, StopAd hides again but the banners
    // are restored only once.
    if (!*_isDismissing) return;
    _isDismissing = false;
    AdsManager::RestoreBannerMRecs();
}

void BannerCollapsiable::LogErr(std::string_view message) {
    OvixLogger::LogError(std::string("BannerCollapsiable: ").append(message));
}

engine::Routine BannerCollapsiable::CoStart(float timeDelayShow) {
    DebugLog("BannerCollapsible: Start");
    if (timeDelayShow > 0.0f) {
        DebugLog(engine::Format("BannerCollapsible: Delay {0}s", {timeDelayShow}));
        co_yield engine::WaitForSeconds(timeDelayShow);
    }
    while (_isActived) {
        if (!IsShowing()) ShowAd();
        co_yield engine::WaitForSeconds(_waitHide);
        // A close press does not shorten the wait. With 10 s to hide and 30 s to show, closing at
        // 4 s skips this hide and the ad returns 36 s after the press.
        if (IsShowing()) HideAd();
        co_yield engine::WaitForSeconds(_waitShow);
    }
}

} // namespace Ovix
