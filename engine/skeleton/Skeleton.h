#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/Skin.h"

namespace engine {

class SkeletonData;

// One bone of a posed skeleton: its local pose and, after
// UpdateWorldTransform, its transform in skeleton space (the matrix
// [a b; c d] and the origin).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float worldX = 0.0f, worldY = 0.0f;

    Vector2 LocalToWorld(Vector2 local) const {
        return Vector2(a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY);
    }
};

// One slot of a posed skeleton: the attachment name it shows, the attachment
// that name resolves to through the skins (null: nothing shows) and its tint.
struct Slot {
    const SlotData* data = nullptr;
    std::string attachmentName;
    const RegionAttachment* attachment = nullptr;
    Color color = Color::white;
};

// A posable instance of skeleton data: bones, slots in draw order and the
// skin that dresses them. A slot shows the current skin's attachment under
// its attachment name, else the data's default skin's, else nothing. Copying
// a skeleton gives an independent pose over the same data; the data must
// outlive every skeleton made from it.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& data() const { return *_data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    // In draw order.
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    const std::shared_ptr<const Skin>& skin() const { return _skin; }
    // Dresses the skeleton (null: the default skin alone); every slot looks
    // its attachment up again. The pose is left as it is.
    void SetSkin(std::shared_ptr<const Skin> skin);
    // The data's skin of that name; an unknown name logs an error and keeps the skin.
    bool SetSkin(std::string_view skinName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Shows the attachment of that name in the slot (empty: none).
    void SetAttachment(int slotIndex, std::string_view attachmentName);
    // What the skins hold for the slot under that name (current skin first).
    const RegionAttachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;

    // A tint over every slot.
    Color color = Color::white;

    // Recomputes every bone's skeleton-space transform from the local poses.
    void UpdateWorldTransform();
    // The skeleton-space corners of a slot's attachment, counter-clockwise
    // from the bottom-left (needs UpdateWorldTransform first).
    void ComputeCorners(const Slot& slot, Vector2 (&corners)[4]) const;

private:
    const SkeletonData* _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::shared_ptr<const Skin> _skin;
};

} // namespace engine
