#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transient.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

class Skeleton;
class SkeletonData;

// One animation on a track: what plays, whether it loops, and how far it got.
struct TrackEntry {
    const SkeletonAnimation* animation = nullptr;
    int track = 0;
    bool loop = false;
    // For a queued entry: seconds after the end of the one before it (one
    // pass of a looping one) at which it takes over; for the first entry of
    // an empty track: seconds before it starts.
    float delay = 0.0f;
    float timeScale = 1.0f;
    // Seconds played (negative while it waits for its delay).
    double trackTime = 0.0;
    // The track time at the previous update; below 0 before the first, so
    // keys at time 0 count as passed in the first update.
    double lastTime = -1.0;
    bool started = false;

    float duration() const { return animation ? animation->duration : 0.0f; }
    // Where in the animation the entry stands: wrapped when it loops, held at
    // the end when it does not.
    float animationTime() const;
};

enum class AnimationEventType {
    Start,     // an entry began to play
    Complete,  // an entry reached the end of its animation (each pass when looping)
    End,       // an entry was replaced or cleared
    Event,     // an event key was passed
};

struct AnimationEvent {
    AnimationEventType type = AnimationEventType::Start;
    int track = 0;
    const SkeletonAnimation* animation = nullptr;
    // For event keys: the definition and the values the key carries.
    const EventData* data = nullptr;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string_view stringValue;
};

// Plays animations on numbered tracks and poses a skeleton from them: each
// Apply starts from the setup pose and applies the tracks, lower first, so a
// higher track overrides what it keys. No cross-fade: a new animation takes
// over at once. Events (start, complete, end, keyed events) are delivered
// from Update, each once, also when one update spans a loop's wrap.
class SkeletonAnimator {
public:
    explicit SkeletonAnimator(const SkeletonData& data) : _data(&data) {}

    // A speed factor over every track.
    float timeScale = 1.0f;

    // Plays the animation on the track at once, replacing what plays and
    // dropping what was queued. An unknown name logs an error and leaves the
    // track as it was (null). The entry stays valid until the track changes.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues the animation after what the track holds (see TrackEntry::delay);
    // on an empty track it plays after `delay` seconds.
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();
    // What plays on the track; null when nothing does.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;

    // Advances every track by `delta` seconds and delivers the events.
    void Update(float delta);
    // Poses the skeleton: setup pose, then the tracks in order.
    void Apply(Skeleton& skeleton) const;

    // Subscriptions are run-time state: a copied animator starts with none.
    Event<const AnimationEvent&>& events() { return _events; }

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::vector<TrackEntry> queue;
    };

    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    Track& TrackAt(int track);
    void Advance(Track& state, double delta);
    // Makes `entry` what plays on the track, from its track time.
    void Begin(Track& state, TrackEntry entry);
    // Queues the keyed events and completions passed in (from, to] of track time.
    void QueuePassed(const TrackEntry& entry, double from, double to);
    void Queue(AnimationEventType type, const TrackEntry& entry);
    void Deliver();

    const SkeletonData* _data;
    std::vector<Track> _tracks;
    Transient<std::vector<AnimationEvent>> _pending;
    Transient<bool> _delivering;
    Event<const AnimationEvent&> _events;
};

} // namespace engine
