/*
 * Stores each registered enumeration once and converts between its values and their text.
 * Registration fills a process-wide registry, which lookups then search by type or by name. The
 * EnumInfo found there does the conversion by walking its member list, so declaration order
 * decides between members that share a value.
 */
#include "engine/core/EnumRegistry.h"

#include <deque>
#include <unordered_map>

#include "engine/text/Format.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// byType points into enums. A deque leaves its elements in place when it grows at the end; a
// vector would move them and break those pointers.
struct Registry {
    std::deque<EnumInfo> enums;
    std::unordered_map<std::type_index, EnumInfo*> byType;
};
Registry& R() {
    static Registry registry;
    return registry;
}
} // namespace

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& m : members)
        if (m.second == value) return &m.first;
    return nullptr;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& m : members)
        if (m.first == name) return m.second;
    return std::nullopt;
}

std::string EnumInfo::ToText(int64_t value) const {
    if (const std::string* name = NameOf(value)) return *name;
    if (isFlags && value != 0) {
        // Largest members first, as a combination of the flags that make it up.
        std::string text;
        int64_t rest = value;
        std::vector<const std::pair<std::string, int64_t>*> parts;
        // Walks the declaration backwards, and a member counts only if all its bits are still
        // unclaimed. With A=1, B=2, AB=3, C=4 the value 7 takes C (rest 3), then AB (rest 0), and
        // is written in declaration order as "AB, C".
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            if (it->second != 0 && (rest & it->second) == it->second) {
                parts.push_back(&*it);
                rest &= ~it->second;
            }
        }
        // Bits that no member covers leave a rest, and the whole value is then written as a
        // number: 9 with the members above gives "9", not "A".
        if (rest == 0) {
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                if (!text.empty()) text += ", ";
                text += (*it)->first;
            }
            return text;
        }
    }
    return engine::ToText(value);
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
    const std::string trimmed = Utf8::Trim(text);
    if (auto v = ValueOf(trimmed)) return v;
    int64_t number = 0;
    // A number is accepted whether or not a member has that value.
    if (TryParseInt64(trimmed, number)) return number;
    if (isFlags && trimmed.find(',') != std::string::npos) {
        int64_t combined = 0;
        for (const std::string& part : Utf8::Split(trimmed, ',', true)) {
            auto v = ValueOf(Utf8::Trim(part));
            // One unknown part fails the whole list. Parts are looked up by name only, so "A, 4"
            // does not parse as a mix.
            if (!v) return std::nullopt;
            combined |= *v;
        }
        return combined;
    }
    return std::nullopt;
}

const EnumInfo& EnumRegistry::Register(std::type_index type, std::string_view shortName, std::string_view ns,
                                       bool isFlags, std::vector<std::pair<std::string, int64_t>> members) {
    Registry& r = R();
    auto it = r.byType.find(type);
    // A second registration of a type changes nothing and returns the first entry.
    if (it != r.byType.end()) return *it->second;
    EnumInfo& info = r.enums.emplace_back();
    info.shortName = std::string(shortName);
    info.fullName = ns.empty() ? info.shortName : std::string(ns) + "." + info.shortName;
    info.isFlags = isFlags;
    info.members = std::move(members);
    r.byType.emplace(type, &info);
    return info;
}

const EnumInfo* EnumRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

// Full names are tried across all enumerations before any short name. Among equal short names the
// one registered first wins.
const EnumInfo* EnumRegistry::FindByName(std::string_view name) {
    for (const EnumInfo& e : R().enums)
        if (e.fullName == name) return &e;
    for (const EnumInfo& e : R().enums)
        if (e.shortName == name) return &e;
    return nullptr;
}

} // namespace engine
