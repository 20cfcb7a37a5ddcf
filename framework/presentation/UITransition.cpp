/*
 * Runs a screen's opening and closing animation and reports when it has ended. OpenTrans and
 * CloseTrans share one path: reset to the rest pose, let StartTween set the start pose and begin
 * the motion, then let OnCompletedTween decide when the callback runs. That is at once when
 * nothing was started, at the tween's end, or after a timed routine for the Animation kind.
 * Initialize has to come first, because it fills the cached references the other methods read.
 */
#include "framework/presentation/UITransition.h"

#include <string>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ComponentExtensions.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/TransformExtensions.h"
#include "framework/presentation/PresentationTexts.h"

ENGINE_ENUM(Kivo::TransitionType, "TransitionType", "Kivo",
            {{"None", Kivo::TransitionType::None},
             {"Fade", Kivo::TransitionType::Fade},
             {"Scale", Kivo::TransitionType::Scale},
             {"SlideRight", Kivo::TransitionType::SlideRight},
             {"SlideLeft", Kivo::TransitionType::SlideLeft},
             {"SlideUp", Kivo::TransitionType::SlideUp},
             {"SlideDown", Kivo::TransitionType::SlideDown},
             {"Animation", Kivo::TransitionType::Animation}});

namespace Kivo {

namespace {

// An empty std::function throws when called, so a transition started without a callback has to
// pass through this check.
void Call(const UITransition::Callback& callback) {
    if (callback) callback();
}

// The default clip's length in seconds; 0 without a clip.
float ClipLength(const engine::Animation* animation) {
    const engine::AnimationClip* clip = animation->clip();
    return clip ? clip->length : 0.0f;
}

} // namespace

engine::RectTransform* UITransition::TargetRectTransform() const {
    if (engine::RectTransform* content = contentUI.Get()) return content;
    return _rectTransform->Get();
}

// The canvas group may be absent here; the reference then stays empty until a Fade adds one in
// StartTween.
void UITransition::Initialize() {
    engine::Tweens::Init();
    *_canvasGroup = GetComponent<engine::CanvasGroup>();
    *_rectTransform = TransformExtensions::GetRectTransform(transform());
}

void UITransition::StopPendingCompletion() {
    if (_pendingCompletion->IsNull()) return;
    StopCoroutine(*_pendingCompletion);
    *_pendingCompletion = engine::RoutineHandle();
}

// Disabling the object while a clip is being waited for drops the completion: its callback is not
// called later.
void UITransition::OnDisable() { StopPendingCompletion(); }

// Tweens are killed before the pose is written, since one still running would overwrite it on its
// next step. Two kills are needed because fades are registered on the canvas group, while scales
// and slides are registered on the target.
void UITransition::ResetTransitionState() {
    StopPendingCompletion();
    engine::RectTransform* target = TargetRectTransform();
    engine::CanvasGroup* group = _canvasGroup->Get();
    if (target) engine::Tweens::Kill(engine::Ref<engine::Object>(target), false);
    if (group) {
        engine::Tweens::Kill(engine::Ref<engine::Object>(group), false);
        group->SetAlpha(1.0f);
    }
    if (target) {
        target->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        target->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    }
}

// The first argument to To is the object that ResetTransitionState later passes to Kill, so it has
// to stay the same group. The getter and setter hold a Ref and check it on each step, because the
// group can be destroyed while the tween runs.
engine::Tween UITransition::FadeTo(float alpha, float time) {
    const engine::Ref<engine::CanvasGroup> group(_canvasGroup->Get());
    return engine::Tweens::To(
        engine::Ref<engine::Object>(group.Get()),
        [group]() { return group ? group->alpha() : 0.0f; },
        [group](float value) {
            if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(value);
        },
        alpha, time);
}

engine::Tween UITransition::ScaleTo(engine::Vector3 scale, float time) {
    const engine::Ref<engine::RectTransform> target(TargetRectTransform());
    return engine::Tweens::To(
        engine::Ref<engine::Object>(target.Get()),
        [target]() { return target ? target->localScale() : engine::Vector3(); },
        [target](engine::Vector3 value) {
            if (engine::RectTransform* t = target.Get()) t->SetLocalScale(value);
        },
        scale, time);
}

// Only the chosen axis is driven. The setter reads the position afresh on each step, so the other
// coordinate keeps its current value.
engine::Tween UITransition::AnchoredTo(bool horizontal, float value, float time) {
    const engine::Ref<engine::RectTransform> target(TargetRectTransform());
    return engine::Tweens::To(
        engine::Ref<engine::Object>(target.Get()),
        [target, horizontal]() {
            if (!target) return 0.0f;
            const engine::Vector2 position = target->anchoredPosition();
            return horizontal ? position.x : position.y;
        },
        [target, horizontal](float v) {
            engine::RectTransform* t = target.Get();
            if (!t) return;
            engine::Vector2 position = t->anchoredPosition();
            (horizontal ? position.x : position.y) = v;
            t->SetAnchoredPosition(position);
        },
        value, time);
}

// An opening first puts the target in its start pose and then animates to rest. A closing sets no
// start pose and relies on the reset done just before by CloseTrans.
engine::Tween UITransition::StartTween(const TransitionSettings& settings, bool isOpen) {
    engine::RectTransform* target = TargetRectTransform();
    const float time = settings.time;
    switch (settings.transition) {
        case TransitionType::Fade:
            if (!_canvasGroup->Get()) {
                // Added for the next time; this one completes at once.
                Logg::Log(std::string(PresentationTexts::kCanvasGroupMissing) + gameObject()->name());
                *_canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
                return {};
            }
            if (isOpen) _canvasGroup->Get()->SetAlpha(0.0f);
            return FadeTo(isOpen ? 1.0f : 0.0f, time);
        case TransitionType::Scale:
            if (!target) return {};
            if (isOpen) {
                target->SetLocalScale(settings.initScale);
                return ScaleTo(engine::Vector3(1.0f, 1.0f, 1.0f), time);
            }
            return ScaleTo(engine::Vector3(0.0f, 0.0f, 0.0f), time);
        case TransitionType::SlideRight:
        case TransitionType::SlideLeft:
        case TransitionType::SlideUp:
        case TransitionType::SlideDown: {
            if (!target) return {};
            const bool horizontal =
                settings.transition == TransitionType::SlideRight || settings.transition == TransitionType::SlideLeft;
            // The distance is the target's own size, not its parent's.
            const float extent = horizontal ? target->rect().width : target->rect().height;
            // Right and up move towards +x and +y: an opening enters from the
            // opposite side, a closing leaves towards the named one.
            const bool positive =
                settings.transition == TransitionType::SlideRight || settings.transition == TransitionType::SlideUp;
            // With a width of 800, SlideRight opens from x = -800 to 0 and closes from 0 to 800.
            // With a height of 600, SlideDown opens from y = 600 to 0 and closes from 0 to -600.
            if (isOpen) {
                const float start = positive ? -extent : extent;
                target->SetAnchoredPosition(horizontal ? engine::Vector2(start, 0.0f) : engine::Vector2(0.0f, start));
                return AnchoredTo(horizontal, 0.0f, time);
            }
            return AnchoredTo(horizontal, positive ? extent : -extent, time);
        }
        case TransitionType::Animation:
            // The clip plays outside the tween system, so the handle returned is inert.
            // OnCompletedTween checks for this kind before it looks at the handle, and times the
            // end by the clip's length.
            if (engine::Animation* animation = settings.animationClip.Get()) animation->Play();
            return {};
        default:
            return {};
    }
}

// The reset has to come before StartTween; afterwards it would kill the new tween and undo its
// start pose. It also runs for None, so a running transition is stopped even when nothing replaces
// its motion.
void UITransition::OpenTrans(Callback onComplete) {
    ResetTransitionState();
    if (_openingTweenSettings.transition == TransitionType::None) {
        Call(onComplete);
        return;
    }
    engine::Tween tween = StartTween(_openingTweenSettings, true);
    OnCompletedTween(_openingTweenSettings, tween, std::move(onComplete), true);
}

// Because of the reset, closing a screen that is still opening starts from the rest pose: a fade
// caught at alpha 0.4 jumps to 1 and then goes down to 0.
void UITransition::CloseTrans(Callback onComplete) {
    ResetTransitionState();
    if (_closingTweenSettings.transition == TransitionType::None) {
        Call(onComplete);
        return;
    }
    engine::Tween tween = StartTween(_closingTweenSettings, false);
    OnCompletedTween(_closingTweenSettings, tween, std::move(onComplete), false);
}

void UITransition::OnCompletedTween(const TransitionSettings& tweenSettings, engine::Tween tween, Callback onComplete,
                                    bool isOpen) {
    if (tweenSettings.transition != TransitionType::Animation) {
        // An inert handle means StartTween had nothing to animate, such as a Fade without a canvas
        // group or a Scale without a target. The callback still has to run, or the screen would
        // wait forever.
        if (!tween.IsActive()) {
            ResetTransitionState();
            Call(onComplete);
            return;
        }
        ApplyTween(tween, isOpen);
        tween.SetUpdate(runIgnoreTimeScale);
        const engine::Ref<UITransition> self(this);
        // The pose is reset before the callback, so a closed screen is already back at alpha 1,
        // scale 1 and position 0 when View::FinalizeHide deactivates it. The callback runs even if
        // this component is gone by then; only the reset depends on it.
        tween.OnComplete([self, onComplete = std::move(onComplete)] {
            if (UITransition* transition = self.Get()) transition->ResetTransitionState();
            Call(onComplete);
        });
        return;
    }
    engine::Animation* animation = tweenSettings.animationClip.Get();
    if (!animation) {
        Call(onComplete);
        return;
    }
    const float length = ClipLength(animation);
    // The host also counts as inactive when one of its parents is, even if its own flag is set.
    if (!gameObject()->activeInHierarchy()) {
        // No routine can wait on an inactive host; nothing would ever call back.
        Call(onComplete);
        return;
    }
    *_pendingCompletion = StartCoroutine(CompleteAfter(length, std::move(onComplete)));
}

engine::Routine UITransition::CompleteAfter(float seconds, Callback onComplete) {
    // The handle is cleared before the callback runs. The callback may deactivate the object, as
    // View::FinalizeHide does, and OnDisable would then try to stop the routine that is still
    // executing. Clearing it afterwards could also erase the handle of a new transition started by
    // the callback.
    co_yield engine::WaitForSeconds(seconds);
    *_pendingCompletion = engine::RoutineHandle();
    Call(onComplete);
}

// useEase wins when both flags are set. Linear is set explicitly so that the tween library's
// default ease does not apply.
void UITransition::ApplyTween(engine::Tween& tween, bool isOpen) {
    const TransitionSettings& settings = isOpen ? _openingTweenSettings : _closingTweenSettings;
    if (settings.useEase)
        tween.SetEase(settings.ease);
    else if (settings.useCustomCurve)
        tween.SetEase(settings.curve);
    else
        tween.SetEase(engine::Ease::Linear);
}

void UITransition::AnyClose(Callback onComplete) {
    // Only what this transition drives is stopped; other screens' tweens and
    // every other animation in the program keep running.
    ResetTransitionState();
    Call(onComplete);
}

// Only direct children are searched and the first match wins. Without children contentUI keeps its
// value.
void UITransition::AutoRefContent() {
    engine::Transform* own = transform();
    if (own->childCount() == 0) return;
    engine::Transform* content = nullptr;
    for (int i = 0; i < own->childCount() && !content; ++i)
        if (own->GetChild(i)->gameObject()->name() == PresentationTexts::kContainerName) content = own->GetChild(i);
    if (!content) content = own->GetChild(0);
    contentUI = TransformExtensions::GetRectTransform(content);
}

void UITransition::AddImageBlackFade() {
    engine::Image* image = ComponentExtensions::GetOrAdd<engine::Image>(gameObject());
    image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.9f));
    // Anchors at opposite corners of the parent with a zero size delta make the rect as large as
    // the parent, and it follows when the parent is resized.
    if (engine::RectTransform* rect = TransformExtensions::GetRectTransform(transform())) {
        rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    }
}

} // namespace Kivo
