/*
 * Lets code turn enumeration values into names and back at run time. The macros at the end create
 * a static EnumRegistrar, which converts the members to int64_t and registers them under the
 * enumeration's type before main normally starts. Enum<E> later finds that entry by type and casts
 * between E and int64_t around the untyped EnumInfo calls.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Member names and values of an enumeration, in declaration order. The
// system writes enum members by name everywhere (never numbers).
struct EnumInfo {
    std::string shortName;
    // The namespace, a dot and shortName, or shortName alone when the namespace is empty.
    std::string fullName;
    bool isFlags = false;
    std::vector<std::pair<std::string, int64_t>> members;

    const std::string* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
    // A member's name; for flags a combination as "A, B"; otherwise the number.
    std::string ToText(int64_t value) const;
    // A member name, a "A, B" combination of flags, or a number.
    std::optional<int64_t> Parse(std::string_view text) const;
};

// Entries are never removed or moved, so the references and pointers handed out stay valid until
// the registry is torn down at exit.
class EnumRegistry {
public:
    static const EnumInfo& Register(std::type_index type, std::string_view shortName, std::string_view ns,
                                    bool isFlags, std::vector<std::pair<std::string, int64_t>> members);
    static const EnumInfo* Find(std::type_index type);
    static const EnumInfo* FindByName(std::string_view name);

    template <class E>
    static const EnumInfo* Of() {
        return Find(typeid(E));
    }
};

// Typed helpers over a registered enumeration.
template <class E>
struct Enum {
    static_assert(std::is_enum_v<E>);

    // An enumeration that was never registered reads as one without members: ToString gives the
    // number, Parse takes only numbers, Values and Names are empty. The lookup is repeated on each
    // call and not cached, so a registration that comes later is still found.
    static const EnumInfo& Info() {
        const EnumInfo* info = EnumRegistry::Of<E>();
        static const EnumInfo kEmpty;
        return info ? *info : kEmpty;
    }
    static std::string ToString(E value) { return Info().ToText(static_cast<int64_t>(value)); }
    static std::optional<E> Parse(std::string_view text) {
        auto v = Info().Parse(text);
        if (!v) return std::nullopt;
        // The cast checks no range, and a parsed number need not belong to a member. Ask IsDefined
        // when only declared values will do.
        return static_cast<E>(*v);
    }
    // On failure out keeps its old value.
    static bool TryParse(std::string_view text, E& out) {
        auto v = Parse(text);
        if (!v) return false;
        out = *v;
        return true;
    }
    static std::vector<E> Values() {
        std::vector<E> values;
        for (const auto& m : Info().members) values.push_back(static_cast<E>(m.second));
        return values;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& m : Info().members) names.push_back(m.first);
        return names;
    }
    // True only for a value that a member has itself. With flags A=1 and B=2, the combination 3 is
    // not defined, although ToString writes it as "A, B".
    static bool IsDefined(E value) { return Info().NameOf(static_cast<int64_t>(value)) != nullptr; }
};

// The pointer argument exists only so that E can be deduced, since a constructor's template
// arguments cannot be written out. It is never read, and the macros pass null.
struct EnumRegistrar {
    template <class E>
    EnumRegistrar(E*, std::string_view shortName, std::string_view ns, bool isFlags,
                  std::initializer_list<std::pair<const char*, E>> members) {
        std::vector<std::pair<std::string, int64_t>> list;
        for (const auto& m : members) list.emplace_back(m.first, static_cast<int64_t>(m.second));
        EnumRegistry::Register(typeid(E), shortName, ns, isFlags, std::move(list));
    }
};

} // namespace engine

// Two steps are needed because ## pastes its operands unexpanded. The outer macro expands
// __COUNTER__ to a number first, which gives each registrar in a file its own variable name.
#define ENGINE_ENUM_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_ENUM_DETAIL_CONCAT(a, b) ENGINE_ENUM_DETAIL_CONCAT2(a, b)

// Registers an enumeration in a .cpp file, members in declaration order:
//   ENGINE_ENUM(Kivo::SoundType, "SoundType", "Kivo", {{"MUSIC", Kivo::SoundType::MUSIC}, {"SFX", ...}});
#define ENGINE_ENUM(Type, ShortName, Namespace, ...)                                                  \
    static const ::engine::EnumRegistrar ENGINE_ENUM_DETAIL_CONCAT(_engineEnum_, __COUNTER__)(        \
        static_cast<Type*>(nullptr), ShortName, Namespace, false,                                     \
        std::initializer_list<std::pair<const char*, Type>> __VA_ARGS__)
// Same as ENGINE_ENUM but with isFlags true, which turns on the "A, B" form in ToText and Parse.
#define ENGINE_FLAGS_ENUM(Type, ShortName, Namespace, ...)                                            \
    static const ::engine::EnumRegistrar ENGINE_ENUM_DETAIL_CONCAT(_engineEnum_, __COUNTER__)(        \
        static_cast<Type*>(nullptr), ShortName, Namespace, true,                                      \
        std::initializer_list<std::pair<const char*, Type>> __VA_ARGS__)
