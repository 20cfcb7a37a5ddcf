#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Kivo {

class Blackboard;

// A configuration asset of typed default entries for a Blackboard. Applying
// it writes each entry to the board in entry order (higher priority first,
// then category, then key, by ordinal comparison), so priorities and
// read-only marks decide which default wins. `objectValue` is the resource
// path of the referenced asset or prefab.
class BlackboardData : public engine::ConfigAsset {
    ENGINE_OBJECT(BlackboardData, engine::ConfigAsset, "Kivo", 0)

public:
    enum class BlackboardValueType : std::int32_t { Int = 0, Float = 1, Bool = 2, String = 3, Vector3 = 4, Color = 5, Object = 6 };

    struct BlackboardEntry {
        std::string key;
        BlackboardValueType valueType = BlackboardValueType::Int;
        std::int32_t priority = 0;
        std::string category;
        bool isReadOnly = false;
        std::string description;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        bool boolValue = false;
        std::string stringValue;
        engine::Vector3 vector3Value;
        engine::Color colorValue;
        std::string objectValue;

        // Negative when this entry comes first in entry order.
        int CompareTo(const BlackboardEntry& other) const;
        BlackboardEntry Clone() const { return *this; }
        void Read(const engine::JsonFields& fields);
    };

    BlackboardData() = default;

    std::vector<BlackboardEntry> entries;

    // Reading the asset also sorts it.
    void Read(const engine::JsonFields& fields) override;

    void SortEntries();
    // The first entry with the key, in list order.
    std::optional<BlackboardEntry> GetEntry(std::string_view key) const;
    bool HasKey(std::string_view key) const { return GetEntry(key).has_value(); }
    std::vector<BlackboardEntry> GetEntriesByCategory(std::string_view category) const;
    std::vector<BlackboardEntry> GetEntriesByPriority(std::int32_t priority) const;

    // Sorts, then writes each entry to the board with its priority and mark;
    // a read-only entry whose key the board already has is skipped silently.
    void SetDefaultValues(Blackboard& blackboard);
};

} // namespace Kivo
