/*
 * Switches an object on and off through a float tween between 0 and 1. ProgressTween notes the
 * state it finds and starts the tween; Stop puts that state back.
 */
#include "flumo/tween/ActiveStateProvider.h"

#include "engine/tween/Tweens.h"

namespace Flumo {

void ActiveStateProvider::ProgressTween(bool isPlayBackwards) {
    engine::GameObject* object = targetObject.Get();
    if (!object) return;
    // While a live tween is being replaced, the object shows a tweened state, so the one noted
    // earlier is kept.
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        initialActive = object->activeSelf();
        _hasInitial = true;
    }
    object->SetActive(from);
    tweener = engine::Tweens::Float(from ? 1.0f : 0.0f, to ? 1.0f : 0.0f, settings.duration,
                                    [handle = object->handle()](float value) {
                                        // Looked up by handle at each step, as the object may be
                                        // gone by then. Going from true to false, it stays active
                                        // until the value reaches 0.
                                        if (auto* o = static_cast<engine::GameObject*>(engine::Object::FromHandle(handle)))
                                            o->SetActive(value > 0.0f);
                                    });
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void ActiveStateProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::GameObject* object = targetObject.Get()) object->SetActive(initialActive);
}

std::any ActiveStateProvider::GetStartValue() const { return from; }
std::any ActiveStateProvider::GetEndValue() const { return to; }

} // namespace Flumo
