#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EnumRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class JsonFields;

// A record that reads itself from a JSON object: `void Read(const JsonFields&)`.
template <class R>
concept JsonRecord = requires(R& record, const JsonFields& fields) { record.Read(fields); };

// Reads the fields of one JSON object onto a C++ record, field by field.
//
// - Every field is read on its own: a missing field (or one that is null)
//   keeps the value it had, so a record's defaults stand for what a file
//   leaves out.
// - A field of the wrong kind logs one error naming the document and the
//   field ("Config 'Kivo/ConfigInit': field 'frameRate' should be an
//   integer") and keeps its value. Numbers are never narrowed silently: an
//   integer field refuses 2.5 and values outside its range.
// - Enumerations are written by member name and looked up in the enum
//   registry; flag enumerations also take a list of names, a "A, B" text or
//   a number made of their bits.
// - Colours are "#RRGGBB[AA]" texts (or colour names) or {r, g, b[, a]};
//   vectors are {x, y[, z]}. A reference to another asset or prefab is its
//   resource path, read as a text.
// - Nested records are objects read by the record's own Read; lists hold
//   values, enums, records or lists. A list with a bad element logs one error
//   for that element and keeps the whole list as it was.
//
// A JsonFields only looks at a document that someone else owns; it must not
// outlive it.
class JsonFields {
public:
    // `label` names the document in error lines, e.g. "Config 'Kivo/ConfigInit'";
    // `prefix` is put before field names (nested records: "settings.").
    JsonFields(const nlohmann::json& object, std::string label, std::string prefix = {});

    // Parses `text` and hands its top-level object to `reader`. Text that is
    // not valid JSON, or whose top level is not an object, logs one error and
    // calls nothing. Comments are allowed.
    static bool ReadDocument(std::string_view text, const std::string& label,
                             const std::function<void(const JsonFields&)>& reader);

    const std::string& label() const { return _label; }
    // Present and not null.
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The object itself, for readers that need more than fields.
    const nlohmann::json& json() const { return *_object; }

    // Each returns true when the field was present and read; false leaves the
    // value as it was (missing, or wrong with its error logged).
    bool Read(std::string_view name, int& value) const;
    bool Read(std::string_view name, int64_t& value) const;
    bool Read(std::string_view name, float& value) const;
    bool Read(std::string_view name, double& value) const;
    bool Read(std::string_view name, bool& value) const;
    bool Read(std::string_view name, std::string& value) const;
    bool Read(std::string_view name, Color& value) const;
    bool Read(std::string_view name, Vector2& value) const;
    bool Read(std::string_view name, Vector3& value) const;
    // Lists of any element kind this class reads (values, enums, records, lists).
    template <class T>
    bool Read(std::string_view name, std::vector<T>& values) const {
        return ReadAs(name, values);
    }

    // A nested record read into the given one: the fields the object leaves
    // out keep the record's values.
    template <JsonRecord R>
    bool ReadObject(std::string_view name, R& record) const {
        const nlohmann::json* node = Find(name);
        if (!node) return false;
        return ConvertAny(*node, FieldName(name), record);
    }
    // A list of records; each element starts from a default-made record.
    template <JsonRecord R>
    bool ReadObjects(std::string_view name, std::vector<R>& records) const {
        return ReadAs(name, records);
    }

    // An enumeration by member name (see the class comment for flags).
    template <class E>
        requires std::is_enum_v<E>
    bool ReadEnum(std::string_view name, E& value) const {
        return ReadAs(name, value);
    }

    // Logs the one error of a field: "<label>: field '<field>' <problem>".
    void Error(std::string_view field, std::string_view problem) const;
    // The field's full name as error lines show it.
    std::string FieldName(std::string_view name) const;

private:
    template <class T>
    struct IsList : std::false_type {};
    template <class U, class A>
    struct IsList<std::vector<U, A>> : std::true_type {};

    template <class T>
    bool ReadAs(std::string_view name, T& value) const {
        const nlohmann::json* node = Find(name);
        if (!node) return false;
        T parsed{};
        if (!ConvertAny(*node, FieldName(name), parsed)) return false;
        value = std::move(parsed);
        return true;
    }

    template <class T>
    bool ConvertAny(const nlohmann::json& node, const std::string& field, T& out) const {
        if constexpr (std::is_enum_v<T>) {
            int64_t number = 0;
            if (!ConvertEnum(node, field, EnumRegistry::Of<T>(), number)) return false;
            out = static_cast<T>(number);
            return true;
        } else if constexpr (IsList<T>::value) {
            if (!IsArray(node)) {
                Error(field, "should be a list");
                return false;
            }
            T list;
            const size_t count = Size(node);
            list.reserve(count);
            for (size_t i = 0; i < count; ++i) {
                typename T::value_type element{};
                if (!ConvertAny(At(node, i), field + "[" + std::to_string(i) + "]", element)) return false;
                list.push_back(std::move(element));
            }
            out = std::move(list);
            return true;
        } else if constexpr (JsonRecord<T>) {
            if (!IsObject(node)) {
                Error(field, "should be an object");
                return false;
            }
            out.Read(JsonFields(node, _label, field + "."));
            return true;
        } else {
            return Convert(node, field, out);
        }
    }

    const nlohmann::json* Find(std::string_view name) const;
    static bool IsArray(const nlohmann::json& node);
    static bool IsObject(const nlohmann::json& node);
    static size_t Size(const nlohmann::json& node);
    static const nlohmann::json& At(const nlohmann::json& node, size_t index);

    bool Convert(const nlohmann::json& node, const std::string& field, int& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, int64_t& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, float& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, double& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, bool& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, std::string& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, Color& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, Vector2& out) const;
    bool Convert(const nlohmann::json& node, const std::string& field, Vector3& out) const;
    bool ConvertEnum(const nlohmann::json& node, const std::string& field, const EnumInfo* info,
                     int64_t& out) const;

    const nlohmann::json* _object;
    std::string _label;
    std::string _prefix;
};

} // namespace engine
