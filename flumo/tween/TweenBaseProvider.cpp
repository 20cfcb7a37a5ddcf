#include "flumo/tween/TweenBaseProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Flumo {

engine::Transform* TweenBaseProvider::RootTransform() const {
    if (engine::Transform* root = settings.root.Get()) return root;
    return transform();
}

engine::RectTransform* TweenBaseProvider::RootRectTransform() const {
    return dynamic_cast<engine::RectTransform*>(settings.root.Get());
}

bool TweenBaseProvider::IsPlaying() const { return tweener->IsActive() && tweener->IsPlaying(); }

void TweenBaseProvider::InitFromMG(bool playOnEnable, bool setAutoKill, engine::UpdateType updateType,
                                   bool useUnscaledTime) {
    settings.playOnEnable = playOnEnable;
    settings.setAutoKill = setAutoKill;
    settings.updateType = updateType;
    settings.useUnscaledTime = useUnscaledTime;
}

void TweenBaseProvider::ProgressTween(bool playBackwards) {
    engine::Tween& tween = tweener.get();
    if (!tween.IsActive()) return;

    tween.SetDelay(settings.delay);
    tween.SetAutoKill(settings.setAutoKill);
    tween.SetLoops(settings.loopcount, settings.loopType);
    tween.SetUpdate(settings.updateType, settings.useUnscaledTime);
    // The shortcut tweens already die with the object they animate; a target
    // set by the provider replaces that one.
    if (!target.IsNull()) tween.SetTarget(target);
    // Providers replay their tween over and over: its memory is reused.
    tween.SetRecyclable(true);
    // The provider is reached through its handle alone, which the callback
    // holds without a heap block.
    tween.OnComplete([self = handle()] {
        if (auto* provider = static_cast<TweenBaseProvider*>(engine::Object::FromHandle(self)))
            provider->settings.eventCompleted.Invoke();
    });

    if (playBackwards) {
        tween.From();
        tween.Rewind(true);
        tween.Play();
    }

    // An empty curve is 0 everywhere and would hold the tween at its start;
    // such a setting keeps the ease.
    if (settings.typeAnim == TweenSettings::TypeAnim::Curve && settings.curve.length() > 0)
        tween.SetEase(settings.curve);
    else
        tween.SetEase(settings.ease);
}

void TweenBaseProvider::PlayOnEnable() {
    if (!settings.playOnEnable) return;
    Play();
}

void TweenBaseProvider::StartPlay(bool backwards) {
    engine::Tween& tween = tweener.get();
    _replacingLiveTween = tween.IsActive() && !tween.IsComplete();
    if (tween.IsActive()) tween.Kill(false);
    tween = engine::Tween();
    isPlayBackwards = backwards;
    ProgressTween(isPlayBackwards);
    _replacingLiveTween = false;
}

void TweenBaseProvider::Play() { StartPlay(settings.isPlayBackwards); }

void TweenBaseProvider::PlayBackwards() { StartPlay(true); }

void TweenBaseProvider::Rewind() { tweener->Rewind(true); }

void TweenBaseProvider::Stop() {
    tweener->Kill(false);
    tweener = engine::Tween();
    target = engine::Ref<engine::Object>();
}

void TweenBaseProvider::Resume() { tweener->Play(); }

void TweenBaseProvider::Pause() { tweener->Pause(); }

void TweenBaseProvider::Kill() { tweener->Kill(false); }

void TweenBaseProvider::Restart() { tweener->Restart(true); }

void TweenBaseProvider::Preview(float time) { tweener->Goto(time, false); }

void TweenBaseProvider::PreviewPercent(float percent) {
    const engine::Tween& tween = tweener.get();
    if (!tween.IsActive()) return;
    // NaN previews the start; an endless tween previews within its one loop.
    const float clamped = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    const float fullDuration = tween.Loops() < 0 ? tween.Duration(false) : tween.Duration(true);
    tweener->Goto(clamped * fullDuration, false);
}

void TweenBaseProvider::OnEnable() { PlayOnEnable(); }

void TweenBaseProvider::OnDisable() { Stop(); }

void TweenBaseProvider::OnDestroy() { Stop(); }

} // namespace Flumo
