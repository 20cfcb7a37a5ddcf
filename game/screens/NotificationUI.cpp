/*
 * Gives the toast's two motions the same length as its display time.
 */
#include "game/screens/NotificationUI.h"

namespace Game {

namespace {

void PlayOver(Flumo::TweenBaseProvider* provider, float seconds) {
    if (!provider) return;
    provider->settings.duration = seconds;
    provider->Play();
}

} // namespace

void NotificationUI::SetTimeHide(float time) {
    Kivo::AlertView::SetTimeHide(time);
    if (time <= 0.0f) return;
    // The durations come from timeHide, so the base call has to run first.
    PlayOver(positionProvider.Get(), timeHide);
    PlayOver(groupProvider.Get(), timeHide);
}

} // namespace Game
