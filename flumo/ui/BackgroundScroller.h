#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
}

namespace Flumo {

// Scrolls a repeating pattern: the raw image's texture rectangle moves by
// (x, y) texture units per scaled second and keeps its size.
class BackgroundScroller : public engine::Behaviour {
    ENGINE_OBJECT(BackgroundScroller, engine::Behaviour, "Flumo", 0)

public:
    BackgroundScroller() = default;
    BackgroundScroller(const BackgroundScroller& other) = default;

    engine::Ref<engine::RawImage> patternImg;
    float x = 0.02f;
    float y = 0.02f;

protected:
    void Update() override;
};

} // namespace Flumo
