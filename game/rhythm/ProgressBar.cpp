/*
 * Passes progress to the image's fill; without an image nothing happens.
 */
#include "game/rhythm/ProgressBar.h"

namespace Game {

void ProgressBar::UpdateProgress(float value) {
    if (engine::Image* image = imgProgress.Get()) image->SetFillAmount(value);
}

} // namespace Game
