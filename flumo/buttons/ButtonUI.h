#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventInterfaces.h"
#include "flumo/buttons/BaseButton.h"

namespace Flumo {

// A button that tints its image while pressed and animates in three stages:
// a squeeze on press, an overshoot on release, then a settle.
class ButtonUI : public BaseButton, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_OBJECT(ButtonUI, BaseButton, "Flumo", 0)

public:
    ButtonUI();
    ButtonUI(const ButtonUI& other) = default;

    // Unset: the image on the own object, taken when the button wakes.
    engine::Ref<engine::Graphic> m_Image;
    engine::Color colorShow = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color colorPress = engine::Color(0.83f, 0.83f, 0.83f, 1.0f);
    bool isPress = false;
    TweenSetting DownSetting;
    TweenSetting UpSetting;
    bool NeedSecondUpSetting = true;
    TweenSetting SecondUpSetting;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Kills the press tween and records a fresh rest pose.
    void Recover();
    void DownAnim();
    void UpAnim();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void AnimInternal(const TweenSetting& setting);
    void SetImageColor(engine::Color color);
};

} // namespace Flumo
