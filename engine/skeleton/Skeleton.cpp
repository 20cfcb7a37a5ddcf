/*
 * Holds the live pose of a skeleton: local bone values, slot colours and attachments, and the
 * world transforms computed from them. The constructor ties each bone and slot to its setup data,
 * applies the setup pose and computes the transforms once. After that, callers change the pose,
 * call UpdateWorldTransform, and only then read corners. Slots remember attachments by name, so a
 * change of skin can resolve them anew.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/base/Console.h"
#include "engine/math/Mathf.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Bones and slots keep bare pointers into the data, which must outlive the skeleton. They are set
// first because the setup pose reads through them.
Skeleton::Skeleton(const SkeletonData& data) : _data(&data) {
    _bones.resize(data.bones().size());
    for (size_t i = 0; i < _bones.size(); ++i) _bones[i].data = &data.bones()[i];
    _slots.resize(data.slots().size());
    for (size_t i = 0; i < _slots.size(); ++i) _slots[i].data = &data.slots()[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& bone : _bones)
        if (bone.data->name == name) return &bone;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& slot : _slots)
        if (slot.data->name == name) return &slot;
    return nullptr;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    _skin = std::move(skin);
    // Resolved again for every slot: the old pointers may belong to the skin just released. A null
    // skin leaves only the default one to search.
    for (Slot& slot : _slots) slot.attachment = GetAttachment(slot.data->index, slot.attachmentName);
}

bool Skeleton::SetSkin(std::string_view skinName) {
    std::shared_ptr<const Skin> found = _data->FindSkin(skinName);
    if (!found) {
        Console::LogError("Skeleton '" + _data->path() + "': no skin named '" + std::string(skinName) + "'");
        return false;
    }
    SetSkin(std::move(found));
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Resets local values only; world transforms stay as they were until UpdateWorldTransform runs.
void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : _bones) {
        const BoneData& setup = *bone.data;
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : _slots) {
        slot.color = slot.data->color;
        SetAttachment(slot.data->index, slot.data->attachmentName);
    }
}

void Skeleton::SetAttachment(int slotIndex, std::string_view attachmentName) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_slots.size())) return;
    Slot& slot = _slots[static_cast<size_t>(slotIndex)];
    // Posing sets the same names frame after frame: only a change looks up.
    if (slot.attachmentName == attachmentName && (slot.attachment || attachmentName.empty())) return;
    // The name is stored even when nothing is found for it, so a later skin that has it can fill
    // the slot.
    slot.attachmentName.assign(attachmentName);
    slot.attachment = GetAttachment(slotIndex, attachmentName);
}

// The current skin wins and the default skin fills the gaps. The skin owns the result, and an
// empty name means no attachment.
const RegionAttachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (_skin)
        if (const RegionAttachment* found = _skin->GetAttachment(slotIndex, attachmentName)) return found;
    if (const Skin* fallback = _data->defaultSkin().get()) return fallback->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the data, so one pass suffices.
    for (Bone& bone : _bones) {
        const float radians = bone.rotation * Mathf::Deg2Rad;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Rotation times scale, with the x axis in (la, lc) and the y axis in (lb, ld). Rotation
        // 90 with scaleX 2 and scaleY 1 gives x axis (0, 2) and y axis (-1, 0).
        const float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
        if (bone.data->parent < 0) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone& parent = _bones[static_cast<size_t>(bone.data->parent)];
        bone.a = parent.a * la + parent.b * lc;
        bone.b = parent.a * lb + parent.b * ld;
        bone.c = parent.c * la + parent.d * lc;
        bone.d = parent.c * lb + parent.d * ld;
        // The child's position goes through the parent's whole transform: under an unscaled parent
        // at (10, 0) turned by 90 degrees, a child at x = 5 lands at (10, 5).
        const Vector2 origin = parent.LocalToWorld(Vector2(bone.x, bone.y));
        bone.worldX = origin.x;
        bone.worldY = origin.y;
    }
}

// The slot must have an attachment, as it is read without a check, and the world transforms must
// be up to date.
void Skeleton::ComputeCorners(const Slot& slot, Vector2 (&corners)[4]) const {
    const Bone& bone = _bones[static_cast<size_t>(slot.data->bone)];
    for (int i = 0; i < 4; ++i) corners[i] = bone.LocalToWorld(slot.attachment->offsets[i]);
}

} // namespace engine
