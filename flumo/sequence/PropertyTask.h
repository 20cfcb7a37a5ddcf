#pragma once

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "flumo/core/Ease.h"

namespace Flumo {

// Writes one animated value onto its target.
template <class Target, class Value>
using PropertyWriter = void (*)(Target&, Value);

// Drives one property of `target` from `start` to `end` over `duration`
// seconds of the scaled game clock, writing once a frame:
// start + (end - start) * ease(p), with the progress p clamped to 0..2, not
// 0..1. The frame whose progress first passes 1 still writes the eased value
// there (which may overshoot `end`); the next frame writes `end` exactly and
// the task ends. A duration of zero or less writes `end` at once. A target
// that is missing, or dies while the task runs, ends the task without a write.
template <class Target, class Value>
engine::Routine PropertyTask(engine::Ref<Target> target, PropertyWriter<Target, Value> write, Value start, Value end,
                             float duration, Ease::Function easeFunction) {
    const float startTime = engine::Time::time();
    float t = (engine::Time::time() - startTime) / duration;
    while (true) {
        Target* property = target.Get();
        if (!property) co_return;
        if (t > 1.0f || std::isnan(t) || duration <= 0.0f) {
            write(*property, end);
            co_return;
        }
        float p = (engine::Time::time() - startTime) / duration;
        p = p < 0.0f ? 0.0f : (p > 2.0f ? 2.0f : p);
        t = p;
        write(*property, start + (end - start) * easeFunction(p));
        co_yield nullptr;
    }
}

} // namespace Flumo
