#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A real number given as double on purpose. Doubles keep their precision in
// an argument list anyway; this stays for callers that mark them.
struct ArgDouble {
    explicit ArgDouble(double v) : value(v) {}
    double value;
};

// An untyped argument list (screens' open data and the like). Values are
// normalised on the way in, widened and never narrowed, so each arrives as
// sent: text becomes std::string, engine objects Ref<Object>, integers that
// int holds (and enums) int, wider integers int64_t (uint64_t for unsigned
// 64-bit), float stays float and double double. Typed getters report
// absence, so a missing or mistyped value cannot hide.
class Args : public std::vector<std::any> {
public:
    Args() = default;
    template <class... T>
    static Args Of(T&&... values) {
        Args args;
        args.reserve(sizeof...(values));
        (args.Add(std::forward<T>(values)), ...);
        return args;
    }

    template <class T>
    void Add(T&& value) {
        push_back(Normalise(std::forward<T>(value)));
    }

    bool Has(size_t index) const { return index < size() && at(index).has_value(); }

    // The value at `index` when it is there and of type T.
    template <class T>
    std::optional<T> Get(size_t index) const {
        if (index >= size()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&at(index))) return *value;
        return std::nullopt;
    }
    template <class T>
    T GetOr(size_t index, T fallback) const {
        auto value = Get<T>(index);
        return value ? *value : std::move(fallback);
    }
    // An engine object argument of class T (null when absent, dead or of another class).
    template <class T>
    T* GetObject(size_t index) const {
        auto ref = Get<Ref<Object>>(index);
        return ref ? dynamic_cast<T*>(ref->Get()) : nullptr;
    }

    template <class T>
    static std::any Normalise(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::any>) {
            return std::forward<T>(value);
        } else if constexpr (std::is_same_v<D, bool>) {
            return value;
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                             std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            return std::string(value);
        } else if constexpr (std::is_same_v<D, ArgDouble>) {
            return value.value;
        } else if constexpr (std::is_enum_v<D>) {
            return Normalise(static_cast<std::underlying_type_t<D>>(value));
        } else if constexpr (std::is_integral_v<D>) {
            if constexpr (FitsInInt<D>())
                return static_cast<int>(value);
            else if constexpr (std::is_signed_v<D> || sizeof(D) < sizeof(int64_t))
                return static_cast<int64_t>(value);
            else
                return static_cast<uint64_t>(value);
        } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
            return value;
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
            return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(value)));
        } else if constexpr (IsRef<D>::value) {
            return Ref<Object>(value);
        } else if constexpr (std::is_null_pointer_v<D>) {
            return std::any();
        } else {
            return D(std::forward<T>(value));
        }
    }

private:
    template <class I>
    static constexpr bool FitsInInt() {
        return std::is_signed_v<I> ? sizeof(I) <= sizeof(int) : sizeof(I) < sizeof(int);
    }
    template <class X>
    struct IsRef : std::false_type {};
    template <class X>
    struct IsRef<Ref<X>> : std::true_type {};
};

} // namespace engine
