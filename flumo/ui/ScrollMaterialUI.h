#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class Image;
}

namespace Flumo {

// Scrolls the main texture of the image's material with the scaled game
// clock. The material is the one the image renders with, so every graphic
// sharing it scrolls too.
class ScrollMaterialUI : public engine::Behaviour {
    ENGINE_OBJECT(ScrollMaterialUI, engine::Behaviour, "Flumo", 0)

public:
    ScrollMaterialUI() = default;
    ScrollMaterialUI(const ScrollMaterialUI& other) = default;

    float scrollSpeedX = 0.1f;
    float scrollSpeedY = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transient<engine::Ref<engine::Image>> rend;
};

} // namespace Flumo
