/*
 * Passes the click to the base button first, then plays the sound chosen by soundID, or stays
 * silent without a sound manager.
 */
#include "game/screens/ButtonCustomize.h"

#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"

namespace Game {

void ButtonCustomize::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Button::OnPointerClick(eventData);
    if (Kivo::SoundManager* sound = Kivo::Main::Sound()) sound->Play(SoundName(soundID));
}

} // namespace Game
