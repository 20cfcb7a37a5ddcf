/*
 * Derives the texture offset from the clock itself instead of accumulating steps: speed 0.1 at 5
 * seconds gives 0.5 at any frame rate.
 */
#include "flumo/ui/ScrollMaterialUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Flumo {

void ScrollMaterialUI::Start() { rend = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void ScrollMaterialUI::Update() {
    engine::Image* image = rend->Get();
    if (!image) return;
    const float clock = engine::Time::time();
    image->material()->SetMainTextureOffset(engine::Vector2(clock * scrollSpeedX, clock * scrollSpeedY));
}

} // namespace Flumo
