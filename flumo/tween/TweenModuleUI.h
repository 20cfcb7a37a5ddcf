#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace Flumo {

// UI tweens of the providers that the library has no exact shortcut for.
class TweenModuleUI {
public:
    // Tweens the anchored position (read as a 3-vector with z 0; z of the end
    // value is dropped) to endValue, with the rect transform as the target.
    static engine::Tween TweenAnchorPos(engine::RectTransform* target, engine::Vector3 endValue, float duration,
                                        bool snapping = false);
};

} // namespace Flumo
