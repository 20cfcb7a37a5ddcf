#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ClassNames.h"

namespace Kivo {

// One member of a class that the dependency container knows: an injected
// field, method or property, or a provide method. Values travel as void*
// pointing to an object of exactly the dependency type.
struct DIMember {
    enum class Kind { Field, Method, Property, Provide };

    Kind kind = Kind::Field;
    std::string name;
    // The mark's key; empty for none.
    std::string key;
    // Field and property: the one dependency type; method: the parameter
    // types in order; provide: the return type.
    std::vector<std::type_index> types;
    std::vector<std::string> typeNames;
    // Field: set; property: call the setter; method: call with the values.
    std::function<void(engine::Object&, const std::vector<void*>&)> apply;
    // Field: whether its current value is none.
    std::function<bool(const engine::Object&)> isNone;
    // Provide: call the method; the result as a void* and the engine object
    // it is (null for other objects).
    std::function<void*(engine::Object&, engine::Object*& asObject)> provide;
};

namespace detail {

template <class F>
struct DIFieldTraits;
template <class X>
struct DIFieldTraits<X*> {
    using Dependency = X;
    static void Set(X*& field, void* value) { field = static_cast<X*>(value); }
    static bool IsNone(X* const& field) { return field == nullptr; }
};
template <class X>
struct DIFieldTraits<engine::Ref<X>> {
    using Dependency = X;
    static void Set(engine::Ref<X>& field, void* value) { field = static_cast<X*>(value); }
    static bool IsNone(const engine::Ref<X>& field) { return !field; }
};

template <class X>
engine::Object* AsEngineObject(X* value) {
    if constexpr (std::is_base_of_v<engine::Object, X>)
        return value;
    else if constexpr (std::is_polymorphic_v<X>)
        return dynamic_cast<engine::Object*>(value);
    else
        return nullptr;
}

} // namespace detail

// The dependency table of one class, filled by its DescribeDependencies in
// declaration order. Every entry is one line:
//   table.Field("_wallet", &Shop::_wallet, "main");   // X* or engine::Ref<X>
//   table.Method("Construct", &Shop::Construct);      // void(A*, B*, ...), all with the one key
//   table.Property("Audio", &Shop::SetAudio);         // a setter void(X*)
//   table.Provide("ProvideWallet", &Bank::ProvideWallet, "main");  // X*() binds an X
template <class C>
class DIMemberTable {
public:
    template <class F>
    DIMemberTable& Field(std::string_view name, F C::*field, std::string_view key = {}) {
        using Traits = detail::DIFieldTraits<F>;
        using X = typename Traits::Dependency;
        DIMember m = Make(DIMember::Kind::Field, name, key);
        AddType<X>(m);
        m.apply = [field](engine::Object& o, const std::vector<void*>& values) {
            Traits::Set(static_cast<C&>(o).*field, values[0]);
        };
        m.isNone = [field](const engine::Object& o) { return Traits::IsNone(static_cast<const C&>(o).*field); };
        _members.push_back(std::move(m));
        return *this;
    }
    template <class... A>
    DIMemberTable& Method(std::string_view name, void (C::*method)(A*...), std::string_view key = {}) {
        DIMember m = Make(DIMember::Kind::Method, name, key);
        (AddType<A>(m), ...);
        m.apply = [method](engine::Object& o, const std::vector<void*>& values) {
            CallWith(static_cast<C&>(o), method, values, std::index_sequence_for<A...>());
        };
        _members.push_back(std::move(m));
        return *this;
    }
    template <class X>
    DIMemberTable& Property(std::string_view name, void (C::*setter)(X*), std::string_view key = {}) {
        DIMember m = Make(DIMember::Kind::Property, name, key);
        AddType<X>(m);
        m.apply = [setter](engine::Object& o, const std::vector<void*>& values) {
            (static_cast<C&>(o).*setter)(static_cast<X*>(values[0]));
        };
        _members.push_back(std::move(m));
        return *this;
    }
    template <class X>
    DIMemberTable& Provide(std::string_view name, X* (C::*method)(), std::string_view key = {}) {
        DIMember m = Make(DIMember::Kind::Provide, name, key);
        AddType<X>(m);
        m.provide = [method](engine::Object& o, engine::Object*& asObject) -> void* {
            X* value = (static_cast<C&>(o).*method)();
            asObject = detail::AsEngineObject(value);
            return value;
        };
        _members.push_back(std::move(m));
        return *this;
    }

    std::vector<DIMember>& members() { return _members; }

private:
    template <class... A, size_t... I>
    static void CallWith(C& target, void (C::*method)(A*...), const std::vector<void*>& values,
                         std::index_sequence<I...>) {
        (target.*method)(static_cast<A*>(values[I])...);
    }
    static DIMember Make(DIMember::Kind kind, std::string_view name, std::string_view key) {
        DIMember m;
        m.kind = kind;
        m.name = std::string(name);
        m.key = std::string(key);
        return m;
    }
    template <class X>
    static void AddType(DIMember& m) {
        m.types.emplace_back(typeid(X));
        m.typeNames.push_back(ClassNames::Short(typeid(X)));
    }

    std::vector<DIMember> _members;
};

// The dependency tables of every class that declares one.
class DIMembers {
public:
    // The members of the class and then of its bases, each class's in
    // declaration order.
    static std::vector<const DIMember*> Of(const engine::TypeInfo& type);
    static void Add(const engine::TypeInfo& type, std::vector<DIMember> members);

    template <class C>
    static bool Declare() {
        DIMemberTable<C> table;
        C::DescribeDependencies(table);
        Add(C::StaticType(), std::move(table.members()));
        return true;
    }
};

} // namespace Kivo

// Declares, inside a class body after ENGINE_OBJECT, that the class has a
// dependency table; define `void Type::DescribeDependencies(Kivo::DIMemberTable<Type>& table)`
// in the class's .cpp file, listing its members in declaration order.
#define KIVO_DEPENDENCIES(Type)                                                         \
public:                                                                                 \
    static void DescribeDependencies(::Kivo::DIMemberTable<Type>& table);               \
                                                                                        \
private:                                                                                \
    inline static const bool _kivoDependencyTable = ::Kivo::DIMembers::Declare<Type>(); \
                                                                                        \
public:
