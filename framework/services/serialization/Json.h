#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/services/storage/StorageJson.h"

namespace Kivo {

// Any value as JSON text, wrapped in a one-field object: Write(5) is
// {"value":5}. Values map through the same conversions as the storage
// module's JSON store.
class Json {
public:
    template <class T>
    struct JsonMapper {
        explicit JsonMapper(T value) : value(std::move(value)) {}
        T value;
    };

    // The wrapped value of the text; T's default for empty text or an
    // object without "value". Text that is no JSON object throws
    // (nlohmann::json::exception) to the caller.
    template <class T>
    static T Read(std::string_view json) {
        if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return T{};
        const nlohmann::json document = nlohmann::json::parse(json);
        if (!document.is_object()) throw nlohmann::json::type_error::create(302, "the text is no JSON object", &document);
        const auto value = document.find("value");
        if (value == document.end()) return T{};
        return StorageJson<T>::From(*value);
    }

    // The compact JSON text of the wrapper.
    template <class T>
    static std::string Write(const T& obj) {
        const JsonMapper<T> mapper(obj);
        nlohmann::json document = nlohmann::json::object();
        document["value"] = StorageJson<T>::To(mapper.value);
        return document.dump();
    }
};

} // namespace Kivo
