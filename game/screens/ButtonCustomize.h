#pragma once

#include "engine/ui/controls/Button.h"
#include "game/core/SoundID.h"

namespace Game {

// The game's button: the click of the engine's button, then its sound, which
// plays on every click that reaches the button, clickable or not.
class ButtonCustomize : public engine::Button {
    ENGINE_OBJECT(ButtonCustomize, engine::Button, "Game", 0)

public:
    ButtonCustomize() = default;
    ButtonCustomize(const ButtonCustomize& other) = default;

    SoundID soundID = SoundID::ui_click;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace Game
