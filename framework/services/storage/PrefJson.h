/*
 * Converts values to and from JSON through a template chosen by type at compile time. Wrappers
 * such as lists and optionals call PrefJson again for their element type, so nested types combine:
 * a list of optional Vector3 becomes an array of x/y/z objects and nulls. A specialization for a
 * new type has to be declared before its first use, or the general template is taken.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Kivo {

// The JSON mapping of the preference utilities: vectors, colours and
// rotations by their member names (x, y, z, w / r, g, b, a), enumerations by
// member name, lists as arrays, optional and shared values as the value or
// null; anything else through nlohmann's own conversions. From() throws
// nlohmann's exceptions on a mismatch; the callers catch them.
template <class T, class = void>
struct PrefJson {
    // Parentheses matter here: braces could be read as an initializer list and wrap the value in
    // an array.
    static nlohmann::json To(const T& value) { return nlohmann::json(value); }
    static T From(const nlohmann::json& json) { return json.get<T>(); }
};

namespace detail {
// at() throws when the member is missing, and get throws when it holds text or null, so no vector
// or colour is built from partial data. Extra members are ignored.
inline float PrefFloat(const nlohmann::json& json, const char* name) { return json.at(name).get<float>(); }
} // namespace detail

template <>
struct PrefJson<engine::Vector2> {
    // nlohmann turns a braced list into an object when each entry is a pair starting with a
    // string.
    static nlohmann::json To(const engine::Vector2& v) { return {{"x", v.x}, {"y", v.y}}; }
    static engine::Vector2 From(const nlohmann::json& j) {
        return {detail::PrefFloat(j, "x"), detail::PrefFloat(j, "y")};
    }
};

template <>
struct PrefJson<engine::Vector3> {
    static nlohmann::json To(const engine::Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    static engine::Vector3 From(const nlohmann::json& j) {
        return {detail::PrefFloat(j, "x"), detail::PrefFloat(j, "y"), detail::PrefFloat(j, "z")};
    }
};

template <>
struct PrefJson<engine::Vector4> {
    static nlohmann::json To(const engine::Vector4& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
    static engine::Vector4 From(const nlohmann::json& j) {
        return {detail::PrefFloat(j, "x"), detail::PrefFloat(j, "y"), detail::PrefFloat(j, "z"), detail::PrefFloat(j, "w")};
    }
};

template <>
struct PrefJson<engine::Quaternion> {
    static nlohmann::json To(const engine::Quaternion& q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
    // The braces fill by position, so the reads must stay in x, y, z, w order whatever the order
    // in the JSON.
    static engine::Quaternion From(const nlohmann::json& j) {
        return {detail::PrefFloat(j, "x"), detail::PrefFloat(j, "y"), detail::PrefFloat(j, "z"), detail::PrefFloat(j, "w")};
    }
};

template <>
struct PrefJson<engine::Color> {
    static nlohmann::json To(const engine::Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
    static engine::Color From(const nlohmann::json& j) {
        return {detail::PrefFloat(j, "r"), detail::PrefFloat(j, "g"), detail::PrefFloat(j, "b"), detail::PrefFloat(j, "a")};
    }
};

// Chosen for enumerations only, through the defaulted second template parameter; for other types
// enable_if drops it.
template <class E>
struct PrefJson<E, std::enable_if_t<std::is_enum_v<E>>> {
    static nlohmann::json To(const E& value) { return engine::Enum<E>::ToString(value); }
    static E From(const nlohmann::json& j) {
        // A number is cast straight to the enumeration with no look-up, so 2 gives the value 2
        // whether or not a member has it. Anything else must be text, or get throws.
        if (j.is_number_integer()) return static_cast<E>(j.get<std::int64_t>());
        const std::optional<E> parsed = engine::Enum<E>::Parse(j.get<std::string>());
        // This is a standard exception, not one of nlohmann's; a caller needs std::exception to
        // catch both kinds.
        if (!parsed) throw std::invalid_argument("'" + j.get<std::string>() + "' names no member of the enumeration");
        return *parsed;
    }
};

template <class T>
struct PrefJson<std::vector<T>> {
    static nlohmann::json To(const std::vector<T>& list) {
        // Starting from an explicit array makes an empty list come out as [] and not as null,
        // which From would reject.
        nlohmann::json array = nlohmann::json::array();
        for (const T& element : list) array.push_back(PrefJson<T>::To(element));
        return array;
    }
    static std::vector<T> From(const nlohmann::json& j) {
        // Without this test an object would be iterated by its values, and null would pass as an
        // empty list.
        if (!j.is_array()) throw std::invalid_argument("a list should be a JSON array");
        std::vector<T> list;
        list.reserve(j.size());
        for (const nlohmann::json& element : j) list.push_back(PrefJson<T>::From(element));
        return list;
    }
};

template <class T>
struct PrefJson<std::optional<T>> {
    // Null marks the empty state, so a present value that itself writes null, such as an empty
    // inner optional, reads back as empty on the outside.
    static nlohmann::json To(const std::optional<T>& value) { return value ? PrefJson<T>::To(*value) : nlohmann::json(); }
    static std::optional<T> From(const nlohmann::json& j) {
        if (j.is_null()) return std::nullopt;
        return PrefJson<T>::From(j);
    }
};

template <class T>
struct PrefJson<std::shared_ptr<T>> {
    // The pointed-to value is written, not its identity: two pointers to one object are written
    // twice and read back as two separate objects.
    static nlohmann::json To(const std::shared_ptr<T>& value) { return value ? PrefJson<T>::To(*value) : nlohmann::json(); }
    static std::shared_ptr<T> From(const nlohmann::json& j) {
        if (j.is_null()) return nullptr;
        return std::make_shared<T>(PrefJson<T>::From(j));
    }
};

} // namespace Kivo
