/*
 * Expands composite format strings in one left-to-right pass that appends straight to the output.
 * FormatTo copies literal runs, parses each item and has the chosen FormatArg append its text,
 * then pads what was just appended if an alignment was given. Numbers go on to the detail
 * formatters, while objects render themselves through a stored function pointer. The Format
 * overloads wrap FormatTo, and ToText formats a single value without any composite parsing.
 */
#include "engine/text/Format.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/text/Utf8.h"
#include "engine/text/detail/NumberFormat.h"
#include "engine/text/detail/NumberSymbols.h"

// Composite formatting: the "{index[,alignment][:format]}" items of a format
// string, each argument's text from the number formats or its own ToString.
namespace engine {

namespace {

using detail::IsAsciiDigit;

// The position is a zero-based byte offset into the composite, not a count of characters.
[[noreturn]] void ThrowBadComposite(std::string_view composite, std::size_t position, std::string_view problem) {
    throw std::invalid_argument("Format: " + std::string(problem) + " at position " + std::to_string(position) +
                                " in \"" + std::string(composite) + "\"");
}

// Index and alignment values of a format item stay below a million.
constexpr int kMaxItemNumber = 1'000'000;

// Callers check that a digit stands at `pos`; without one this would return 0 and not advance.
// Testing the limit after each digit keeps the value below a million before the next
// multiplication, so the int cannot overflow.
int ReadItemNumber(std::string_view composite, std::size_t& pos) {
    const std::size_t start = pos;
    int value = 0;
    while (pos < composite.size() && IsAsciiDigit(composite[pos])) {
        value = value * 10 + (composite[pos] - '0');
        if (value >= kMaxItemNumber) {
            ThrowBadComposite(composite, start, "number too large in format item");
        }
        ++pos;
    }
    return value;
}

// Only the space character is skipped; a tab inside an item ends up as a syntax error.
void SkipSpaces(std::string_view composite, std::size_t& pos) {
    while (pos < composite.size() && composite[pos] == ' ') {
        ++pos;
    }
}

}  // namespace

// _kind tells which union member is active, so each case may read only its own.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_kind) {
        case Kind::Int32:
        case Kind::Int64: {
            const bool negative = _signed < 0;
            // Negating in unsigned arithmetic gives the right magnitude even for the smallest
            // int64, whose positive counterpart does not fit the signed type. For -5 the cast
            // yields 2^64 - 5, and subtracting that from 0 wraps to 5.
            const std::uint64_t magnitude =
                negative ? std::uint64_t{0} - static_cast<std::uint64_t>(_signed) : static_cast<std::uint64_t>(_signed);
            // Kind::Int32 also covers narrower types, so the real width travels in _bits: an
            // int8_t passes 8.
            detail::AppendInteger(out, magnitude, negative, _bits, format);
            return;
        }
        case Kind::UInt32:
        case Kind::UInt64:
            detail::AppendInteger(out, _unsigned, false, _bits, format);
            return;
        case Kind::Float:
            // Floats are not widened to double first, since the shortest text of 0.1f would then
            // be 0.10000000149011612 instead of 0.1.
            detail::AppendReal(out, _float, format);
            return;
        case Kind::Double:
            detail::AppendReal(out, _double, format);
            return;
        case Kind::Bool:
            out.append(_bool ? "True" : "False");
            return;
        case Kind::Char:
            out.push_back(_char);
            return;
        case Kind::Text:
            out.append(_text);
            return;
        case Kind::Object:
            // _render was instantiated for the object's type in the constructor and casts the
            // untyped pointer back, so the object must still be alive here.
            out.append(_render(_object, format));
            return;
    }
}

// If a malformed item throws, text appended before it stays in `out`. Arguments may be used
// repeatedly, in any order or not at all.
void FormatTo(std::string& out, std::string_view composite, std::span<const FormatArg> args) {
    std::size_t pos = 0;
    while (pos < composite.size()) {
        const char ch = composite[pos];
        if (ch == '}') {
            // A '}' that closes an item is consumed by the item code below, so one met here has to
            // be doubled. In "{0}}}" the first closes the item and the other two give one brace.
            if (pos + 1 < composite.size() && composite[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            ThrowBadComposite(composite, pos, "'}' without a matching '{'");
        }
        if (ch != '{') {
            // The current character is no brace, so the run has at least one character and the
            // loop moves forward.
            const std::size_t next = composite.find_first_of("{}", pos);
            const std::size_t end = next == std::string_view::npos ? composite.size() : next;
            out.append(composite.substr(pos, end - pos));
            pos = end;
            continue;
        }
        // "{{0}}" therefore comes out as the literal text "{0}", with no argument read.
        if (pos + 1 < composite.size() && composite[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }

        // A format item.
        const std::size_t itemStart = pos;
        ++pos;
        // The index must follow the brace directly: "{ 0}" is rejected, though spaces after the
        // index are accepted.
        if (pos >= composite.size() || !IsAsciiDigit(composite[pos])) {
            ThrowBadComposite(composite, itemStart, "format item without an argument index");
        }
        const int index = ReadItemNumber(composite, pos);
        SkipSpaces(composite, pos);
        // Zero stands for no padding, which is also what an explicit ",0" gives.
        int alignment = 0;
        if (pos < composite.size() && composite[pos] == ',') {
            ++pos;
            SkipSpaces(composite, pos);
            bool leftAlign = false;
            if (pos < composite.size() && composite[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            // The digit must come right after the optional minus, so "- 5" and "+5" are both
            // rejected.
            if (pos >= composite.size() || !IsAsciiDigit(composite[pos])) {
                ThrowBadComposite(composite, itemStart, "format item with a bad alignment");
            }
            alignment = ReadItemNumber(composite, pos);
            if (leftAlign) {
                alignment = -alignment;
            }
            SkipSpaces(composite, pos);
        }
        std::string_view itemFormat;
        if (pos < composite.size() && composite[pos] == ':') {
            // Everything up to the first '}' belongs to the format, spaces included, and there is
            // no escape for braces inside it. "{0:}" gives an empty format, the same as "{0}".
            const std::size_t formatStart = ++pos;
            while (pos < composite.size() && composite[pos] != '}') {
                if (composite[pos] == '{') {
                    ThrowBadComposite(composite, pos, "'{' inside a format item");
                }
                ++pos;
            }
            itemFormat = composite.substr(formatStart, pos - formatStart);
        }
        // Stray characters after the index or alignment, as in "{0 x}", are caught here along with
        // a missing brace.
        if (pos >= composite.size() || composite[pos] != '}') {
            ThrowBadComposite(composite, itemStart, "unclosed format item");
        }
        ++pos;
        // The index is checked only once the whole item has parsed, so a syntax error is reported
        // ahead of a bad index.
        if (static_cast<std::size_t>(index) >= args.size()) {
            ThrowBadComposite(composite, itemStart,
                              "argument index " + std::to_string(index) + " out of range (" +
                                  std::to_string(args.size()) + " arguments)");
        }

        // Marks where this value begins, so that its length can be measured and padding placed
        // before it without a temporary string.
        const std::size_t valueStart = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat);
        if (alignment != 0) {
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            // Counting code points keeps columns even for non-ASCII text: a two-byte "é" with
            // width 3 gets two spaces, not one. A value longer than the width is left whole.
            const std::size_t length = Utf8::CodePointCount(std::string_view(out).substr(valueStart));
            if (length < width) {
                if (alignment > 0) {
                    // Right alignment shifts the value along to make room: 42 under "{0,5}" gets
                    // three spaces in front, and "{0,-5}" puts them behind.
                    out.insert(valueStart, width - length, ' ');
                } else {
                    out.append(width - length, ' ');
                }
            }
        }
    }
}

std::string Format(std::string_view composite, std::span<const FormatArg> args) {
    std::string out;
    // Room for the arguments is made only when the composite alone outgrows
    // the string's own storage: a short result ("x12") costs no allocation.
    if (composite.size() > out.capacity()) out.reserve(composite.size() + 16 * args.size());
    FormatTo(out, composite, args);
    return out;
}

std::string Format(std::string_view composite, std::initializer_list<FormatArg> args) {
    // The span refers to the list's backing array, which outlives this call, so the arguments need
    // no copy.
    return Format(composite, std::span<const FormatArg>(args.begin(), args.size()));
}

// `format` is the bare specifier, such as "D3", and goes to AppendTo unparsed, so the brace rules
// of a composite do not apply to it.
std::string ToText(const FormatArg& value, std::string_view format) {
    std::string out;
    value.AppendTo(out, format);
    return out;
}

}  // namespace engine
