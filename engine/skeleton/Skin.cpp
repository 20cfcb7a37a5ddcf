/*
 * Keeps attachments in a map ordered by slot and then name, shares them between skins instead of
 * copying them, and stores no null, so visitors can dereference each entry.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const RegionAttachment> attachment) {
    // Searching with a view avoids building a string; one is made only when a new entry is
    // inserted.
    auto it = _attachments.find(KeyView{slotIndex, name});
    if (!attachment) {
        if (it != _attachments.end()) _attachments.erase(it);
        return;
    }
    if (it != _attachments.end()) {
        it->second = std::move(attachment);
        return;
    }
    _attachments.emplace(Key{slotIndex, std::string(name)}, std::move(attachment));
}

const RegionAttachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = _attachments.find(KeyView{slotIndex, name});
    return it == _attachments.end() ? nullptr : it->second.get();
}

void Skin::AddSkin(const Skin& other) {
    // Adding a skin to itself would change nothing, so the loop is skipped.
    if (&other == this) return;
    for (const auto& [key, attachment] : other._attachments) SetAttachment(key.slot, key.name, attachment);
}

void Skin::ForEachAttachment(
    const std::function<void(int slotIndex, const std::string& name, const RegionAttachment& attachment)>& visit)
    const {
    for (const auto& [key, attachment] : _attachments) visit(key.slot, key.name, *attachment);
}

} // namespace engine
