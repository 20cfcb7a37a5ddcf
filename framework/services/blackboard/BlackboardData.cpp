/*
 * Loads a list of typed default entries from JSON, keeps it in entry order and writes it to a
 * Blackboard. Read fills the list and sorts it through CompareTo. The lookups then scan that list
 * from the front and hand out copies, so changing a result leaves the asset as it was.
 * SetDefaultValues sorts again, then passes each entry's one value that matches its type to the
 * board.
 */
#include "framework/services/blackboard/BlackboardData.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/Ref.h"
#include "framework/services/blackboard/Blackboard.h"

ENGINE_CONFIG_ASSET(Kivo::BlackboardData);
// BlackboardManager writes these names into saved boards and parses them back, so renaming one
// makes it skip the entries already saved under the old name.
ENGINE_ENUM(Kivo::BlackboardData::BlackboardValueType, "BlackboardValueType", "Kivo",
            {{"Int", Kivo::BlackboardData::BlackboardValueType::Int},
             {"Float", Kivo::BlackboardData::BlackboardValueType::Float},
             {"Bool", Kivo::BlackboardData::BlackboardValueType::Bool},
             {"String", Kivo::BlackboardData::BlackboardValueType::String},
             {"Vector3", Kivo::BlackboardData::BlackboardValueType::Vector3},
             {"Color", Kivo::BlackboardData::BlackboardValueType::Color},
             {"Object", Kivo::BlackboardData::BlackboardValueType::Object}});

namespace Kivo {

int BlackboardData::BlackboardEntry::CompareTo(const BlackboardEntry& other) const {
    // Priority runs backwards against the usual order: 10 against 1 gives -1, which puts 10 first.
    // Comparing instead of subtracting keeps extreme priorities from overflowing.
    if (priority != other.priority) return priority > other.priority ? -1 : 1;
    if (const int byCategory = category.compare(other.category); byCategory != 0) return byCategory;
    return key.compare(other.key);
}

void BlackboardData::BlackboardEntry::Read(const engine::JsonFields& fields) {
    fields.Read("key", key);
    fields.ReadEnum("valueType", valueType);
    fields.Read("priority", priority);
    fields.Read("category", category);
    fields.Read("isReadOnly", isReadOnly);
    fields.Read("description", description);
    fields.Read("intValue", intValue);
    fields.Read("floatValue", floatValue);
    fields.Read("boolValue", boolValue);
    fields.Read("stringValue", stringValue);
    fields.Read("vector3Value", vector3Value);
    fields.Read("colorValue", colorValue);
    fields.Read("objectValue", objectValue);
}

void BlackboardData::Read(const engine::JsonFields& fields) {
    fields.ReadObjects("entries", entries);
    SortEntries();
}

void BlackboardData::SortEntries() {
    // Entries equal in priority, category and key keep their relative order, so which duplicate
    // GetEntry finds stays predictable.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BlackboardEntry& a, const BlackboardEntry& b) { return a.CompareTo(b) < 0; });
}

// With one key listed at priorities 10 and 1, a sorted list gives the entry with 10. Code that
// edits the public list must call SortEntries itself for this to hold.
std::optional<BlackboardData::BlackboardEntry> BlackboardData::GetEntry(std::string_view key) const {
    for (const BlackboardEntry& entry : entries)
        if (entry.key == key) return entry;
    return std::nullopt;
}

// Matches keep list order; an unknown category gives an empty list.
std::vector<BlackboardData::BlackboardEntry> BlackboardData::GetEntriesByCategory(std::string_view category) const {
    std::vector<BlackboardEntry> found;
    for (const BlackboardEntry& entry : entries)
        if (entry.category == category) found.push_back(entry);
    return found;
}

std::vector<BlackboardData::BlackboardEntry> BlackboardData::GetEntriesByPriority(std::int32_t priority) const {
    std::vector<BlackboardEntry> found;
    for (const BlackboardEntry& entry : entries)
        if (entry.priority == priority) found.push_back(entry);
    return found;
}

void BlackboardData::SetDefaultValues(Blackboard& blackboard) {
    // The list is public and may have changed since Read, so the order is restored before anything
    // is written.
    SortEntries();
    for (const BlackboardEntry& entry : entries) {
        // The board is asked again for each entry, so a key put there by an earlier entry of this
        // loop counts too. Entries without the mark always go on to SetValue.
        if (entry.isReadOnly && blackboard.HasKey(entry.key)) continue;
        const std::int32_t p = entry.priority;
        const bool readOnly = entry.isReadOnly;
        switch (entry.valueType) {
        case BlackboardValueType::Int: blackboard.SetValue(entry.key, entry.intValue, p, readOnly); break;
        case BlackboardValueType::Float: blackboard.SetValue(entry.key, entry.floatValue, p, readOnly); break;
        case BlackboardValueType::Bool: blackboard.SetValue(entry.key, entry.boolValue, p, readOnly); break;
        case BlackboardValueType::String: blackboard.SetValue(entry.key, entry.stringValue, p, readOnly); break;
        case BlackboardValueType::Vector3: blackboard.SetValue(entry.key, entry.vector3Value, p, readOnly); break;
        case BlackboardValueType::Color: blackboard.SetValue(entry.key, entry.colorValue, p, readOnly); break;
        case BlackboardValueType::Object: {
            // An empty path skips the load but still writes the key, with a null reference as its
            // value.
            engine::Object* asset =
                entry.objectValue.empty() ? nullptr : engine::Resources::Load<engine::Object>(entry.objectValue);
            blackboard.SetValue(entry.key, engine::Ref<engine::Object>(asset), p, readOnly);
            break;
        }
        default: break;  // no such value type: nothing is written
        }
    }
}

} // namespace Kivo
