#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/text/Format.h"
#include "framework/services/storage/PrefJson.h"

namespace Kivo {

// Typed accessors over the stored preferences (engine::Prefs). Numbers,
// texts and switches are stored as they are; vectors, colours, rotations,
// lists, maps, enumerations and other objects as JSON text (PrefJson). Keys
// are the caller's, without a prefix. Only the Set<T> family saves the
// preferences at once; its lines go straight to the engine console.
class PrefUtils {
public:
    // Gives a list an object to be written as JSON: {"list": [...]}.
    template <class T>
    struct ListWrapper {
        std::vector<T> list;
    };

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    // True exactly when the stored int is 1; an absent key counts as 1 when
    // the default is true, else 0.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue = {}) { return Get(key, defaultValue); }
    static void SetVector2(std::string_view key, engine::Vector2 value) { Set(key, value); }
    static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue = {}) { return Get(key, defaultValue); }
    static void SetVector3(std::string_view key, engine::Vector3 value) { Set(key, value); }
    static engine::Vector4 GetVector4(std::string_view key, engine::Vector4 defaultValue = {}) { return Get(key, defaultValue); }
    static void SetVector4(std::string_view key, engine::Vector4 value) { Set(key, value); }
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue = engine::Color(0, 0, 0, 0)) {
        return Get(key, defaultValue);
    }
    static void SetColor(std::string_view key, engine::Color value) { Set(key, value); }
    static engine::Quaternion GetQuaternion(std::string_view key, engine::Quaternion defaultValue = engine::Quaternion(0, 0, 0, 1)) {
        return Get(key, defaultValue);
    }
    static void SetQuaternion(std::string_view key, engine::Quaternion value) { Set(key, value); }

    // The stored text mapped to a T; logs "Pretty JSON String: " with the key
    // and the text's length (a stored value may be a token, so never the text).
    // An absent key or text that does not map gives the default of T (the
    // latter with an error line).
    template <class T>
    static T Get(std::string_view key) {
        const std::string text = StoredText(key, "");
        LogWritten(key, text.size());
        if (text.empty()) return T{};
        return MapOr<T>(key, text, T{});
    }

    // The stored text mapped to a T; an absent key maps the default's compact
    // JSON instead. Logs nothing (unless the stored text does not map).
    template <class T>
    static T Get(std::string_view key, const T& defaultValue) {
        const std::string text = StoredText(key, PrefJson<T>::To(defaultValue).dump());
        return MapOr<T>(key, text, defaultValue);
    }

    // Stores the value's pretty JSON under the key and saves at once; logs
    // "Pretty JSON String: " with the key and the text's length. No value:
    // "Value is null!", and the key keeps what it held.
    template <class T>
    static void Set(std::string_view key, const T& value) {
        if (IsNull(value)) {
            LogNull();
            return;
        }
        std::string text;
        try {
            text = PrefJson<T>::To(value).dump(2);
        } catch (const std::exception& ex) {
            LogUnmappable(key, ex.what());
            return;
        }
        LogWritten(key, text.size());
        StoreText(key, text);
    }

    template <class T>
    static std::vector<T> GetList(std::string_view key, std::vector<T> defaultValue = {}) {
        return Get(key, ListWrapper<T>{std::move(defaultValue)}).list;
    }
    template <class T>
    static void SetList(std::string_view key, std::vector<T> value) {
        Set(key, ListWrapper<T>{std::move(value)});
    }

    // Gives a map an object to be written as JSON: its values under "list"
    // (the form a list takes) and, in the same order, its keys under "keys".
    template <class T>
    struct DictionaryWrapper {
        std::vector<T> list;
        std::vector<std::string> keys;
    };

    // Stores the map's values (in key order) as a list, with its keys beside.
    template <class T>
    static void SetDictionary(std::string_view key, const std::map<std::string, T>& value) {
        DictionaryWrapper<T> wrapper;
        for (const auto& [name, element] : value) {
            wrapper.keys.push_back(name);
            wrapper.list.push_back(element);
        }
        Set(key, wrapper);
    }
    // The stored map. A text written without keys (or whose keys do not
    // match its list) keys each element by its own text form (numbers in
    // their invariant text); of two elements with the same text the later wins.
    template <class T>
    static std::map<std::string, T> GetDictionary(std::string_view key) {
        DictionaryWrapper<T> stored = Get(key, DictionaryWrapper<T>{});
        std::map<std::string, T> map;
        const bool keyed = stored.keys.size() == stored.list.size();
        for (std::size_t i = 0; i < stored.list.size(); ++i) {
            std::string name = keyed ? std::move(stored.keys[i]) : TextOf(stored.list[i]);
            map[std::move(name)] = std::move(stored.list[i]);
        }
        return map;
    }

    template <class T>
    static T GetObject(std::string_view key, const T& defaultValue = T{}) { return Get(key, defaultValue); }
    template <class T>
    static void SetObject(std::string_view key, const T& value) { Set(key, value); }
    template <class E>
        requires std::is_enum_v<E>
    static E GetEnum(std::string_view key, E defaultValue = E{}) { return Get(key, defaultValue); }
    template <class E>
        requires std::is_enum_v<E>
    static void SetEnum(std::string_view key, E value) { Set(key, value); }

    static void Delete(std::string_view key);

private:
    static std::string StoredText(std::string_view key, std::string_view fallback);
    static void StoreText(std::string_view key, const std::string& text);
    static void LogWritten(std::string_view key, std::size_t length);
    static void LogNull();
    static void LogUnmappable(std::string_view key, std::string_view reason);

    template <class T>
    static T MapOr(std::string_view key, const std::string& text, const T& fallback) {
        try {
            return PrefJson<T>::From(nlohmann::json::parse(text));
        } catch (const nlohmann::json::parse_error& ex) {
            // The parser's message quotes the text it read: the position only.
            LogUnmappable(key, "not JSON (at byte " + std::to_string(ex.byte) + " of " + std::to_string(text.size()) + ")");
            return fallback;
        } catch (const std::exception& ex) {
            LogUnmappable(key, ex.what());
            return fallback;
        }
    }

    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_pointer_v<T>)
            return value == nullptr;
        else if constexpr (requires { value.has_value(); })
            return !value.has_value();
        else if constexpr (requires { value.get(); static_cast<bool>(value); })
            return !static_cast<bool>(value);
        else
            return false;
    }

    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(value);
        else if constexpr (std::is_enum_v<T>)
            return engine::Enum<T>::ToString(value);
        else if constexpr (requires { value.ToString(); })
            return value.ToString();
        else
            return engine::ToText(value);
    }
};

template <class T>
struct PrefJson<PrefUtils::DictionaryWrapper<T>> {
    static nlohmann::json To(const PrefUtils::DictionaryWrapper<T>& wrapper) {
        return {{"list", PrefJson<std::vector<T>>::To(wrapper.list)},
                {"keys", PrefJson<std::vector<std::string>>::To(wrapper.keys)}};
    }
    static PrefUtils::DictionaryWrapper<T> From(const nlohmann::json& j) {
        PrefUtils::DictionaryWrapper<T> wrapper;
        if (!j.is_object()) return wrapper;
        if (j.contains("list")) wrapper.list = PrefJson<std::vector<T>>::From(j.at("list"));
        if (j.contains("keys")) wrapper.keys = PrefJson<std::vector<std::string>>::From(j.at("keys"));
        return wrapper;
    }
};

template <class T>
struct PrefJson<PrefUtils::ListWrapper<T>> {
    static nlohmann::json To(const PrefUtils::ListWrapper<T>& wrapper) {
        return {{"list", PrefJson<std::vector<T>>::To(wrapper.list)}};
    }
    static PrefUtils::ListWrapper<T> From(const nlohmann::json& j) {
        PrefUtils::ListWrapper<T> wrapper;
        if (j.is_object() && j.contains("list")) wrapper.list = PrefJson<std::vector<T>>::From(j.at("list"));
        return wrapper;
    }
};

} // namespace Kivo
