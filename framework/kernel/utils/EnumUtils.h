#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/math/SystemRandom.h"

namespace Kivo {

// Reflection over registered enumerations (ENGINE_ENUM): counts, values,
// names, parsing and random members.
class EnumUtils {
public:
    template <class T>
    static int GetLength() {
        static_assert(std::is_enum_v<T>);
        return static_cast<int>(engine::Enum<T>::Info().members.size());
    }

    // T's values ordered by their number read as unsigned (negative values
    // last); members of equal value keep declaration order.
    template <class T>
    static std::vector<T> GetValues() {
        static_assert(std::is_enum_v<T>);
        std::vector<std::pair<std::string, std::int64_t>> members = engine::Enum<T>::Info().members;
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return static_cast<std::uint64_t>(a.second) < static_cast<std::uint64_t>(b.second);
        });
        std::vector<T> values;
        values.reserve(members.size());
        for (const auto& member : members) values.push_back(static_cast<T>(member.second));
        return values;
    }

    // The member's name; none when no member has that value.
    template <class T>
    static std::optional<std::string> GetName(T value) {
        static_assert(std::is_enum_v<T>);
        const std::string* name = engine::Enum<T>::Info().NameOf(static_cast<std::int64_t>(value));
        if (name == nullptr) return std::nullopt;
        return *name;
    }

    // The T whose number is `value`, named or not.
    template <class T>
    static T ToObject(int value) {
        static_assert(std::is_enum_v<T>);
        return static_cast<T>(value);
    }

    // The text (trimmed) may be a member name, a decimal number, or member
    // names separated by commas whose values are or-ed together. Text that
    // names no member throws std::invalid_argument; a number outside T's
    // range throws std::out_of_range.
    template <class T>
    static T Parse(std::string_view value, bool ignoreCase = false) {
        static_assert(std::is_enum_v<T>);
        const ParseOutcome outcome = ParseValue(engine::Enum<T>::Info(), value, ignoreCase, Limits<T>());
        ThrowIfFailed(outcome, value);
        return static_cast<T>(outcome.value);
    }

    // The parsed value, or none on any failure (callers wanting the value 0
    // on failure use value_or(T{})). Case is ignored unless asked otherwise.
    template <class T>
    static std::optional<T> TryParse(std::string_view value, bool ignoreCase = true) {
        static_assert(std::is_enum_v<T>);
        const ParseOutcome outcome = ParseValue(engine::Enum<T>::Info(), value, ignoreCase, Limits<T>());
        if (outcome.status != ParseStatus::Ok) return std::nullopt;
        return static_cast<T>(outcome.value);
    }

    // Whether the text parses, case ignored.
    template <class T>
    static bool IsEnum(std::string_view value) {
        return TryParse<T>(value).has_value();
    }

    // A random member of T; the value 0 for an enumeration without members.
    template <class T>
    static T Random() {
        const std::vector<T> values = GetValues<T>();
        return RandomAt<T>(std::span<const T>(values));
    }

    // A random element: every element gets a key from the class's generator,
    // in order, and the smallest key wins (the earlier one on a tie). An empty
    // collection gives the value 0.
    template <class T>
    static T RandomAt(std::span<const T> collection) {
        static_assert(std::is_enum_v<T>);
        if (collection.empty()) return T{};
        engine::SystemRandom& random = Generator();
        std::size_t best = 0;
        int bestKey = 0;
        for (std::size_t i = 0; i < collection.size(); ++i) {
            const int key = random.Next();
            if (i == 0 || key < bestKey) {
                best = i;
                bestKey = key;
            }
        }
        return collection[best];
    }
    template <class T>
    static T RandomAt(const std::vector<T>& collection) {
        return RandomAt<T>(std::span<const T>(collection));
    }

private:
    enum class ParseStatus { Ok, Empty, NotFound, Overflow };
    struct ParseOutcome {
        ParseStatus status = ParseStatus::Ok;
        std::int64_t value = 0;
        std::string piece;  // the name or number that failed
    };
    struct RangeLimits {
        std::int64_t min = 0;
        std::uint64_t max = 0;
    };

    template <class T>
    static RangeLimits Limits() {
        using U = std::underlying_type_t<T>;
        RangeLimits limits;
        limits.min = static_cast<std::int64_t>(std::numeric_limits<U>::min());
        limits.max = static_cast<std::uint64_t>(std::numeric_limits<U>::max());
        return limits;
    }

    static ParseOutcome ParseValue(const engine::EnumInfo& info, std::string_view text, bool ignoreCase,
                                   RangeLimits limits);
    static void ThrowIfFailed(const ParseOutcome& outcome, std::string_view text);
    static engine::SystemRandom& Generator();
};

} // namespace Kivo
