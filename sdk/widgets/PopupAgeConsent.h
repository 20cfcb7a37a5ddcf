#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class CanvasScaler;
class RectTransform;
class Text;
} // namespace engine

namespace Ovix {

// Asks the player's age once: a picker from under-12 through 12..35 to
// over-35, with a submit button that shows only after a change and a delay.
// Left alone it closes itself after a countdown that restarts at every
// change, and asks again at a later start; a submitted answer is stored.
// The game's splash makes it from its template, shows it, waits for the
// dismissal, then hides and destroys it.
class PopupAgeConsent : public engine::Behaviour {
    ENGINE_OBJECT(PopupAgeConsent, engine::Behaviour, "Ovix", 0)

public:
    static constexpr float TimeAutoClose = 5.0f;
    static constexpr int StartAge = 20;
    static constexpr int MinAge = 12;
    static constexpr int MaxAge = 35;
    static constexpr float TimeInterval = 0.5f;

    PopupAgeConsent() = default;
    PopupAgeConsent(const PopupAgeConsent& other) = default;

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Button> _buttonSubmit;
    // Seconds before the submit button shows when remote configuration gives none.
    float _timeStartShowSubmit = 2.0f;
    engine::Ref<engine::Text> _textCountDown;
    engine::Ref<engine::Button> _buttonNext;
    engine::Ref<engine::Button> _buttonPrev;
    engine::Ref<engine::Text> _textAge;
    bool _isAutoHideAndDestroy = false;
    // The content box, re-anchored when banners are switched off.
    engine::Ref<engine::RectTransform> _rectBoxContent;
    float _minAnchorLeftBottom = 0.1f;
    float _minAnchorRightTop = -1.0f;
    float matchSizePhone = 0.0f;
    float matchSizeTablet = 1.0f;

    void Show(std::function<void()> onDismissed);
    void Hide();
    void OnSubmitClick();
    void OnNextAgeClick();
    void OnPrevAgeClick();
    // Ends the prompt: stored and reported when submitted, then the dismissal.
    void SubmitAge(bool isSubmited);

    int AgeUser() const { return *_ageUser; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ChangeAge(int step);
    void ShowSubmitButton();
    void UpdateAge();
    void UpdateCountDown();
    engine::Routine CoStartCount();
    engine::Routine CoShowSubmitButton();

    engine::Transient<std::function<void()>> _onDismissed;
    engine::Transient<float> _timeCountDown;
    engine::Transient<float> _timeNextUpdate;
    engine::Transient<int> _ageUser{StartAge};
    engine::Transient<bool> _isStartCount;
    engine::Transient<bool> _isCoShowSubmitButtonStarted;
    engine::Vector2 _anchorMinOrg;
    engine::Vector2 _anchorMaxOrg;
};

} // namespace Ovix
