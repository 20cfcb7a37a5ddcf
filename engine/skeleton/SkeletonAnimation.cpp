/*
 * Samples keyed timelines at a given time and writes the results into a skeleton's bones and
 * slots. Apply handles bones, then colours, then attachments; for the first two, ValueAt gets the
 * surrounding keys and the curved progress from SpanAt and blends the values. Keys must be sorted
 * by time, since they are found by binary search.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {

// The key that holds at `time` (the last one at or before it) and the
// progress towards the next; before the first key the first one holds.
template <class Key>
struct KeySpan {
    const Key* from;
    const Key* to;  // null when `from` is the last key
    float progress;
};

// Needs at least one key, and the result points into `keys`. When several keys share a time, the
// last of them holds, because upper_bound steps past them all.
template <class Key>
KeySpan<Key> SpanAt(const std::vector<Key>& keys, float time) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) return {&keys.front(), nullptr, 0.0f};
    const Key* from = &*(next - 1);
    if (next == keys.end()) return {from, nullptr, 0.0f};
    const float span = next->time - from->time;
    const float progress = span > 0.0f ? from->curve.Evaluate((time - from->time) / span) : 1.0f;
    return {from, &*next, progress};
}

Vector2 ValueAt(const std::vector<VectorKey>& keys, float time) {
    const KeySpan<VectorKey> span = SpanAt(keys, time);
    if (!span.to) return span.from->value;
    // With 10 keyed at time 1 and 30 at time 3, time 1.5 gives a linear progress of 0.25 and so
    // 15.
    return span.from->value + (span.to->value - span.from->value) * span.progress;
}

Color ValueAt(const std::vector<ColorKey>& keys, float time) {
    const KeySpan<ColorKey> span = SpanAt(keys, time);
    if (!span.to) return span.from->value;
    return Color::LerpUnclamped(span.from->value, span.to->value, span.progress);
}

} // namespace

float KeyCurve::Evaluate(float t) const {
    switch (type) {
    // Between two keys t stays below 1, so the earlier value holds; at the next key's time SpanAt
    // already returns that key as `from`.
    case Type::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
    case Type::Eased: return Easing::Evaluate(ease, t);
    case Type::Linear: break;
    }
    return t;
}

void SkeletonAnimation::Apply(Skeleton& skeleton, float time) const {
    std::vector<Bone>& poseBones = skeleton.bones();
    for (const BoneTimeline& timeline : bones) {
        if (timeline.keys.empty()) continue;
        Bone& bone = poseBones[static_cast<size_t>(timeline.bone)];
        // Values build on the setup pose, not on the current one, so applying twice does not add
        // up: setup rotation 30 with a key of 15 gives 45 each time.
        const BoneData& setup = *bone.data;
        const Vector2 value = ValueAt(timeline.keys, time);
        switch (timeline.property) {
        case BoneProperty::Rotate: bone.rotation = setup.rotation + value.x; break;
        case BoneProperty::Translate:
            bone.x = setup.x + value.x;
            bone.y = setup.y + value.y;
            break;
        case BoneProperty::Scale:
            bone.scaleX = setup.scaleX * value.x;
            bone.scaleY = setup.scaleY * value.y;
            break;
        }
    }
    std::vector<Slot>& poseSlots = skeleton.slots();
    for (const SlotColorTimeline& timeline : colors) {
        if (timeline.keys.empty()) continue;
        poseSlots[static_cast<size_t>(timeline.slot)].color = ValueAt(timeline.keys, time);
    }
    for (const SlotAttachmentTimeline& timeline : attachments) {
        // Unlike the other timelines, the first key does not hold before its time: the slot keeps
        // what it shows. This also guarantees that next - 1 below is a real key.
        if (timeline.keys.empty() || time < timeline.keys.front().time) continue;
        auto next = std::upper_bound(timeline.keys.begin(), timeline.keys.end(), time,
                                     [](float t, const AttachmentKey& key) { return t < key.time; });
        skeleton.SetAttachment(timeline.slot, (next - 1)->name);
    }
}

} // namespace engine
