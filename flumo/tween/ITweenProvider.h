#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace Flumo {

// What a provider manager drives on every provider below it.
class ITweenProvider {
public:
    virtual ~ITweenProvider() = default;

    virtual void InitFromMG(bool playOnEnable, bool setAutoKill, engine::UpdateType updateType,
                            bool useUnscaledTime) = 0;
    // The current tween handle (inert when there is none).
    virtual engine::Tween Tweener() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void ProgressTween(bool isPlayBackwards) = 0;
    virtual void PlayOnEnable() = 0;
    virtual void Play() = 0;
    virtual void Rewind() = 0;
    virtual void Stop() = 0;
    virtual float GetDuration() const = 0;
    virtual void Preview(float time) = 0;
};

} // namespace Flumo
