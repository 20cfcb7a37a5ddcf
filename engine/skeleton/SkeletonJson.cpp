// Reads rig files (the format is in SkeletonJson.h) and serves them through
// Resources, cached by path.

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/math/Bounds.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/Files.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonSprites.h"
#include "engine/text/Format.h"

namespace engine {

using json = nlohmann::json;

namespace {

// The first fault of a file: which item and what is wrong with it.
struct SkeletonFault {
    // Names the place in the file, such as "skin 'default', slot 'body'"; Parse joins it with the
    // problem into one logged line.
    std::string item;
    std::string problem;
};

// Throws out of the reader to the catch in SkeletonJson::Parse. Being noreturn, it lets callers
// use a value straight after a failed check without an else branch.
[[noreturn]] void Fail(const std::string& item, const std::string& problem) { throw SkeletonFault{item, problem}; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Treats an explicit null like a missing key, so both get the caller's fallback. The pointer leads
// into the parsed document and is valid only while that document lives.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// Hands back the same node, so a check can wrap an expression in place, as in the loops over
// items() below.
const json& ObjectAt(const json& node, const std::string& item) {
    if (!node.is_object()) Fail(item, "should be an object");
    return node;
}

// A list field; missing means empty.
const json& ListField(const json& object, const char* key, const std::string& item) {
    // Static because a reference to it is returned; a local array would be gone by the time the
    // caller looped over it.
    static const json empty = json::array();
    const json* node = Field(object, key);
    if (!node) return empty;
    if (!node->is_array()) Fail(item, "field '" + std::string(key) + "' should be a list");
    return *node;
}

// A map field (names to objects); missing means empty.
const json& MapField(const json& object, const char* key, const std::string& item) {
    static const json empty = json::object();
    const json* node = Field(object, key);
    if (!node) return empty;
    if (!node->is_object()) Fail(item, "field '" + std::string(key) + "' should be an object");
    return *node;
}

// Only a missing or null field takes the fallback. A field of the wrong type is a fault, so a
// number written as a text isn't quietly replaced by the default.
float Number(const json& object, const char* key, float fallback, const std::string& item) {
    const json* node = Field(object, key);
    if (!node) return fallback;
    if (!node->is_number()) Fail(item, "field '" + std::string(key) + "' should be a number");
    const double value = node->get<double>();
    // Tested after narrowing to float: 1e39 is finite as a double but becomes infinity as a float,
    // and would spread through every later transform.
    if (!std::isfinite(static_cast<float>(value))) Fail(item, "field '" + std::string(key) + "' is out of range");
    return static_cast<float>(value);
}

int Integer(const json& object, const char* key, int fallback, const std::string& item) {
    const json* node = Field(object, key);
    if (!node) return fallback;
    // The parser stores non-negative integers as unsigned, so these are compared as uint64_t
    // first; read as int64_t, a value above its range would turn negative and could pass.
    // 3000000000 is refused, and so is 1.0, which is stored as a floating-point number.
    const bool fits = node->is_number_unsigned() ? node->get<uint64_t>() <= INT32_MAX
                                                 : node->is_number_integer() && node->get<int64_t>() >= INT32_MIN &&
                                                       node->get<int64_t>() <= INT32_MAX;
    if (!fits) Fail(item, "field '" + std::string(key) + "' should be an integer");
    return static_cast<int>(node->get<int64_t>());
}

std::string Text(const json& object, const char* key, std::string fallback, const std::string& item) {
    const json* node = Field(object, key);
    if (!node) return fallback;
    if (!node->is_string()) Fail(item, "field '" + std::string(key) + "' should be a text");
    return node->get<std::string>();
}

// Takes an item that names the entry by position, such as "bone 2", since its name isn't known
// yet. An empty name is refused like a missing one, which lets the reference lookups below treat
// an empty text as no match.
std::string Name(const json& object, const std::string& item) {
    std::string name = Text(object, "name", {}, item);
    if (name.empty()) Fail(item, "needs a name");
    return name;
}

Color ColorField(const json& object, const char* key, Color fallback, const std::string& item) {
    const json* node = Field(object, key);
    if (!node) return fallback;
    Color color;
    // The type test comes first because get<std::string>() throws on a node that isn't a string,
    // which would lose the item name from the error.
    if (!node->is_string() || !ColorUtility::TryParseHtmlString(node->get<std::string>(), color))
        Fail(item, "field '" + std::string(key) + "' should be a colour such as \"#RRGGBBAA\"");
    return color;
}

// Tries the two fixed words first, then looks the name up among the Ease values, so "InOutSine"
// becomes an eased curve with that ease.
KeyCurve Curve(const json& key, const std::string& item) {
    const std::string name = Text(key, "curve", "linear", item);
    if (name == "linear") return {};
    if (name == "stepped") return {KeyCurve::Type::Stepped, Ease::Linear};
    const std::optional<int64_t> ease = EnumRegistry::Of<Ease>()->ValueOf(name);
    // Unset and names starting with INTERNAL are refused even when the registry knows them, so a
    // rig can't select them as a curve.
    if (!ease || static_cast<Ease>(*ease) == Ease::Unset || name.starts_with("INTERNAL"))
        Fail(item, "unknown curve " + Quoted(name));
    return {KeyCurve::Type::Eased, static_cast<Ease>(*ease)};
}

// Reads the time of key `index` and checks it follows the one before.
float KeyTime(const json& key, float previous, size_t index, const std::string& item) {
    const float time = Number(key, "time", 0.0f, item);
    if (time < 0.0f) Fail(item, "key " + std::to_string(index) + " has a negative time");
    // Equal times are allowed: 0.5 after 0.5 passes, 0.4 after 0.5 fails. Extend relies on this
    // order when it takes the last key as the latest.
    if (index > 0 && time < previous)
        Fail(item, "keys out of order (key " + std::to_string(index) + " at " + ToText(time) +
                       " s comes after one at " + ToText(previous) + " s)");
    return time;
}

} // namespace

// Fills a SkeletonData from its document, stopping at the first fault.
class SkeletonJsonReader {
public:
    // Keeps a reference, so the SkeletonData must outlive the reader. The path is set here, before
    // anything is read.
    SkeletonJsonReader(SkeletonData& data, const std::string& path) : _data(data) { _data._path = path; }

    // The order of the steps matters, because names are turned into indices as they are met: slots
    // look up bones, skins look up slots and use the atlas prefix, and animations look up bones,
    // slots and events. The bounds come last, as they need the finished bones, slots and skins.
    void Read(const json& root) {
        ObjectAt(root, "the document");
        _data._atlas = Text(root, "atlas", {}, "the document");
        _data._pixelsPerUnit = Number(root, "pixelsPerUnit", 100.0f, "the document");
        if (_data._pixelsPerUnit <= 0.0f) Fail("the document", "field 'pixelsPerUnit' should be above 0");
        ReadBones(ListField(root, "bones", "the document"));
        ReadSlots(ListField(root, "slots", "the document"));
        ReadEvents(ListField(root, "events", "the document"));
        ReadSkins(ListField(root, "skins", "the document"));
        ReadAnimations(ListField(root, "animations", "the document"));
        MeasureSetupBounds();
    }

private:
    // Scans from the front and gives -1 when nothing matches. It sees only items already pushed,
    // which is what makes it serve both as the duplicate check and as the test that a parent comes
    // first.
    template <class T>
    static int IndexOf(const std::vector<T>& items, std::string_view name) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void ReadBones(const json& list) {
        // A missing list fails here too, since ListField turns it into an empty one.
        if (list.empty()) Fail("the document", "needs at least one bone");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "bone " + std::to_string(i);
            const json& node = ObjectAt(list[i], at);
            BoneData bone;
            bone.name = Name(node, at);
            const std::string item = "bone " + Quoted(bone.name);
            if (IndexOf(_data._bones, bone.name) >= 0) Fail(item, "defined twice");
            // Each pass pushes one bone or throws, so the index in the file is also the position
            // in _bones; slots and timelines refer to bones by it.
            bone.index = static_cast<int>(i);
            const std::string parent = Text(node, "parent", {}, item);
            if (!parent.empty()) {
                // The bone itself isn't in _bones yet, so naming itself or a later bone gives -1
                // and fails. A parent's index is therefore below its child's and no cycle can
                // form: with "root" at 0 and "body" at 1, body may name root but not the reverse.
                bone.parent = IndexOf(_data._bones, parent);
                if (bone.parent < 0) Fail(item, "unknown parent bone " + Quoted(parent) + " (parents come first)");
            }
            bone.x = Number(node, "x", 0.0f, item);
            bone.y = Number(node, "y", 0.0f, item);
            bone.rotation = Number(node, "rotation", 0.0f, item);
            bone.scaleX = Number(node, "scaleX", 1.0f, item);
            bone.scaleY = Number(node, "scaleY", 1.0f, item);
            bone.length = Number(node, "length", 0.0f, item);
            _data._bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "slot " + std::to_string(i);
            const json& node = ObjectAt(list[i], at);
            SlotData slot;
            slot.name = Name(node, at);
            const std::string item = "slot " + Quoted(slot.name);
            if (IndexOf(_data._slots, slot.name) >= 0) Fail(item, "defined twice");
            slot.index = static_cast<int>(i);
            const std::string bone = Text(node, "bone", {}, item);
            // A slot without a bone searches for an empty name, which no bone has, so it ends in
            // the same fault as a misspelt one.
            slot.bone = IndexOf(_data._bones, bone);
            if (slot.bone < 0) Fail(item, "unknown bone " + Quoted(bone));
            // Kept as a name rather than resolved, because the skins are read later and several of
            // them can file a region under the same slot and name.
            slot.attachmentName = Text(node, "attachment", {}, item);
            slot.color = ColorField(node, "color", Color::white, item);
            _data._slots.push_back(std::move(slot));
        }
    }

    void ReadEvents(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "event " + std::to_string(i);
            const json& node = ObjectAt(list[i], at);
            EventData event;
            event.name = Name(node, at);
            const std::string item = "event " + Quoted(event.name);
            if (IndexOf(_data._events, event.name) >= 0) Fail(item, "defined twice");
            // These values become the defaults that ReadEventKeys uses for whatever a key leaves
            // out.
            event.intValue = Integer(node, "int", 0, item);
            event.floatValue = Number(node, "float", 0.0f, item);
            event.stringValue = Text(node, "string", {}, item);
            _data._events.push_back(std::move(event));
        }
    }

    void ReadSkins(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "skin " + std::to_string(i);
            const json& node = ObjectAt(list[i], at);
            const std::string name = Name(node, at);
            const std::string item = "skin " + Quoted(name);
            if (_data.FindSkin(name)) Fail(item, "defined twice");
            auto skin = std::make_shared<Skin>(name);
            // Slot names are turned into indices here, so the skin stores its regions by slot
            // number and its lookups never compare slot names.
            for (const auto& [slotName, entries] : MapField(node, "attachments", item).items()) {
                const int slot = IndexOf(_data._slots, slotName);
                if (slot < 0) Fail(item, "unknown slot " + Quoted(slotName));
                const std::string slotItem = item + ", slot " + Quoted(slotName);
                for (const auto& [attachmentName, region] : ObjectAt(entries, slotItem).items())
                    skin->SetAttachment(slot, attachmentName,
                                        ReadRegion(region, attachmentName, slotItem + ", attachment " + Quoted(attachmentName)));
            }
            // Shares the skin that goes into the list. This must come before the move on the next
            // line, which leaves `skin` null.
            if (name == "default") _data._defaultSkin = skin;
            _data._skins.push_back(std::move(skin));
        }
    }

    std::shared_ptr<const RegionAttachment> ReadRegion(const json& node, const std::string& name,
                                                       const std::string& item) {
        ObjectAt(node, item);
        auto region = std::make_shared<RegionAttachment>();
        region->name = name;
        const std::string frame = Text(node, "sprite", {}, item);
        if (frame.empty()) Fail(item, "needs a sprite");
        // With atlas "Sprites/Char" and sprite "cat_body" the reference is
        // "Sprites/Char/cat_body"; without an atlas the sprite field is used as the whole
        // reference.
        region->spriteName = _data._atlas.empty() ? frame : _data._atlas + "/" + frame;
        // Resolved once, during the read, and held by the region. A resolver set through
        // SkeletonSprites::SetResolver therefore has to be in place before the rig is parsed.
        region->sprite = SkeletonSprites::Find(region->spriteName);
        // The sprite is dereferenced below for the default size, even when the file gives a width
        // and height, because the fallback argument is evaluated either way.
        if (!region->sprite) Fail(item, "missing sprite " + Quoted(region->spriteName));
        region->x = Number(node, "x", 0.0f, item);
        region->y = Number(node, "y", 0.0f, item);
        region->rotation = Number(node, "rotation", 0.0f, item);
        region->scaleX = Number(node, "scaleX", 1.0f, item);
        region->scaleY = Number(node, "scaleY", 1.0f, item);
        region->width = Number(node, "width", region->sprite->size().x, item);
        region->height = Number(node, "height", region->sprite->size().y, item);
        region->color = ColorField(node, "color", Color::white, item);
        // Has to follow all the fields above, since the corners are computed from them and from
        // the sprite. Skins hold the region as const, so the corners aren't recomputed through a
        // skin afterwards.
        region->UpdateOffsets();
        return region;
    }

    void ReadAnimations(const json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "animation " + std::to_string(i);
            const json& node = ObjectAt(list[i], at);
            SkeletonAnimation animation;
            animation.name = Name(node, at);
            const std::string item = "animation " + Quoted(animation.name);
            if (_data.FindAnimation(animation.name)) Fail(item, "defined twice");
            // The three readers fill the same animation, and each raises its duration to its own
            // last key, so the longest timeline decides the length.
            ReadBoneTimelines(MapField(node, "bones", item), item, animation);
            ReadSlotTimelines(MapField(node, "slots", item), item, animation);
            ReadEventKeys(ListField(node, "events", item), item, animation);
            _data._animations.push_back(std::move(animation));
        }
    }

    void ReadBoneTimelines(const json& bones, const std::string& item, SkeletonAnimation& animation) {
        // nlohmann::json keeps object keys sorted, so timelines are stored in order of bone name
        // and then property name, not in the order of the file.
        for (const auto& [boneName, timelines] : bones.items()) {
            const int bone = IndexOf(_data._bones, boneName);
            const std::string boneItem = item + ", bone " + Quoted(boneName);
            if (bone < 0) Fail(boneItem, "not a bone of the skeleton");
            for (const auto& [property, keys] : ObjectAt(timelines, boneItem).items()) {
                BoneTimeline timeline;
                timeline.bone = bone;
                if (property == "rotate") timeline.property = BoneProperty::Rotate;
                else if (property == "translate") timeline.property = BoneProperty::Translate;
                else if (property == "scale") timeline.property = BoneProperty::Scale;
                else Fail(boneItem, "unknown timeline " + Quoted(property));
                const std::string keysItem = boneItem + ", " + property;
                if (!keys.is_array()) Fail(keysItem, "should be a list of keys");
                // The value that changes nothing, used for an axis the key omits. Scale multiplies
                // the setup pose and translate adds to it, so a scale key with only "x": 2 becomes
                // (2, 1), and a translate key with only "x": 5 becomes (5, 0).
                const float neutral = timeline.property == BoneProperty::Scale ? 1.0f : 0.0f;
                float previous = 0.0f;
                for (size_t k = 0; k < keys.size(); ++k) {
                    const json& key = ObjectAt(keys[k], keysItem + " key " + std::to_string(k));
                    VectorKey parsed;
                    // Also moves `previous` on, so each key is checked against the one before it:
                    // times 0, 0.5, 0.3 fail at key 2.
                    parsed.time = previous = KeyTime(key, previous, k, keysItem);
                    // An angle is stored in the x of the vector with y at 0, which lets all three
                    // properties share one key type.
                    if (timeline.property == BoneProperty::Rotate)
                        parsed.value = Vector2(Number(key, "angle", 0.0f, keysItem), 0.0f);
                    else
                        parsed.value = Vector2(Number(key, "x", neutral, keysItem), Number(key, "y", neutral, keysItem));
                    parsed.curve = Curve(key, keysItem);
                    timeline.keys.push_back(parsed);
                }
                // Must run before the timeline is moved into the animation, because the moved-from
                // key list can't be relied on to hold its keys. A timeline with no keys is still
                // stored and leaves the duration alone.
                Extend(animation, timeline.keys);
                animation.bones.push_back(std::move(timeline));
            }
        }
    }

    void ReadSlotTimelines(const json& slots, const std::string& item, SkeletonAnimation& animation) {
        for (const auto& [slotName, timelines] : slots.items()) {
            const int slot = IndexOf(_data._slots, slotName);
            const std::string slotItem = item + ", slot " + Quoted(slotName);
            if (slot < 0) Fail(slotItem, "not a slot of the skeleton");
            for (const auto& [property, keys] : ObjectAt(timelines, slotItem).items()) {
                const std::string keysItem = slotItem + ", " + property;
                // Checked before the keys are looked at, so a misspelt property is reported as
                // such, and the else branch below can only mean "color".
                if (property != "attachment" && property != "color") Fail(slotItem, "unknown timeline " + Quoted(property));
                if (!keys.is_array()) Fail(keysItem, "should be a list of keys");
                float previous = 0.0f;
                if (property == "attachment") {
                    SlotAttachmentTimeline timeline{slot, {}};
                    for (size_t k = 0; k < keys.size(); ++k) {
                        const json& key = ObjectAt(keys[k], keysItem + " key " + std::to_string(k));
                        AttachmentKey parsed;
                        parsed.time = previous = KeyTime(key, previous, k, keysItem);
                        // A key without a name stores an empty text, the same value that stands
                        // for no attachment in SlotData. No curve is read here, since a name can't
                        // be blended between two keys.
                        parsed.name = Text(key, "name", {}, keysItem);
                        timeline.keys.push_back(std::move(parsed));
                    }
                    Extend(animation, timeline.keys);
                    animation.attachments.push_back(std::move(timeline));
                } else {
                    SlotColorTimeline timeline{slot, {}};
                    for (size_t k = 0; k < keys.size(); ++k) {
                        const json& key = ObjectAt(keys[k], keysItem + " key " + std::to_string(k));
                        ColorKey parsed;
                        parsed.time = previous = KeyTime(key, previous, k, keysItem);
                        // A key without a colour gets white, not the setup colour of the slot.
                        parsed.value = ColorField(key, "color", Color::white, keysItem);
                        parsed.curve = Curve(key, keysItem);
                        timeline.keys.push_back(parsed);
                    }
                    Extend(animation, timeline.keys);
                    animation.colors.push_back(std::move(timeline));
                }
            }
        }
    }

    void ReadEventKeys(const json& keys, const std::string& item, SkeletonAnimation& animation) {
        const std::string keysItem = item + ", events";
        float previous = 0.0f;
        for (size_t k = 0; k < keys.size(); ++k) {
            const json& key = ObjectAt(keys[k], keysItem + " key " + std::to_string(k));
            EventKey parsed;
            parsed.time = previous = KeyTime(key, previous, k, keysItem);
            // A key must name its event: an omitted name is empty, which matches no event and
            // fails just below.
            const std::string name = Text(key, "name", {}, keysItem);
            parsed.event = IndexOf(_data._events, name);
            if (parsed.event < 0) Fail(keysItem, "unknown event " + Quoted(name));
            // Fallbacks for this key only. If the event has int 3, a key without "int" carries 3
            // and a key with "int": 1 carries 1. The reference stays valid because all events were
            // read before the animations.
            const EventData& defaults = _data._events[static_cast<size_t>(parsed.event)];
            parsed.intValue = Integer(key, "int", defaults.intValue, keysItem);
            parsed.floatValue = Number(key, "float", defaults.floatValue, keysItem);
            parsed.stringValue = Text(key, "string", defaults.stringValue, keysItem);
            animation.events.push_back(std::move(parsed));
        }
        // Event keys go straight into the animation rather than through a local timeline, so the
        // duration is raised once, after the last of them.
        Extend(animation, animation.events);
    }

    template <class Key>
    static void Extend(SkeletonAnimation& animation, const std::vector<Key>& keys) {
        // The last key is the latest because KeyTime refuses keys out of order. A duration of 0.8
        // with keys ending at 1.2 becomes 1.2; keys ending at 1.0 would then leave it at 1.2.
        if (!keys.empty()) animation.duration = std::max(animation.duration, keys.back().time);
    }

    // Encloses the regions of every skin, not only those shown in the setup pose, so the box
    // doesn't depend on which skin or attachment is chosen. A temporary Skeleton built from the
    // data supplies the bone transforms.
    void MeasureSetupBounds() {
        Skeleton setup(_data);
        std::optional<Bounds> box;
        for (const std::shared_ptr<const Skin>& skin : _data._skins) {
            skin->ForEachAttachment([&](int slotIndex, const std::string&, const RegionAttachment& attachment) {
                // Goes from the slot index to its bone index to the bone. Both indices were
                // checked when the skins and slots were read, so neither is tested again.
                const Bone& bone = setup.bones()[static_cast<size_t>(_data._slots[static_cast<size_t>(slotIndex)].bone)];
                for (const Vector2& offset : attachment.offsets) {
                    const Vector2 p = bone.LocalToWorld(offset);
                    // The box starts as a single point at the first corner. Starting from an empty
                    // box at the origin would pull (0, 0) in: corners from x 10 to 30 should give
                    // 10 to 30, not 0 to 30.
                    if (!box) box = Bounds(Vector3(p.x, p.y, 0.0f), Vector3::zero);
                    box->Encapsulate(Vector3(p.x, p.y, 0.0f));
                }
            });
        }
        // A rig whose skins hold no regions has no box and keeps the initial bounds of
        // SkeletonData.
        if (box) _data._setupBounds = Rect::MinMaxRect(box->min().x, box->min().y, box->max().x, box->max().y);
    }

    // The caller's object, written to directly. After a fault it is partly filled, and Parse
    // discards it.
    SkeletonData& _data;
};

std::unique_ptr<SkeletonData> SkeletonJson::Parse(std::string_view text, const std::string& path) {
    const std::string label = "Skeleton " + Quoted(path);
    // The arguments mean no callback, no exceptions and comments allowed. Bad syntax therefore
    // comes back as a discarded value, which the next check handles, instead of an exception.
    const json root = json::parse(text, nullptr, false, true);
    if (root.is_discarded()) {
        Console::LogError(label + ": the file is not valid JSON");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    const size_t slash = path.rfind('/');
    // The object is named by the last part of the path: "Rigs/Cat" gives "Cat", and a path without
    // a slash is used whole.
    data->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    // Catches the reader's own faults and, separately, errors raised by the JSON library, which
    // carry no item. Either way the unique_ptr frees the half-read data on return, so a caller
    // gets a complete rig or null.
    try {
        SkeletonJsonReader(*data, path).Read(root);
    } catch (const SkeletonFault& fault) {
        Console::LogError(label + ": " + fault.item + ": " + fault.problem);
        return nullptr;
    } catch (const json::exception& error) {
        Console::LogError(label + ": " + error.what());
        return nullptr;
    }
    return data;
}

namespace {

// Loaded rigs by resource path; the objects themselves are kept by the
// object lifetime, so a reset only forgets the cache.
std::map<std::string, Ref<SkeletonData>, std::less<>>& Cache() {
    // Built on the first call, so it doesn't depend on the order in which static objects of other
    // source files are initialised. std::less<> lets find take a string_view without building a
    // string.
    static std::map<std::string, Ref<SkeletonData>, std::less<>> cache;
    return cache;
}

const RuntimeResetRegistrar kReset{[] { Cache().clear(); }};

// Gives the cached rig if it is still usable, and otherwise finds, reads and parses the file.
// Failures aren't cached, so a later request for the same path tries again.
Object* LoadSkeletonData(std::string_view path, const TypeInfo& /*requested*/) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        SkeletonData* cached = it->second.Get();
        // An entry can outlast its object. One that is gone or marked for destruction is dropped
        // from the cache, and the rig is loaded afresh below.
        if (cached && !cached->IsMarkedForDestroy()) return cached;
        cache.erase(it);
    }
    const std::string file = Resources::FindAssetFile(path, {".json"});
    // Returns null without logging when no file is found; read and parse failures do log an error.
    if (file.empty()) return nullptr;
    std::string error;
    const std::optional<std::string> text = Files::ReadText(file, &error);
    if (!text) {
        Console::LogError("Skeleton " + Quoted(path) + ": can't read '" + file + "' (" + error + ")");
        return nullptr;
    }
    std::unique_ptr<SkeletonData> data = SkeletonJson::Parse(*text, std::string(path));
    if (!data) return nullptr;
    // Ownership passes to the object lifetime here, before the cache takes its Ref; the cache
    // itself doesn't own the rig.
    auto* kept = static_cast<SkeletonData*>(ObjectLifetime::Keep(std::move(data)));
    cache[std::string(path)] = Ref<SkeletonData>(kept);
    return kept;
}

// The bool exists only so that its initialiser runs at start-up and registers the loader for
// SkeletonData.
const bool kLoader = [] {
    Resources::AddLoader(SkeletonData::StaticType(), &LoadSkeletonData);
    return true;
}();

} // namespace

} // namespace engine
