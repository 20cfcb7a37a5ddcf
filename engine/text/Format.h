#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Culture-invariant number texts and composite formatting.
//
// Every number that becomes text (log lines, UI labels, keys) goes through
// this module so the texts are the same on every machine, whatever the C or
// C++ global locale says. The rules are the ones of the runtime the game was
// written for:
//
//   Composite:  "{index[,alignment][:format]}", "{{" and "}}" for braces.
//               Alignment pads with spaces to that many code points: positive
//               right-aligns, negative left-aligns.
//   Standard:   C, D, E, F, G, N, P, R, X with an optional precision ("F2").
//               D and X are for integers only, R for reals only.
//   Custom:     0 # . , % ‰ E0 E+0 E-0, 'literal' "literal" \x, and up to
//               three ';' sections (positive;negative;zero).
//   Rounding:   with a precision, half away from zero on the exact binary
//               value (0.125 -> "0.13", 2.675 -> "2.67"). Custom formats first
//               take 15 significant digits of a double and 7 of a float, as
//               the runtime does, then round the same way.
//   Defaults:   integers plainly; reals as the shortest text that reads back
//               to the same value, in fixed notation for decimal exponents
//               from -4 to 14 (to 16 when the text needs 16 or 17 digits)
//               and as "1E-05", "1.5E+20" otherwise; NaN, Infinity,
//               -Infinity; booleans True / False.
//
// A malformed composite or format string is a programming error and throws
// std::invalid_argument, as the runtime does.
//
// Where the code is: Decimal.cpp (exact and shortest decimal digits, rounding),
// NumberFormat.cpp (standard and custom specifiers), NumberParse.cpp
// (parsing), Format.cpp (composite formatting and FormatArg).
namespace engine {

class FormatArg;

namespace detail {

template <typename T>
concept PlainToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
concept FormattedToString = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};

template <typename T>
concept FormatObject = (PlainToString<T> || FormattedToString<T>) && (!std::is_arithmetic_v<T>) &&
                       (!std::is_convertible_v<const T&, std::string_view>) &&
                       (!std::same_as<std::remove_cvref_t<T>, FormatArg>);

template <typename T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                        !std::same_as<T, char32_t>;

}  // namespace detail

// One argument of a composite format: a number, a boolean, a character, a
// text, or an object that has a text form (a ToString() member, optionally a
// ToString(std::string_view format) member that receives the item's format).
//
// A FormatArg refers to texts and objects without copying them: it lives for
// one formatting call and is not meant to be stored.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Int32, Int64, UInt32, UInt64, Float, Double, Bool, Char, Text, Object };

    template <detail::FormatInteger T>
    FormatArg(T value) noexcept {
        if constexpr (std::is_signed_v<T>) {
            _kind = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            _signed = static_cast<std::int64_t>(value);
        } else {
            _kind = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            _unsigned = static_cast<std::uint64_t>(value);
        }
        _bits = static_cast<std::uint8_t>(sizeof(T) * 8);
    }

    template <std::floating_point T>
    FormatArg(T value) noexcept {
        if constexpr (std::same_as<T, float>) {
            _kind = Kind::Float;
            _float = value;
        } else {
            _kind = Kind::Double;
            _double = static_cast<double>(value);
        }
    }

    // Templates so that pointers and enums do not slip in through the
    // built-in conversions to bool and char.
    template <std::same_as<bool> T>
    FormatArg(T value) noexcept : _kind(Kind::Bool), _bool(value) {}

    template <std::same_as<char> T>
    FormatArg(T value) noexcept : _kind(Kind::Char), _char(value) {}

    FormatArg(std::string_view text) noexcept : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) noexcept : _kind(Kind::Text), _text(text) {}
    // A null pointer formats as an empty text.
    FormatArg(const char* text) noexcept
        : _kind(Kind::Text), _text(text != nullptr ? std::string_view(text) : std::string_view()) {}

    template <detail::FormatObject T>
    FormatArg(const T& object) noexcept
        : _kind(Kind::Object), _object(&object), _render(&RenderObject<T>) {}

    Kind GetKind() const noexcept { return _kind; }

    // Appends this argument's text under `format` (empty: the default text).
    // Booleans, characters and texts ignore the format.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    using RenderFunction = std::string (*)(const void* object, std::string_view format);

    template <typename T>
    static std::string RenderObject(const void* object, std::string_view format) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (detail::FormattedToString<T> && detail::PlainToString<T>) {
            return format.empty() ? std::string(value.ToString()) : std::string(value.ToString(format));
        } else if constexpr (detail::FormattedToString<T>) {
            return std::string(value.ToString(format));
        } else {
            return std::string(value.ToString());
        }
    }

    Kind _kind = Kind::Int32;
    std::uint8_t _bits = 0;  // width of an integer, for hexadecimal two's complement
    union {
        std::int64_t _signed = 0;
        std::uint64_t _unsigned;
        double _double;
        float _float;
        bool _bool;
        char _char;
    };
    std::string_view _text;
    const void* _object = nullptr;
    RenderFunction _render = nullptr;
};

// Composite formatting: Format("{0} of {1:D3}", done, total).
std::string Format(std::string_view composite, std::span<const FormatArg> args);
std::string Format(std::string_view composite, std::initializer_list<FormatArg> args);
// Appends instead of returning a new string.
void FormatTo(std::string& out, std::string_view composite, std::span<const FormatArg> args);

template <typename... Args>
    requires(std::constructible_from<FormatArg, const Args&> && ...)
std::string Format(std::string_view composite, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return Format(composite, std::span<const FormatArg>(list, sizeof...(Args)));
}

// The text of one value under a format string, like value.ToString(format).
std::string ToText(const FormatArg& value, std::string_view format = {});

// The default text of a value: ToText(42) "42", ToText(0.1f) "0.1",
// ToText(1e-7f) "1E-07", ToText(true) "True".
template <typename T>
    requires std::constructible_from<FormatArg, const T&> && (!std::same_as<T, FormatArg>)
std::string ToText(const T& value) {
    return ToText(FormatArg(value), std::string_view());
}

// Invariant parsing: optional white space around the number, an optional
// leading sign, digits; reals also take a "." fraction, an exponent and the
// words Infinity and NaN. No thousands separators, no partial parses ("12abc"
// fails), out-of-range values fail (a real too small to represent reads as
// zero). The output is left untouched on failure.
bool TryParseInt(std::string_view text, int& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);

// As above, throwing std::invalid_argument on failure.
int ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace engine
