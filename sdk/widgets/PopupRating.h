#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
} // namespace engine

namespace Ovix {

// Asks the player to rate the app: five star buttons with a submit button
// and a feedback field that opens for low ratings, or two buttons. More than
// three stars lead to the app's store page; three or fewer to a thank-you
// note (the feedback goes to analytics). Closing raises OnPopupHide with the
// stars, or -1 when closed without rating, and by default destroys the
// prompt. The game's rating screen holds one, calls Show and listens.
class PopupRating : public engine::Behaviour {
    ENGINE_OBJECT(PopupRating, engine::Behaviour, "Ovix", 0)

public:
    enum class Type { Star = 0, TwoButtons = 1 };

    // Seconds of real time the thank-you note stays.
    static constexpr float kThanksSeconds = 0.5f;

    PopupRating() = default;
    PopupRating(const PopupRating& other) = default;

    Type _typePopup = Type::Star;
    engine::Ref<engine::Button> _closeButton;
    // The panel grows and shrinks with the feedback field.
    engine::Ref<engine::RectTransform> _panelRectTransform;
    bool _isAutoHideAndDestroy = true;
    // The stars preset when the prompt resets (0..5).
    int _currentNumStar = 5;
    std::vector<engine::Ref<engine::GameObject>> _starImages;
    std::vector<engine::Ref<engine::Button>> _starButtons;
    engine::Ref<engine::GameObject> _normalMessage;
    engine::Ref<engine::GameObject> _goodRateMessage;
    engine::Ref<engine::GameObject> _badRateMessage;
    engine::Ref<engine::GameObject> _thankForFeedbackMessage;
    engine::Ref<engine::InputField> _feedbackInput;
    engine::Ref<engine::Button> _submitButton;
    // The two-button type: the first submits 1 star, the second 5.
    engine::Ref<engine::Button> _button4Star;
    engine::Ref<engine::Button> _button5Star;

    // The submitted stars, or -1 when the prompt was closed without rating.
    engine::Event<int> OnPopupHide;

    void Show(const std::function<void()>& onShow = nullptr);
    void Hide(int numStarRate);
    void ResetUI();
    void OnStarButtonClicked(int index);
    void UpdateStarVisible();
    // 0 good rating, 1 low rating, 2 thanks.
    void ShowMessage(int status);
    void SubmitRate();

    int RateValue() const { return *_rateValue; }
    // "https://" + the store host (a setting) + the store path and the app's
    // identifier; empty when the host setting is no plain host name.
    static std::string StorePageUrl();

protected:
    void Awake() override;

private:
    void WireTwoButtons();
    void WireStars();
    void SetControlsInteractable(bool interactable);
    engine::Routine CoOpenStorePage();
    engine::Routine CoThankYou();

    engine::Transient<int> _rateValue;
    engine::Transient<float> _feedbackInputHeight;
};

} // namespace Ovix
