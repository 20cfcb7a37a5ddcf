/*
 * Collects a star rating and routes it: four or five stars try the store page and then show the
 * thank-you note, fewer go straight to the note. The two layouts, a pair of buttons or a row of
 * stars with a feedback field, both set _rateValue and end in SubmitRate. That logs the event
 * first, then starts a coroutine that finishes in Hide with the rating. The close button passes -1
 * to Hide instead, so OnPopupHide listeners can tell a dismissal from an answer. ResetUI restores
 * the starting state at waking and at each Show.
 */
#include "sdk/widgets/PopupRating.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/Keys.h"
#include "sdk/core/OvixLogger.h"
#include "sdk/services/AnalyticsManager.h"

namespace Ovix {

namespace {

constexpr std::string_view kStorePath = "/store/apps/details?id=";
constexpr std::string_view kStatusText = "star_{0}";
constexpr std::string_view kParamStatus = "status";
constexpr std::string_view kParamMessage = "message";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick().AddListener(std::move(action));
}

// A host name, optionally with a port: nothing that could add a path, a
// query or a user to the address.
bool IsPlainHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    });
}

} // namespace

std::string PopupRating::StorePageUrl() {
    const std::string& host = DataSdkManager::Settings().STORE_HOST;
    // The empty string means there is no usable address; CoOpenStorePage tests for it before
    // opening anything.
    if (!IsPlainHost(host)) return {};
    return "https://" + host + std::string(kStorePath) + engine::Application::identifier();
}

// --- wake ---

void PopupRating::Awake() {
    ResetUI();
    const engine::Ref<PopupRating> self(this);
    OnClick(_closeButton, [self] {
        if (PopupRating* popup = self.Get()) popup->Hide(-1);
    });
    if (_typePopup == Type::TwoButtons) {
        WireTwoButtons();
    } else {
        WireStars();
    }
}

// The button named for four stars submits one star, so it leads to the
// thank-you note and not to the store page.
void PopupRating::WireTwoButtons() {
    const engine::Ref<PopupRating> self(this);
    for (auto [button, stars] : {std::pair{_button4Star, 1}, std::pair{_button5Star, 5}}) {
        OnClick(button, [self, stars] {
            PopupRating* popup = self.Get();
            if (!popup) return;
            popup->_rateValue = stars;
            // Both buttons go dead before the submission, so a second tap cannot send another
            // rating while the note is up. ResetUI enables them again.
            SetInteractable(popup->_button4Star, false);
            SetInteractable(popup->_button5Star, false);
            popup->SubmitRate();
        });
    }
}

void PopupRating::WireStars() {
    if (engine::InputField* field = _feedbackInput.Get()) {
        // Measured for UpdateStarVisible, which grows or shrinks the panel by this height as the
        // field comes and goes.
        _feedbackInputHeight = field->gameObject()->GetComponent<engine::RectTransform>()->rect().height;
    }
    const engine::Ref<PopupRating> self(this);
    OnClick(_submitButton, [self] {
        PopupRating* popup = self.Get();
        if (!popup) return;
        // The stars are disabled along with the submit button because CoThankYou reads _rateValue
        // only when it ends; a star tapped during the note would otherwise change the rating
        // handed to Hide.
        popup->SetControlsInteractable(false);
        popup->SubmitRate();
    });
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        OnClick(_starButtons[i], [self, index] {
            if (PopupRating* popup = self.Get()) popup->OnStarButtonClicked(index);
        });
    }
}

void PopupRating::SetControlsInteractable(bool interactable) {
    SetInteractable(_submitButton, interactable);
    for (const auto& star : _starButtons) SetInteractable(star, interactable);
}

// --- show and hide ---

void PopupRating::Show(const std::function<void()>& onShow) {
    ResetUI();
    if (onShow) onShow();
    AnalyticsManager::LogFirebaseEvent(Keys::Event::AppReviewShow, ParamDictionary{});
}

void PopupRating::Hide(int numStarRate) {
    // One answer per showing: a thank-you still running ends here.
    StopAllCoroutines();
    // Listeners run before the object is deactivated and destroyed, so they are told while the
    // popup still exists.
    OnPopupHide.Invoke(numStarRate);
    if (_isAutoHideAndDestroy) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
    }
}

void PopupRating::ResetUI() {
    _rateValue = 0;
    if (_typePopup == Type::TwoButtons) {
        SetInteractable(_button4Star, true);
        SetInteractable(_button5Star, true);
        // This layout has no preset rating: it starts from 0, and the star images, messages and
        // feedback field are left alone.
        return;
    }
    // A preset outside the scale is pulled in and written back, so 7 starts as 5 and -2 as 0.
    _currentNumStar = std::clamp(_currentNumStar, 0, 5);
    _rateValue = _currentNumStar;
    UpdateStarVisible();
    SetControlsInteractable(true);
}

// --- stars and messages ---

void PopupRating::OnStarButtonClicked(int index) {
    _rateValue = index + 1;
    UpdateStarVisible();
}

void PopupRating::UpdateStarVisible() {
    // Image i is lit while i is below the rating: a rating of 3 lights images 0, 1 and 2.
    for (size_t i = 0; i < _starImages.size(); ++i) SetActive(_starImages[i], static_cast<int>(i) < *_rateValue);
    // Must agree with the split in SubmitRate: up to three stars shows the feedback field, and
    // those are the ratings whose text is sent.
    const bool isLow = *_rateValue < 4;
    ShowMessage(isLow ? 1 : 0);

    engine::InputField* field = _feedbackInput.Get();
    if (!field) return;
    engine::GameObject* fieldObject = field->gameObject();
    // The panel is resized by a difference, so only a real switch may get past here. Going from 2
    // to 3 stars leaves it alone, and 3 to 4 takes the field's height off once; without this test
    // each tap would add or remove it again.
    if (isLow == fieldObject->activeSelf()) return;
    fieldObject->SetActive(isLow);
    if (engine::RectTransform* panel = _panelRectTransform.Get()) {
        const float change = isLow ? *_feedbackInputHeight : -*_feedbackInputHeight;
        panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, panel->rect().height + change);
    }
}

void PopupRating::ShowMessage(int status) {
    const engine::Ref<engine::GameObject>* messages[] = {&_goodRateMessage, &_badRateMessage, &_thankForFeedbackMessage};
    for (int i = 0; i < 3; ++i) SetActive(*messages[i], i == status);
    // When the chosen message object is not set, the normal message takes its place, so the popup
    // is not left without a text.
    const bool hasOwn = status >= 0 && status < 3 && messages[status]->Get();
    SetActive(_normalMessage, !hasOwn);
}

// --- submission ---

void PopupRating::SubmitRate() {
    ParamDictionary parameters{{std::string(kParamStatus), engine::Format(kStatusText, *_rateValue)}};
    if (*_rateValue <= 3) {
        if (engine::InputField* field = _feedbackInput.Get()) {
            // The text is trimmed and lower-cased, and the parameter is added even when nothing
            // was typed.
            parameters.emplace_back(std::string(kParamMessage),
                                    engine::UnicodeCase::ToLower(engine::Utf8::Trim(field->text())));
        }
    }
    AnalyticsManager::LogFirebaseEvent(Keys::Event::AppReviewSubmit, parameters);
    if (*_rateValue > 3) {
        // The event has already been logged by now, so it does not depend on whether the store
        // page opens.
        StartCoroutine(CoOpenStorePage());
    } else {
        StartCoroutine(CoThankYou());
    }
}

engine::Routine PopupRating::CoOpenStorePage() {
    co_yield nullptr;
    const std::string url = StorePageUrl();
    if (url.empty()) {
        OvixLogger::LogError("PopupRating: the store host setting is not a host name");
    } else {
        try {
            engine::Application::OpenURL(url);
        } catch (const std::exception&) {
            // A store page that cannot open changes nothing for the player.
        }
    }
    // Reached whether the page was opened, threw a standard exception or had no usable address, so
    // each of these cases still gets the note and reports its rating.
    co_yield CoThankYou();
}

engine::Routine PopupRating::CoThankYou() {
    ShowMessage(2);
    co_yield engine::WaitForSecondsRealtime(kThanksSeconds);
    // Pressing close during the wait stops this coroutine through Hide, so listeners then receive
    // -1 and not the rating.
    Hide(*_rateValue);
}

} // namespace Ovix
