#pragma once

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/tween/Tween.h"
#include "flumo/tween/ITweenProvider.h"
#include "flumo/tween/TweenSettings.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Flumo {

// Base of the components that animate one property with one tween. A play
// kills the previous tween (without completing it), lets the concrete
// provider capture what it will restore, apply its start value and build its
// tween, then applies the shared settings. Enabling plays when the settings
// ask for it; disabling and destroying stop, which restores the captured
// value, so turning a screen off resets what its providers animated.
class TweenBaseProvider : public engine::Behaviour, public ITweenProvider {
    ENGINE_OBJECT(TweenBaseProvider, engine::Behaviour, "Flumo", 0)

public:
    TweenBaseProvider() = default;
    TweenBaseProvider(const TweenBaseProvider& other) = default;

    TweenSettings settings;
    // The target given to the tween when a concrete provider sets it.
    engine::Ref<engine::Object> target;
    // The provider's one live tween (a handle: inert once the library freed it).
    engine::Transient<engine::Tween> tweener;

    // settings.root when set, else the own transform.
    engine::Transform* RootTransform() const;
    // settings.root when it is a rect transform, else null (no fallback).
    engine::RectTransform* RootRectTransform() const;

    engine::Tween Tweener() const override { return tweener.get(); }
    bool IsPlaying() const override;
    float GetDuration() const override { return settings.duration; }

    void InitFromMG(bool playOnEnable, bool setAutoKill, engine::UpdateType updateType,
                    bool useUnscaledTime) override;
    // Concrete providers build their tween, then call this shared part.
    void ProgressTween(bool isPlayBackwards) override;
    void PlayOnEnable() override;
    void Play() override;
    // Plays from the end value back to the start value, whatever the settings say.
    void PlayBackwards();
    void Rewind() override;
    // Kills the tween without completing it and forgets it; concrete providers
    // then restore what they captured.
    void Stop() override;
    virtual void Resume();
    virtual void Pause();
    // Kills without completing, keeping the handle.
    virtual void Kill();
    virtual void Restart();

    // Moves the tween to `time` seconds without playing.
    void Preview(float time) override;
    // The same at percent (clamped to 0..1, NaN as 0) of the full duration,
    // loops included; for endless loops the full duration is one loop.
    void PreviewPercent(float percent);

    // The provider's start and end values, boxed (empty when it has none).
    virtual std::any GetStartValue() const = 0;
    virtual std::any GetEndValue() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void Reset() {}

    // True when this play replaces a tween that was still running: the value
    // on screen is then mid-way, and the value captured by the play it
    // replaces stays the one to restore.
    bool IsReplacingLiveTween() const { return *_replacingLiveTween; }

private:
    void StartPlay(bool backwards);

    bool isPlayBackwards = false;
    engine::Transient<bool> _replacingLiveTween;
};

} // namespace Flumo
