#include "flumo/tween/EventProvider.h"

#include "engine/tween/Tweens.h"

namespace Flumo {

void EventProvider::ProgressTween(bool isPlayBackwards) {
    // A value that exists only in the tween carries the timing, so the shared
    // settings (delay, loops, completion event) apply as for any provider.
    tweener = engine::Tweens::Float(0.0f, 1.0f, settings.duration, [](float) {});
    target = engine::Ref<engine::Object>(this);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

} // namespace Flumo
