#pragma once

#include <string>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceRecord;
}

// A handle to a sequence: a timeline of tweens, intervals and callbacks that
// plays as one tween (delay, loops, ease, callbacks and control of its own).
// Tweens added to it are owned by it and play only inside it; add them before
// the sequence starts, with their own delay and loops already set. Its ease
// (Linear unless set) bends the whole timeline.
class Sequence : public Tween {
public:
    Sequence() = default;
    // Internal: the library's own constructor.
    explicit Sequence(detail::SequenceRecord* record);

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the same time as the last item appended, inserted or prepended.
    Sequence& Join(Tween tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    // Before everything, which moves along by the tween's length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);

    // The chaining settings of Tween, returning the sequence (the other
    // overloads stay reachable).
    using Tween::OnComplete;
    using Tween::OnKill;
    using Tween::OnPlay;
    using Tween::OnRewind;
    using Tween::OnStart;
    using Tween::OnStepComplete;
    using Tween::OnUpdate;
    using Tween::SetAutoKill;
    using Tween::SetDelay;
    using Tween::SetEase;
    using Tween::SetId;
    using Tween::SetLoops;
    using Tween::SetTarget;
    using Tween::SetUpdate;
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetEase(Ease ease, float overshoot) { return Chain(Tween::SetEase(ease, overshoot)); }
    Sequence& SetEase(const AnimationCurve& curve) { return Chain(Tween::SetEase(curve)); }
    Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, loopType));
    }
    Sequence& SetUpdate(UpdateType updateType, bool independentOfTimeScale = false) {
        return Chain(Tween::SetUpdate(updateType, independentOfTimeScale));
    }
    Sequence& SetUpdate(bool independentOfTimeScale) { return Chain(Tween::SetUpdate(independentOfTimeScale)); }
    Sequence& SetId(int id) { return Chain(Tween::SetId(id)); }
    Sequence& SetId(std::string id) { return Chain(Tween::SetId(std::move(id))); }
    Sequence& SetTarget(Ref<Object> target) { return Chain(Tween::SetTarget(target)); }
    Sequence& SetAutoKill(bool autoKill = true) { return Chain(Tween::SetAutoKill(autoKill)); }
    Sequence& OnStart(TweenCallback callback) { return Chain(Tween::OnStart(std::move(callback))); }
    Sequence& OnPlay(TweenCallback callback) { return Chain(Tween::OnPlay(std::move(callback))); }
    Sequence& OnUpdate(TweenCallback callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnStepComplete(TweenCallback callback) { return Chain(Tween::OnStepComplete(std::move(callback))); }
    Sequence& OnComplete(TweenCallback callback) { return Chain(Tween::OnComplete(std::move(callback))); }
    Sequence& OnKill(TweenCallback callback) { return Chain(Tween::OnKill(std::move(callback))); }
    Sequence& OnRewind(TweenCallback callback) { return Chain(Tween::OnRewind(std::move(callback))); }

private:
    Sequence& Chain(Tween&) { return *this; }
    detail::SequenceRecord* ResolveSequence() const;
};

} // namespace engine
