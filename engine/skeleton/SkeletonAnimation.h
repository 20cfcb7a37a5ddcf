#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Skeleton;

// How a value moves from one key to the next: straight, held until the next
// key, or along one of the tweening library's ease shapes.
struct KeyCurve {
    enum class Type { Linear, Stepped, Eased };
    Type type = Type::Linear;
    Ease ease = Ease::Linear;

    // The share of the way to the next key at progress t (0..1).
    float Evaluate(float t) const;
};

// Rotate keys use value.x (degrees added to the setup rotation); translate
// keys add value to the setup position; scale keys multiply the setup scale.
struct VectorKey {
    float time = 0.0f;
    Vector2 value;
    KeyCurve curve;
};

struct ColorKey {
    float time = 0.0f;
    Color value = Color::white;
    KeyCurve curve;
};

// From its time on, the slot shows the named attachment (empty: none).
struct AttachmentKey {
    float time = 0.0f;
    std::string name;
};

struct EventKey {
    float time = 0.0f;
    int event = 0;  // index into the skeleton data's events
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

enum class BoneProperty { Rotate, Translate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<VectorKey> keys;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Keyed changes of bones and slots over time, and keyed events. Its duration
// is the time of its last key.
class SkeletonAnimation {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<EventKey> events;  // in time order

    // Poses the skeleton at `time` (0..duration) over what it holds: every
    // keyed property takes the animation's value, the rest stays.
    void Apply(Skeleton& skeleton, float time) const;
};

} // namespace engine
