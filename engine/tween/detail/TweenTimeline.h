#pragma once

#include <algorithm>
#include <cmath>

#include "engine/tween/detail/TweenRecord.h"

// Internal to the tweening library: how records move through time. A record's
// place in time is a point on its loops; the driver moves it from where it is
// to a new point, writes the value (or drives a sequence's timeline) and fires
// the callbacks passed on the way.
namespace engine::detail {

// A place on a record's loops: whole loops done, the time inside the current
// loop, and whether the record has reached its end (then `position` is 0 and
// `loops` is the loop count).
struct TimePoint {
    int loops = 0;
    float position = 0.0f;
    bool atEnd = false;
};

// Where a running loop lands `dt` seconds on, from `position` inside loop
// `completedLoops` (duration > 0; loops -1: endless). Shared by the driver and
// the fast path, so both compute the same point; always inlined, as it sits in
// the fast path's loops.
[[gnu::always_inline]] inline TimePoint MoveOn(float position, int completedLoops, float duration, int loops, float dt) {
    const float p = position + dt;
    // Most frames stay inside the loop: no division needed.
    const int crossed = p < duration ? 0 : static_cast<int>(std::floor(p / duration));
    TimePoint to;
    to.loops = completedLoops + crossed;
    to.position = crossed == 0 ? p : p - static_cast<float>(crossed) * duration;
    if (to.position < 0.0f) to.position = 0.0f;
    if (loops >= 0 && to.loops >= loops) to = {loops, 0.0f, true};
    return to;
}

// A leaf's progress at a point: the loop it is in and the un-eased progress
// in that loop, turned round on the backward loops of a yoyo.
struct LeafProgress {
    int loopIndex = 0;
    float t = 0.0f;
};

[[gnu::always_inline]] inline LeafProgress LeafProgressAt(TimePoint to, float duration, int loops, LoopType loopType) {
    LeafProgress at{to.loops, duration > 0.0f ? to.position / duration : 0.0f};
    if (to.atEnd) {
        at.loopIndex = std::max(loops, 1) - 1;
        at.t = 1.0f;
    }
    if (loopType == LoopType::Yoyo && (at.loopIndex & 1) != 0) at.t = 1.0f - at.t;
    return at;
}

class TimeDriver {
public:
    // How far a time change reaches: Play fires everything on the way, Jump
    // (goto, complete) fires the record's own callbacks only, Silent nothing.
    enum class Drive { Play, Jump, Silent };

    // Elapsed time after the delay as a point on the record's loops.
    static TimePoint Split(const TweenRecord& r, float elapsed);
    // Moves a playing root record on by dt, its delay first.
    static void Advance(TweenRecord& r, float dt);
    // Moves the record to `to`. `outerCount` is how many whole changes the
    // enclosing sequences' incremental loops add. False when the record died
    // on the way (a callback killed it, it completed with auto-kill, or its
    // target or value is gone).
    static bool MoveTo(TweenRecord& r, TimePoint to, Drive drive, float outerCount);

private:
    static bool StartUp(TweenRecord& r);
    static void ApplyLeaf(TweenRecord& r, TimePoint to, float outerCount);
    static bool GotoNested(TweenRecord& child, float local, Drive drive, float outerCount);
    static bool DriveSequence(SequenceRecord& s, TimePoint from, TimePoint to, Drive drive, float outerCount);
    static bool DriveItems(SequenceRecord& s, float from, float to, int loopIndex, float outerCount, Drive drive);
    static bool DriveStep(SequenceRecord& s, float from, float to, bool zero, int loopIndex, float outerCount,
                          Drive drive);
    static void ResetItems(SequenceRecord& s, float childCount);
    static float Timeline(const SequenceRecord& s, int loopIndex, float pos);
    static float ChildCount(const TweenRecord& s, int loopIndex, float outerCount);
};

} // namespace engine::detail
