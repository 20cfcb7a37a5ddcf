/*
 * Runs the age picker against a countdown. Show resets the age and the timers, and a coroutine
 * releases the countdown one second later; from then on Update drains it, and each step of the
 * picker refills it. A submit click and an expired countdown both end in SubmitAge, which calls
 * the dismissal callback but leaves the popup in place, since hiding it is a separate call to
 * Hide. The age is a plain number in which one step beyond either limit stands for the open end.
 */
#include "sdk/widgets/PopupAgeConsent.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/services/AnalyticsManager.h"
#include "sdk/services/RemoteConfigManager.h"
#include "sdk/widgets/MrecLayoutAdjuster.h"
#include "sdk/widgets/WidgetLayout.h"

namespace Ovix {

namespace {

using RemoteKey = Keys::RemoteConfig;

constexpr std::string_view kEventShow = "age_popup_show";
constexpr std::string_view kEventHide = "age_popup_hide";
constexpr std::string_view kEventSubmit = "age_popup_submit";
constexpr std::string_view kParamCount = "count";

constexpr std::string_view kTextOver = ">{0}";
constexpr std::string_view kTextUnder = "<{0}";
constexpr std::string_view kTextCountDown = "Auto close and show later in {0}s";

// The method pointer lets the three buttons share one listener, which drops the click if the popup
// no longer resolves.
void BindClick(engine::Button* button, engine::Ref<PopupAgeConsent> self, void (PopupAgeConsent::*method)()) {
    if (!button) return;
    button->onClick().AddListener([self, method] {
        if (PopupAgeConsent* popup = self.Get()) (popup->*method)();
    });
}

void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

} // namespace

void PopupAgeConsent::Awake() {
    WidgetLayout::ApplyScalerMatch(_canvasScaler.Get(), matchSizePhone, matchSizeTablet);
    const engine::Ref<PopupAgeConsent> self(this);
    BindClick(_buttonSubmit.Get(), self, &PopupAgeConsent::OnSubmitClick);
    BindClick(_buttonNext.Get(), self, &PopupAgeConsent::OnNextAgeClick);
    BindClick(_buttonPrev.Get(), self, &PopupAgeConsent::OnPrevAgeClick);
    if (engine::RectTransform* box = _rectBoxContent.Get()) {
        // Show passes these to the fit, which so has the box's waking anchors to work from and not
        // whatever the box holds by then.
        _anchorMinOrg = box->anchorMin();
        _anchorMaxOrg = box->anchorMax();
    }
}

void PopupAgeConsent::Show(std::function<void()> onDismissed) {
    AnalyticsManager::LogEvent(kEventShow, std::string(kParamCount), DataSdkManager::UserData::SessionCount());
    if (engine::RectTransform* box = _rectBoxContent.Get()) {
        MrecLayoutAdjuster::FitToBannerRoom(*box, {.anchorMinOrg = _anchorMinOrg,
                                                   .anchorMaxOrg = _anchorMaxOrg,
                                                   .minAnchorLeftBottom = _minAnchorLeftBottom,
                                                   .minAnchorRightTop = _minAnchorRightTop});
    }
    _onDismissed = std::move(onDismissed);
    _isStartCount = false;
    _timeCountDown = TimeAutoClose;
    UpdateCountDown();
    // Hidden until the picker is used, so the starting age cannot be sent by a tap on a popup
    // nobody has touched.
    SetObjectActive(_buttonSubmit.Get(), false);
    _timeNextUpdate = TimeInterval;
    _ageUser = StartAge;
    UpdateAge();
    gameObject()->SetActive(true);
    StartCoroutine(CoStartCount());
}

void PopupAgeConsent::Hide() {
    AnalyticsManager::LogEvent(kEventHide, std::string(kParamCount), DataSdkManager::UserData::SessionCount());
    // Without this flag Hide only logs the event, and the object stays as it is for its owner to
    // deal with.
    if (_isAutoHideAndDestroy) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
    }
}

void PopupAgeConsent::OnSubmitClick() { SubmitAge(true); }
void PopupAgeConsent::OnNextAgeClick() { ChangeAge(+1); }
void PopupAgeConsent::OnPrevAgeClick() { ChangeAge(-1); }

// Every change restarts the countdown; the first one also starts the
// submit button's delayed reveal.
void PopupAgeConsent::ChangeAge(int step) {
    ShowSubmitButton();
    _timeCountDown = TimeAutoClose;
    _timeNextUpdate = TimeInterval;
    UpdateCountDown();
    // The range is 11 to 36: from 20, nine steps down reach 11, shown as "<12", and a tenth stays
    // there.
    _ageUser = std::clamp(*_ageUser + step, MinAge - 1, MaxAge + 1);
    UpdateAge();
}

void PopupAgeConsent::SubmitAge(bool isSubmited) {
    _isStartCount = false;
    if (engine::Button* submit = _buttonSubmit.Get()) submit->SetInteractable(false);
    // An expired countdown passes false, so no answer is stored or logged and only the dismissal
    // follows. For the open ends the event carries 11 or 36.
    if (isSubmited) {
        DataSdkManager::UserData::SetIsAgeConsentSubmited(true);
        AnalyticsManager::LogEvent(kEventSubmit, std::string(kParamCount), *_ageUser);
    }
    // Called last, because the callback may lead to Hide and the end of this object; no member is
    // touched after it.
    if (*_onDismissed) (*_onDismissed)();
}

void PopupAgeConsent::ShowSubmitButton() {
    // Later changes must not start a second reveal, so the delay runs from the first change only.
    if (*_isCoShowSubmitButtonStarted) return;
    _isCoShowSubmitButtonStarted = true;
    StartCoroutine(CoShowSubmitButton());
}

void PopupAgeConsent::UpdateAge() {
    engine::Text* label = _textAge.Get();
    if (!label) return;
    if (*_ageUser > MaxAge) {
        label->SetText(engine::Format(kTextOver, MaxAge));
    } else if (*_ageUser < MinAge) {
        label->SetText(engine::Format(kTextUnder, MinAge));
    } else {
        label->SetText(std::to_string(*_ageUser));
    }
}

void PopupAgeConsent::UpdateCountDown() {
    // A long frame can overshoot: 0.2 s left less a 1.5 s frame is -1.3, which would read "-1s".
    if (*_timeCountDown < 0.0f) _timeCountDown = 0.0f;
    if (engine::Text* label = _textCountDown.Get()) {
        // Rounded up, so 4.5 s left reads 5 and 0 appears only once the time is used up.
        label->SetText(engine::Format(kTextCountDown, static_cast<int>(std::ceil(*_timeCountDown))));
    }
}

// The close is tested only at the label updates, every half second.
void PopupAgeConsent::Update() {
    if (!*_isStartCount) return;
    const float delta = engine::Time::deltaTime();
    *_timeCountDown -= delta;
    *_timeNextUpdate -= delta;
    if (*_timeNextUpdate > 0.0f) return;
    UpdateCountDown();
    // Refilled whole, without carrying the overshoot. With frames of 0.2 s the updates come every
    // 0.6 s, and a 5 s countdown closes at the ninth, after 5.4 s.
    _timeNextUpdate = TimeInterval;
    if (*_timeCountDown <= 0.0f) {
        _isStartCount = false;
        SubmitAge(false);
    }
}

engine::Routine PopupAgeConsent::CoStartCount() {
    // The label stands at 5 during this wait, so an untouched popup closes about six seconds after
    // Show.
    co_yield engine::WaitForSeconds(1.0f);
    _isStartCount = true;
}

engine::Routine PopupAgeConsent::CoShowSubmitButton() {
    float delay = static_cast<float>(RemoteConfigManager::GetDouble(RemoteKey::AppAgeConsentTimeShowSubmitBtn, -1.0));
    // A negative value, such as the -1 default, means none was given and falls back to the field.
    // A remote 0 is kept and reveals the button after one bare yield.
    if (delay < 0.0f) delay = _timeStartShowSubmit;
    if (delay > 0.0f) {
        co_yield engine::WaitForSeconds(delay);
    } else {
        co_yield nullptr;
    }
    SetObjectActive(_buttonSubmit.Get(), true);
}

} // namespace Ovix
