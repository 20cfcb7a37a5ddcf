#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/TransitionSettings.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Routine;
}

namespace Kivo {

// Animates a screen when it opens and when it closes. The screen takes the
// transition on its own object when it is initialised and calls OpenTrans,
// CloseTrans or AnyClose with a completion that runs exactly when the screen
// may go on. Each transition first resets what the previous one left (its
// tweens are killed without completing, alpha 1, scale 1, position 0), so a
// new transition always replaces a running one, and a replaced one never
// calls back. Tweens run in real time unless runIgnoreTimeScale is cleared;
// the Animation kind waits the clip's length in scaled time.
class UITransition : public engine::Behaviour {
    ENGINE_OBJECT(UITransition, engine::Behaviour, "Kivo", 0)

public:
    using Callback = std::function<void()>;

    UITransition() = default;
    UITransition(const UITransition& other) = default;

    // ---- authored fields ----
    // The animated target when set (by convention the screen's child "Container").
    engine::Ref<engine::RectTransform> contentUI;
    bool runIgnoreTimeScale = true;
    TransitionSettings& openingTweenSettings() { return _openingTweenSettings; }
    TransitionSettings& closingTweenSettings() { return _closingTweenSettings; }
    const TransitionSettings& openingTweenSettings() const { return _openingTweenSettings; }
    const TransitionSettings& closingTweenSettings() const { return _closingTweenSettings; }

    // contentUI when set, otherwise the object's own rect transform.
    engine::RectTransform* TargetRectTransform() const;
    engine::CanvasGroup* canvasGroup() const { return _canvasGroup->Get(); }

    // Called once by the screen's Initialize.
    void Initialize();
    void OpenTrans(Callback onComplete);
    void CloseTrans(Callback onComplete);
    // Closes at once: this transition's own tweens are killed, its state is
    // reset and onComplete runs before the call returns.
    void AnyClose(Callback onComplete);

    void ResetTransitionState();
    void ApplyTween(engine::Tween& tween, bool isOpen);
    void OnCompletedTween(const TransitionSettings& tweenSettings, engine::Tween tween, Callback onComplete,
                          bool isOpen);

    // Editing aids: point contentUI at the child "Container" (or the first
    // child), and give the object a dark full-size backdrop image.
    void AutoRefContent();
    void AddImageBlackFade();

protected:
    void OnDisable() override;

private:
    // Starts the tween of one direction; an inert handle when it makes none.
    engine::Tween StartTween(const TransitionSettings& settings, bool isOpen);
    engine::Tween FadeTo(float alpha, float time);
    engine::Tween ScaleTo(engine::Vector3 scale, float time);
    engine::Tween AnchoredTo(bool horizontal, float value, float time);
    // The pending completion of the Animation kind, cancellable by a reset.
    engine::Routine CompleteAfter(float seconds, Callback onComplete);
    void StopPendingCompletion();

    TransitionSettings _openingTweenSettings;
    TransitionSettings _closingTweenSettings;
    engine::Transient<engine::Ref<engine::CanvasGroup>> _canvasGroup;
    engine::Transient<engine::Ref<engine::RectTransform>> _rectTransform;
    engine::Transient<engine::RoutineHandle> _pendingCompletion;
};

} // namespace Kivo
