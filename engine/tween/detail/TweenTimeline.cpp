/*
 * Moves tween records through time, writes their values and fires the callbacks passed on the way.
 * MoveTo is the centre: it stores the new point, then applies a leaf's value or hands a sequence
 * to DriveSequence. A sequence turns the move into stretches of its eased timeline, cuts them at
 * the starts and ends of its items, and comes back into MoveTo for each child through GotoNested.
 * Callbacks may kill records on the way, so a false result from MoveTo tells the caller to stop
 * using the record.
 */
#include "engine/tween/detail/TweenTimeline.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/tween/detail/TweenManager.h"

namespace engine::detail {

using Drive = TimeDriver::Drive;

// --- points in time --------------------------------------------------------------

TimePoint TimeDriver::Split(const TweenRecord& r, float elapsed) {
    if (elapsed < 0.0f) elapsed = 0.0f;
    // A record without length is at its end at once; an endless one then counts as one finished
    // loop.
    if (r.duration <= 0.0f) return {r.loops < 0 ? 1 : r.loops, 0.0f, true};
    // With duration 2 and 3 loops, an elapsed time of 6 is the end, while 5 falls through to loop
    // 2, position 1.
    if (r.loops >= 0 && elapsed >= r.duration * static_cast<float>(r.loops)) return {r.loops, 0.0f, true};
    const int loops = static_cast<int>(std::floor(elapsed / r.duration));
    const float position = elapsed - static_cast<float>(loops) * r.duration;
    // Rounding in the product can leave a remainder just below zero.
    return {loops, position < 0.0f ? 0.0f : position, false};
}

void TimeDriver::Advance(TweenRecord& r, float dt) {
    if (!r.delayDone) {
        r.elapsedDelay += dt;
        if (r.elapsedDelay < r.delay) return;
        // Only the time left over after the delay moves the record: with delay 1, 0.9 already
        // waited and dt 0.3, it plays 0.2.
        dt = r.elapsedDelay - r.delay;
        r.elapsedDelay = r.delay;
        r.delayDone = true;
    }
    // MoveOn needs a positive duration; for a zero one Split returns the end whatever the elapsed
    // time.
    const TimePoint to =
        r.duration <= 0.0f ? Split(r, 0.0f) : MoveOn(r.position, r.completedLoops, r.duration, r.loops, dt);
    MoveTo(r, to, Drive::Play, 0.0f);
}

// --- one record ------------------------------------------------------------------

bool TimeDriver::StartUp(TweenRecord& r) {
    if (TargetMissing(r)) {
        // A root without its target is killed, but a nested record stays and counts as started, so
        // its sequence keeps its timing.
        if (r.parent == nullptr) {
            TweenManager::KillNow(r);
            return false;
        }
        r.started = true;
        return true;
    }
    try {
        if (!r.Startup()) {
            if (r.parent == nullptr) {
                TweenManager::KillNow(r);
                return false;
            }
            // From here on ApplyLeaf skips the value, while the record still runs through its time
            // and callbacks.
            r.valueBroken = true;
        }
    } catch (const std::exception& error) {
        if (!TweenManager::ValueFailed(r, error.what())) return false;
    }
    r.started = true;
    return true;
}

// The whole changes added to the items of s: the outer count scaled by NetLoopFactor, plus one per
// loop done when s is incremental. An outer count of 2, a factor of 3 and loopIndex 1 give 7.
float TimeDriver::ChildCount(const TweenRecord& s, int loopIndex, float outerCount) {
    float count = outerCount == 0.0f ? 0.0f : outerCount * s.NetLoopFactor();
    if (s.loopType == LoopType::Incremental) count += static_cast<float>(loopIndex);
    return count;
}

void TimeDriver::ApplyLeaf(TweenRecord& r, TimePoint to, float outerCount) {
    if (r.valueBroken || TargetMissing(r)) return;
    // At the end this is the last loop with t 1, or t 0 if that loop runs backwards, so a yoyo of
    // 2 loops finishes at progress 0.
    const LeafProgress at = LeafProgressAt(to, r.duration, r.loops, r.loopType);
    const float steps = ChildCount(r, at.loopIndex, outerCount);
    try {
        r.Apply(r.EasedAt(at.t), steps);
    } catch (const std::exception& error) {
        TweenManager::ValueFailed(r, error.what());
    }
}

bool TimeDriver::MoveTo(TweenRecord& r, TimePoint to, Drive drive, float outerCount) {
    // Kept so that IsAlive can tell, after each call that may run a callback, whether this is
    // still the same record.
    const uint32_t generation = r.generation;
    if (r.parent == nullptr && TargetMissing(r)) {
        TweenManager::KillNow(r);
        return false;
    }
    if (!r.started && !StartUp(r)) return false;
    // A silent move leaves startFired unset, so onStart waits for the first move that is not
    // silent.
    if (!r.startFired && drive != Drive::Silent) {
        r.startFired = true;
        Fire(r, &TweenCallbacks::onStart);
        if (!IsAlive(r, generation)) return false;
        // Checked after onStart, which may have paused the record.
        if (r.parent == nullptr && r.playing) {
            Fire(r, &TweenCallbacks::onPlay);
            if (!IsAlive(r, generation)) return false;
        }
    }
    const TimePoint from{r.completedLoops, r.position, r.complete};
    // The new point is stored before any value is written, so a callback that reads the record
    // finds it at its destination.
    r.completedLoops = to.loops;
    r.position = to.position;
    r.complete = to.atEnd;
    if (r.isSequence) {
        if (!DriveSequence(static_cast<SequenceRecord&>(r), from, to, drive, outerCount)) return false;
    } else {
        ApplyLeaf(r, to, outerCount);
        if (!IsAlive(r, generation)) return false;
    }
    if (drive == Drive::Silent) return true;

    Fire(r, &TweenCallbacks::onUpdate);
    if (!IsAlive(r, generation)) return false;
    if (drive == Drive::Play) {
        // One call per loop finished: going from loop 1 to loop 3 fires twice. A move backwards
        // fires none.
        for (int i = from.loops; i < to.loops; ++i) {
            Fire(r, &TweenCallbacks::onStepComplete);
            if (!IsAlive(r, generation)) return false;
        }
    }
    if (to.atEnd && !from.atEnd) {
        // Cleared before onComplete runs, so a callback that sets it again is not overruled here.
        if (r.parent == nullptr) r.playing = false;
        r.Finished();
        if (!IsAlive(r, generation)) return false;
        Fire(r, &TweenCallbacks::onComplete);
        if (!IsAlive(r, generation)) return false;
        if (r.parent == nullptr && r.autoKill) {
            TweenManager::KillNow(r);
            return false;
        }
    }
    return true;
}

// --- sequences -------------------------------------------------------------------

bool TimeDriver::GotoNested(TweenRecord& child, float local, Drive drive, float outerCount) {
    // The item's time includes the child's delay: with delay 1, duration 2 and 2 loops, local 4 is
    // elapsed 3, which is loop 1, position 1.
    float elapsed = local - child.delay;
    if (elapsed < 0.0f) {
        // Inside its own delay: untouched before its first start, at its
        // start when the sequence comes back through it.
        if (!child.started) return true;
        elapsed = 0.0f;
    }
    const Drive inner = drive == Drive::Play ? Drive::Play : Drive::Silent;
    return MoveTo(child, Split(child, elapsed), inner, outerCount);
}

// Turns a position inside a loop into eased timeline seconds. On the odd loops of a yoyo it counts
// from the end: with a linear ease and duration 4, position 1 gives 3.
float TimeDriver::Timeline(const SequenceRecord& s, int loopIndex, float pos) {
    if (s.duration <= 0.0f) return 0.0f;
    const float t = pos / s.duration;
    const bool backwards = s.loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    return s.EasedAt(backwards ? 1.0f - t : t) * s.duration;
}

// Puts every reached item back at its start, the later ones first so that
// the earliest start values are what remains.
void TimeDriver::ResetItems(SequenceRecord& s, float childCount) {
    for (size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.tween && (item.local >= 0.0f || item.tween->started)) {
            GotoNested(*item.tween, 0.0f, Drive::Silent, childCount);
        }
        // A negative local marks an item as not reached, and DriveStep leaves it alone until its
        // start time.
        item.local = -1.0f;
    }
    s.zeroCallbacksDue = true;
}

// Drives the timeline from `from` to `to` in steps that end at each event on
// the way (a callback, or a tween's start or end), so everything fires in
// time order even when one frame crosses several events.
bool TimeDriver::DriveItems(SequenceRecord& s, float from, float to, int loopIndex, float outerCount, Drive drive) {
    const bool forward = to >= from;
    float current = from;
    // Taken and cleared up front and passed to the first step only, so callbacks at the opening
    // time fire once.
    bool zero = s.zeroCallbacksDue;
    s.zeroCallbacksDue = false;
    while (true) {
        // Finds the nearest event strictly between current and the target. From 0 to 5 with tweens
        // at 1 to 3 and 2 to 4, the steps end at 1, 2, 3, 4 and 5.
        float next = to;
        for (const SequenceItem& item : s.items) {
            const float times[2] = {item.start, item.start + item.span};
            const int count = item.tween ? 2 : 1;
            for (int i = 0; i < count; ++i) {
                const float t = times[i];
                if (forward ? (t > current && t < next) : (t < current && t > next)) next = t;
            }
        }
        if (!DriveStep(s, current, next, zero, loopIndex, outerCount, drive)) return false;
        zero = false;
        // The exact comparison holds because next keeps the value of to when no event is left.
        if (next == to) return true;
        current = next;
    }
}

// One stretch of the timeline with no event strictly inside it.
bool TimeDriver::DriveStep(SequenceRecord& s, float from, float to, bool zero, int loopIndex, float outerCount,
                           Drive drive) {
    const uint32_t generation = s.generation;
    const bool fire = drive == Drive::Play;
    const float childCount = ChildCount(s, loopIndex, outerCount);
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (!item.tween) {
                if (!item.callback) continue;
                // The stretch includes its end but not its beginning, so a callback where two
                // stretches meet fires once; zero adds those at the opening edge.
                const bool crossed = (from < item.start && item.start <= to) || (zero && item.start == from);
                if (fire && crossed) {
                    InvokeCallback(item.callback);
                    if (!IsAlive(s, generation)) return false;
                }
                continue;
            }
            if (to < item.start && item.local < 0.0f) continue;
            const float local = std::clamp(to - item.start, 0.0f, item.span);
            // Beyond its end an item stays clamped to its span, so it is moved there once and then
            // skipped.
            if (local == item.local) continue;
            item.local = local;
            // The result is ignored: a child that dies does not stop the sequence, only the death
            // of s does.
            GotoNested(*item.tween, local, drive, childCount);
            if (!IsAlive(s, generation)) return false;
        }
    } else {
        // Later items go first, so where two write the same value the earlier one has the last
        // word.
        for (size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (!item.tween) {
                if (!item.callback) continue;
                // The mirror of the forward test: from 3 to 1 fires a callback at 1 but not one at
                // 3.
                if (fire && to <= item.start && item.start < from) {
                    InvokeCallback(item.callback);
                    if (!IsAlive(s, generation)) return false;
                }
                continue;
            }
            if (item.local < 0.0f) continue;
            const float local = std::clamp(to - item.start, 0.0f, item.span);
            if (local == item.local) continue;
            item.local = local;
            GotoNested(*item.tween, local, drive, childCount);
            if (!IsAlive(s, generation)) return false;
        }
    }
    return true;
}

bool TimeDriver::DriveSequence(SequenceRecord& s, TimePoint from, TimePoint to, Drive drive, float outerCount) {
    Drive inner = drive == Drive::Play ? Drive::Play : Drive::Silent;
    const int lastLoop = std::max(s.loops, 1) - 1;
    // An end point holds position 0 and the loop count, so it is read as the full length of the
    // last loop: index 2 for 3 loops.
    int a = from.atEnd ? lastLoop : from.loops;
    float pa = from.atEnd ? s.duration : from.position;
    const int b = to.atEnd ? lastLoop : to.loops;
    const float pb = to.atEnd ? s.duration : to.position;
    // The first drive begins at time 0 of loop 0 whatever point was stored, so no earlier item is
    // missed.
    if (!s.driven) {
        s.driven = true;
        a = 0;
        pa = 0.0f;
        s.zeroCallbacksDue = true;
    }
    if (b < a || (b == a && pb < pa)) {
        // Going back in time: from the very start again, quietly.
        ResetItems(s, ChildCount(s, 0, outerCount));
        a = 0;
        pa = 0.0f;
        inner = Drive::Silent;
    }
    if (a == b) return DriveItems(s, Timeline(s, a, pa), Timeline(s, b, pb), a, outerCount, inner);
    // Finishes the current loop, then runs the others. With duration 4 and a linear restart, loop
    // 0 at 3 to loop 2 at 1 drives 3 to 4, 0 to 4, then 0 to 1.
    if (!DriveItems(s, Timeline(s, a, pa), Timeline(s, a, s.duration), a, outerCount, inner)) return false;
    for (int k = a + 1; k <= b; ++k) {
        // A yoyo loop sets out from where the last one ended, so its items must keep their state;
        // the other types jump back to the start.
        if (s.loopType != LoopType::Yoyo) ResetItems(s, ChildCount(s, k, outerCount));
        const float end = k == b ? pb : s.duration;
        if (!DriveItems(s, Timeline(s, k, 0.0f), Timeline(s, k, end), k, outerCount, inner)) return false;
    }
    return true;
}

} // namespace engine::detail
