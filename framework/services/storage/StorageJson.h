#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Kivo {

// How the stores turn a T into JSON and back: nlohmann's own conversions
// (to_json / from_json found by argument lookup, or the standard types). A
// JSON null reads as the default of T ("no object").
template <class T>
struct StorageJson {
    static nlohmann::json To(const T& value) { return nlohmann::json(value); }
    static T From(const nlohmann::json& json) {
        if (json.is_null()) return T{};
        return json.get<T>();
    }
};

} // namespace Kivo
