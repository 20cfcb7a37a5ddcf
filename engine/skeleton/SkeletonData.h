#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonTypes.h"
#include "engine/skeleton/Skin.h"

namespace engine {

// A rig as authored: bones, slots in draw order, skins, animations and event
// definitions. Resources::Load<SkeletonData>("Skeletons/char") reads
// assets/Skeletons/char.json (the format is described in SkeletonJson.h)
// once and shares it; skeletons and animators pose instances over it. A file
// with any fault (an unknown parent or slot bone, a missing sprite, keys out
// of order, a field of the wrong kind) logs one error naming the file and the
// item, and the load gives null.
class SkeletonData : public Object {
    ENGINE_OBJECT(SkeletonData, Object, "engine", 0)

public:
    SkeletonData() = default;

    // The resource path it was read from.
    const std::string& path() const { return _path; }
    // The atlas its region attachments name frames of.
    const std::string& atlas() const { return _atlas; }
    // Skeleton units per world unit, for skeletons drawn in the scene.
    float pixelsPerUnit() const { return _pixelsPerUnit; }

    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<std::shared_ptr<const Skin>>& skins() const { return _skins; }
    const std::vector<SkeletonAnimation>& animations() const { return _animations; }
    const std::vector<EventData>& events() const { return _events; }
    // The skin named "default", shown where the current skin has nothing; may be null.
    const std::shared_ptr<const Skin>& defaultSkin() const { return _defaultSkin; }

    const BoneData* FindBone(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;

    // The skeleton-space box around every attachment of every skin in the
    // setup pose; UI skeletons fit it into their rect, so a character keeps
    // its place and size whatever it wears.
    Rect setupBounds() const { return _setupBounds; }

private:
    friend class SkeletonJsonReader;

    std::string _path;
    std::string _atlas;
    float _pixelsPerUnit = 100.0f;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::shared_ptr<const Skin>> _skins;
    std::shared_ptr<const Skin> _defaultSkin;
    std::vector<SkeletonAnimation> _animations;
    std::vector<EventData> _events;
    Rect _setupBounds;
};

} // namespace engine
