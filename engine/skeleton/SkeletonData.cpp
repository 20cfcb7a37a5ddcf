/*
 * Finds parts of a rig by name with a linear scan that gives the first match or null. Raw pointers
 * returned here lead into the data's own vectors and must not outlive them.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {

template <class T>
const T* Named(const std::vector<T>& items, std::string_view name) {
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

} // namespace

const BoneData* SkeletonData::FindBone(std::string_view name) const { return Named(_bones, name); }

const SlotData* SkeletonData::FindSlot(std::string_view name) const { return Named(_slots, name); }

// Returns shared ownership, so a skin in use stays alive on its own.
std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (const std::shared_ptr<const Skin>& skin : _skins)
        if (skin->name() == name) return skin;
    return nullptr;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const { return Named(_animations, name); }

const EventData* SkeletonData::FindEvent(std::string_view name) const { return Named(_events, name); }

} // namespace engine
