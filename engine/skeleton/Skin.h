#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

// A named set of attachments, each filed under a slot and an attachment name.
// Skins combine: AddSkin copies every entry of another skin, an entry with the
// same slot and name replacing the one held, so of several parts added in
// order the later one wins its slot.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    // A null attachment removes the entry.
    void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const RegionAttachment> attachment);
    // Null when the skin has nothing under that slot and name.
    const RegionAttachment* GetAttachment(int slotIndex, std::string_view name) const;
    void AddSkin(const Skin& other);

    int attachmentCount() const { return static_cast<int>(_attachments.size()); }
    // Visits every entry in slot order.
    void ForEachAttachment(
        const std::function<void(int slotIndex, const std::string& name, const RegionAttachment& attachment)>& visit)
        const;

private:
    struct Key {
        int slot;
        std::string name;
    };
    struct KeyView {
        int slot;
        std::string_view name;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.slot != b.slot) return a.slot < b.slot;
            return std::string_view(a.name) < std::string_view(b.name);
        }
    };

    std::string _name;
    std::map<Key, std::shared_ptr<const RegionAttachment>, KeyLess> _attachments;
};

} // namespace engine
