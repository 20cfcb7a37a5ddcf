#pragma once

#include <concepts>
#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/text/Format.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

template <class T, class E>
class Result;

namespace detail {

template <class X>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class X>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class X>
concept NullablePointer = std::is_pointer_v<X> || requires(const X& x) {
    { x.get() } -> std::convertible_to<const void*>;
    { static_cast<bool>(x) };
};

// The text form of a held value or error: numbers and texts through the
// invariant formatter, enumerations by member name, a missing value (null
// pointer, empty optional) as nothing, pairs as "(a, b)", anything else by
// its type name.
template <class X>
std::string ResultText(const X& value) {
    if constexpr (std::is_same_v<X, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_enum_v<X>) {
        return engine::Enum<X>::ToString(value);
    } else if constexpr (std::is_same_v<X, const char*> || std::is_same_v<X, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::constructible_from<engine::FormatArg, const X&>) {
        return engine::ToText(engine::FormatArg(value));
    } else if constexpr (IsOptional<X>::value) {
        return value ? ResultText(*value) : std::string();
    } else if constexpr (IsPair<X>::value) {
        return "(" + ResultText(value.first) + ", " + ResultText(value.second) + ")";
    } else if constexpr (NullablePointer<X>) {
        if (!value) return {};
        if constexpr (requires { ResultText(*value); }) {
            return ResultText(*value);
        } else {
            return {};
        }
    } else {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(X).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(X).name());
    }
}

} // namespace detail

// A success-or-failure value: it holds either a value of type T or an error of
// type E, and never changes after it is made. Results are made through the
// static factories; the chaining calls run a callback on one of the two
// outcomes only. A failure's value and a success's error are the defaults of
// their types.
template <class T, class E>
class Result {
public:
    using ValueType = T;
    using ErrorType = E;

    static Result Success(T value) { return Result(std::move(value), E{}, true); }
    static Result Failure(E error) { return Result(T{}, std::move(error), false); }

    // A failure carrying a text error, whatever this result's error type.
    template <class S>
        requires(std::is_convertible_v<const S&, std::string_view> && !std::is_convertible_v<const S&, E>)
    static Result<T, std::string> Failure(const S& error) {
        return Result<T, std::string>::Failure(std::string(std::string_view(error)));
    }

    // Success of func()'s value; any exception func raises becomes a failure
    // holding `error` (the exception itself is dropped).
    template <class F>
        requires std::is_invocable_r_v<T, F&>
    static Result Try(F func, E error) {
        try {
            return Success(func());
        } catch (...) {
            return Failure(std::move(error));
        }
    }

    // Visits every result in order, also after a failure: the earliest
    // failure's error wins; with no failure, a success holding the last
    // result's value (the default of T for an empty sequence).
    template <std::ranges::input_range R>
        requires std::same_as<std::remove_cvref_t<std::ranges::range_reference_t<R>>, Result>
    static Result Combine(R&& results) {
        std::vector<E> errors;
        T lastValue{};
        for (auto&& result : results) {
            if (result.IsFailure()) {
                errors.push_back(result.Error());
            } else {
                lastValue = result.Value();
            }
        }
        if (!errors.empty()) return Failure(std::move(errors.front()));
        return Success(std::move(lastValue));
    }
    static Result Combine(std::initializer_list<Result> results) {
        return Combine(std::ranges::subrange(results.begin(), results.end()));
    }

    const T& Value() const { return _value; }
    const E& Error() const { return _error; }
    bool IsSuccess() const { return _isSuccess; }
    bool IsFailure() const { return !_isSuccess; }

    template <class FS, class FF>
        requires std::is_invocable_v<FS&, const T&> && std::is_invocable_v<FF&, const E&>
    void Match(FS onSuccess, FF onFailure) const {
        if (_isSuccess) {
            std::invoke(onSuccess, _value);
        } else {
            std::invoke(onFailure, _error);
        }
    }

    // Both return this same result, so calls chain; on a temporary they hand
    // back the moved result instead of a reference that would dangle.
    template <class F>
        requires std::is_invocable_v<F&, const T&>
    const Result& OnSuccess(F action) const& {
        if (_isSuccess) std::invoke(action, _value);
        return *this;
    }
    template <class F>
        requires std::is_invocable_v<F&, const T&>
    Result OnSuccess(F action) && {
        if (_isSuccess) std::invoke(action, _value);
        return std::move(*this);
    }
    template <class F>
        requires std::is_invocable_v<F&, const E&>
    const Result& OnFailure(F action) const& {
        if (!_isSuccess) std::invoke(action, _error);
        return *this;
    }
    template <class F>
        requires std::is_invocable_v<F&, const E&>
    Result OnFailure(F action) && {
        if (!_isSuccess) std::invoke(action, _error);
        return std::move(*this);
    }

    // On a success func(Value); on a failure the same error under the new
    // value type, without calling func.
    template <class F, class R = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>>
        requires std::same_as<typename R::ErrorType, E> && std::same_as<R, Result<typename R::ValueType, E>>
    R Bind(F func) const {
        if (!_isSuccess) return R::Failure(_error);
        return std::invoke(func, _value);
    }

    // On a failure the mapped error; on a success the same value under the
    // new error type, without calling map.
    template <class F, class ENew = std::remove_cvref_t<std::invoke_result_t<F&, const E&>>>
    Result<T, ENew> MapError(F map) const {
        if (_isSuccess) return Result<T, ENew>::Success(_value);
        return Result<T, ENew>::Failure(std::invoke(map, _error));
    }

    // Both values as a pair when neither fails; otherwise this one's error
    // when it fails, else the other's.
    template <class U>
    Result<std::pair<T, U>, E> CombineWith(const Result<U, E>& other) const {
        using Pair = Result<std::pair<T, U>, E>;
        if (!_isSuccess) return Pair::Failure(_error);
        if (other.IsFailure()) return Pair::Failure(other.Error());
        return Pair::Success(std::pair<T, U>(_value, other.Value()));
    }

    std::string ToString() const {
        if (_isSuccess) return engine::Format(UtilsTexts::kSuccessFormat, detail::ResultText(_value));
        return engine::Format(UtilsTexts::kFailureFormat, detail::ResultText(_error));
    }

private:
    template <class, class>
    friend class Result;

    Result(T value, E error, bool isSuccess)
        : _value(std::move(value)), _error(std::move(error)), _isSuccess(isSuccess) {}

    T _value;
    E _error;
    bool _isSuccess;
};

} // namespace Kivo
