/*
 * Runs animation tracks over time and turns their progress into events and a pose. Update first
 * advances each track, which appends starts, ends, completions and passed keys to the shared
 * _pending list, and then Deliver hands that list to the subscribers. Setting or clearing a track
 * appends to the same list, so outside a handler those events wait for the next Update. Apply is
 * separate: it reads the entries' times and writes the skeleton without moving time or sending
 * events.
 */
#include "engine/skeleton/SkeletonAnimator.h"

#include <cmath>
#include <limits>

#include "engine/base/Console.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

float TrackEntry::animationTime() const {
    const float length = duration();
    if (length <= 0.0f || trackTime <= 0.0) return 0.0f;
    // A track time of 5 in an animation of length 2 gives 1; an exact multiple of the length gives
    // 0, the start of the next pass.
    if (loop) return static_cast<float>(std::fmod(trackTime, static_cast<double>(length)));
    return trackTime < length ? static_cast<float>(trackTime) : length;
}

const SkeletonAnimation* SkeletonAnimator::FindAnimation(std::string_view name) const {
    const SkeletonAnimation* found = _data->FindAnimation(name);
    if (!found)
        Console::LogError("Skeleton '" + _data->path() + "': no animation named '" + std::string(name) + "'");
    return found;
}

SkeletonAnimator::Track& SkeletonAnimator::TrackAt(int track) {
    // Growing the vector can move every track, so references and entry pointers into it must not
    // be held across a call that adds a track.
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    return _tracks[static_cast<size_t>(track)];
}

TrackEntry* SkeletonAnimator::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonAnimation* animation = FindAnimation(animationName);
    if (!animation) return nullptr;
    Track& state = TrackAt(track);
    // Queued before the reset below, since the event is filled from the entry that is about to go.
    if (state.current) Queue(AnimationEventType::End, *state.current);
    state.queue.clear();
    state.current.reset();
    TrackEntry entry;
    entry.animation = animation;
    entry.track = track;
    entry.loop = loop;
    Begin(state, entry);
    return &*state.current;
}

TrackEntry* SkeletonAnimator::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    if (track < 0) return nullptr;
    const SkeletonAnimation* animation = FindAnimation(animationName);
    if (!animation) return nullptr;
    Track& state = TrackAt(track);
    TrackEntry entry;
    entry.animation = animation;
    entry.track = track;
    entry.loop = loop;
    entry.delay = delay;
    // An entry still waiting for its delay also occupies the track, so the new one lines up behind
    // it.
    if (state.current) {
        state.queue.push_back(entry);
        return &state.queue.back();
    }
    // With a delay of 0.5, track time starts at -0.5; steps of 0.3 take it to -0.2, still waiting,
    // then to 0.1, where Advance starts it.
    if (delay > 0.0f) {
        // Waits on the track, counting up to its start.
        entry.trackTime = -delay;
        state.current = entry;
        return &*state.current;
    }
    Begin(state, entry);
    return &*state.current;
}

void SkeletonAnimator::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    Track& state = _tracks[static_cast<size_t>(track)];
    // A waiting entry has not queued a Start, so it is dropped without an End.
    if (state.current && state.current->started) Queue(AnimationEventType::End, *state.current);
    state.current.reset();
    state.queue.clear();
}

void SkeletonAnimator::ClearTracks() {
    for (int track = 0; track < static_cast<int>(_tracks.size()); ++track) ClearTrack(track);
}

// Also returns an entry that is still waiting for its delay; its `started` is false.
TrackEntry* SkeletonAnimator::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    std::optional<TrackEntry>& current = _tracks[static_cast<size_t>(track)].current;
    return current ? &*current : nullptr;
}

const TrackEntry* SkeletonAnimator::GetCurrent(int track) const {
    return const_cast<SkeletonAnimator*>(this)->GetCurrent(track);
}

void SkeletonAnimator::Begin(Track& state, TrackEntry entry) {
    entry.started = true;
    state.current = entry;
    Queue(AnimationEventType::Start, *state.current);
}

void SkeletonAnimator::Update(float delta) {
    const double scaled = static_cast<double>(delta) * timeScale;
    for (int track = 0; track < static_cast<int>(_tracks.size()); ++track)
        Advance(_tracks[static_cast<size_t>(track)], scaled);
    // Delivered only after the loop: a handler may add or replace tracks, which could invalidate
    // the track reference Advance works on.
    Deliver();
}

void SkeletonAnimator::Advance(Track& state, double delta) {
    if (!state.current) return;
    TrackEntry* entry = &*state.current;
    entry->trackTime += delta * entry->timeScale;
    if (!entry->started) {
        // lastTime stays at -1 while waiting, so keys at time 0 still count as passed once the
        // entry starts.
        if (entry->trackTime < 0.0) return;
        entry->started = true;
        Queue(AnimationEventType::Start, *entry);
    }
    double from = entry->lastTime;
    // Each queued entry takes over once the one before it has played its
    // animation and the queued entry's delay; what it overran carries on.
    for (;;) {
        const bool handsOver = !state.queue.empty();
        // With a duration of 2 and a delay of 0.5 the takeover is at 2.5; a track time of 2.8 then
        // starts the next entry at 0.3. A negative delay cuts the entry short, but not below 0.
        // Each further turn of the loop uses up one queued entry, so one long update can run
        // through several.
        const double takeover =
            handsOver ? std::max(0.0, static_cast<double>(entry->duration()) + state.queue.front().delay)
                      : std::numeric_limits<double>::infinity();
        // Capped at the takeover, so keys the entry would have reached after being replaced are
        // not sent.
        QueuePassed(*entry, from, std::min(entry->trackTime, takeover));
        entry->lastTime = entry->trackTime;
        if (!handsOver || entry->trackTime < takeover) return;
        const double overrun = entry->trackTime - takeover;
        Queue(AnimationEventType::End, *entry);
        TrackEntry next = state.queue.front();
        state.queue.erase(state.queue.begin());
        next.trackTime = overrun;
        Begin(state, next);
        entry = &*state.current;
        from = entry->lastTime;
    }
}

void SkeletonAnimator::QueuePassed(const TrackEntry& entry, double from, double to) {
    if (to <= from) return;
    const double length = entry.duration();
    const std::vector<EventKey>& keys = entry.animation->events;
    auto queueKeys = [&](double base) {
        for (const EventKey& key : keys) {
            const double at = base + key.time;
            // Open at `from` and closed at `to`: a key exactly on the border of two updates
            // belongs to the earlier one and is sent once.
            if (at <= from || at > to) continue;
            AnimationEvent event;
            event.type = AnimationEventType::Event;
            event.track = entry.track;
            event.animation = entry.animation;
            event.data = &_data->events()[static_cast<size_t>(key.event)];
            event.intValue = key.intValue;
            event.floatValue = key.floatValue;
            // A view of the key's own string, so the skeleton data must still exist when the event
            // is delivered.
            event.stringValue = key.stringValue;
            _pending->push_back(event);
        }
    };
    // Returning here also keeps a zero length out of the divisions below.
    if (length <= 0.0) {
        // An animation of no length passes once, as it starts.
        if (from < 0.0 && to >= 0.0) {
            queueKeys(0.0);
            Queue(AnimationEventType::Complete, entry);
        }
        return;
    }
    if (!entry.loop) {
        queueKeys(0.0);
        if (from < length && length <= to) Queue(AnimationEventType::Complete, entry);
        return;
    }
    // A looping entry: every pass between the two times, in order.
    const double firstPass = from < 0.0 ? 0.0 : std::floor(from / length);
    // Length 2, from 1.5 to 4.5, covers passes 0 to 2: a key at 0.5 is sent for 2.5 and 4.5, and
    // Complete for 2 and 4.
    const double lastPass = std::floor(to / length);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        const double base = pass * length;
        queueKeys(base);
        const double end = base + length;
        if (from < end && end <= to) Queue(AnimationEventType::Complete, entry);
    }
}

void SkeletonAnimator::Queue(AnimationEventType type, const TrackEntry& entry) {
    AnimationEvent event;
    event.type = type;
    event.track = entry.track;
    event.animation = entry.animation;
    _pending->push_back(event);
}

void SkeletonAnimator::Deliver() {
    // A handler may change the tracks; what it causes is delivered in the same walk.
    if (*_delivering) return;
    *_delivering = true;
    // The destructor runs on every way out, a throwing handler included; otherwise _delivering
    // would stay set and later calls would return at once.
    struct Done {
        SkeletonAnimator& self;
        ~Done() {
            self._pending->clear();
            *self._delivering = false;
        }
    } done{*this};
    // Walked by index with a fresh size, and each event copied, because a handler may append to
    // the list and move its storage.
    for (size_t i = 0; i < _pending->size(); ++i) {
        const AnimationEvent event = (*_pending)[i];
        _events.Invoke(event);
    }
}

void SkeletonAnimator::Apply(Skeleton& skeleton) const {
    // Animations write only what they key, so without this reset a bone would keep the value of an
    // animation that no longer plays. Waiting entries are skipped below, as their animation time
    // of 0 would show the first frame early.
    skeleton.SetToSetupPose();
    for (const Track& state : _tracks)
        if (state.current && state.current->started)
            state.current->animation->Apply(skeleton, state.current->animationTime());
}

} // namespace engine
