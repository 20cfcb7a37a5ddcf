/*
 * Adds speed times frame time to the texture rectangle's current position: at 0.02, half a second
 * adds 0.01.
 */
#include "flumo/ui/BackgroundScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace Flumo {

void BackgroundScroller::Update() {
    engine::RawImage* image = patternImg.Get();
    if (!image) return;
    engine::Rect rect = image->uvRect();
    const float dt = engine::Time::deltaTime();
    rect.x += x * dt;
    rect.y += y * dt;
    image->SetUvRect(rect);
}

} // namespace Flumo
