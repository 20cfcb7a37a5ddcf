#pragma once

#include <cstdint>
#include <functional>
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class Component;
class GameObject;
class Behaviour;
class Routine;

// Which engine callbacks a component class overrides. Only classes that
// override a per-frame callback are put on that callback's dispatch list.
struct CallbackMask {
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
    bool start = false;
    bool applicationEvents = false;  // focus, pause, quit, low memory
    bool triggers = false;
};

// Run-time description of a registered class. Registered once at start-up and
// never changed afterwards.
struct TypeInfo {
    std::string shortName;   // "UIManager"
    std::string fullName;    // "Kivo.UIManager"
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    CallbackMask callbacks;
    bool isComponent = false;
    bool isBehaviour = false;  // lets the lifecycle tell behaviours apart without a dynamic_cast
    bool isAbstract = false;
    // Makes a detached component of this class (components only, concrete classes only).
    std::function<std::unique_ptr<Component>()> create;
    // Adds a component of this class to an object.
    std::function<Component*(GameObject&)> addTo;
    // Copy-constructs a detached copy of a component of this class (used by cloning).
    std::function<std::unique_ptr<Component>(const Component&)> copy;
    std::set<std::string> marks;
    // Methods callable by name (delayed calls of a component's own method).
    std::map<std::string, std::function<void(Object&)>, std::less<>> methods;
    // Routine methods startable by name; each takes one optional value (empty when none is given).
    std::map<std::string, std::function<Routine(Object&, const std::any&)>, std::less<>> routines;

    bool IsSubclassOf(const TypeInfo& other) const;  // true for the class itself too
    bool HasMark(std::string_view mark) const { return marks.count(std::string(mark)) > 0; }
    const std::function<void(Object&)>* FindMethod(std::string_view name) const;
    // This class's routine method of that name, or the nearest base class's.
    const std::function<Routine(Object&, const std::any&)>* FindRoutine(std::string_view name) const;
};

class TypeRegistry {
public:
    static TypeInfo& Register(std::type_index type, std::string_view shortName, std::string_view ns);
    static const TypeInfo* Find(std::type_index type);
    // By full name ("Kivo.UIManager") or, failing that, by short name.
    static const TypeInfo* FindByName(std::string_view name);
    static const TypeInfo* FindByFullName(std::string_view fullName);
    static std::vector<const TypeInfo*> All();
    // Every registered class that is, or derives from, the given one.
    static std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base, bool concreteOnly);
};

namespace detail {

// Attaches a freshly made component to an object (defined with GameObject).
Component* AttachNewComponent(GameObject& owner, std::unique_ptr<Component> component);

template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};

// A callback counts as overridden when the member found through the class is
// declared by some class other than Behaviour.
template <class X, class M>
constexpr bool Overrides(M) {
    return !std::is_same_v<typename MemberClass<M>::type, Behaviour>;
}

struct CallbackProbe {
    bool update, fixedUpdate, lateUpdate, start, applicationEvents, triggers;
};

template <class T, class Probe>
CallbackMask DetectCallbacksOf(Probe probe) {
    CallbackMask mask;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        CallbackProbe p = probe(static_cast<T*>(nullptr));
        mask.update = p.update;
        mask.fixedUpdate = p.fixedUpdate;
        mask.lateUpdate = p.lateUpdate;
        mask.start = p.start;
        mask.applicationEvents = p.applicationEvents;
        mask.triggers = p.triggers;
    }
    return mask;
}

} // namespace detail

// Fills in the factory and copy function of a component class; for classes
// registered at run time rather than through ENGINE_OBJECT.
template <class T>
void FillComponentInfo(TypeInfo& info) {
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        info.isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
            info.addTo = [](GameObject& owner) -> Component* {
                return detail::AttachNewComponent(owner, std::unique_ptr<Component>(new T()));
            };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
            info.copy = [](const Component& source) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
            };
        }
    }
}

// Registers a method of a component class so that it can be called by name.
struct MethodRegistrar {
    MethodRegistrar(const TypeInfo& type, std::string name, std::function<void(Object&)> method);
};

// Registers a routine method of a component class so that it can be started by name.
struct RoutineRegistrar {
    RoutineRegistrar(const TypeInfo& type, std::string name, std::function<Routine(Object&, const std::any&)> routine);
};

struct MarkRegistrar {
    MarkRegistrar(const TypeInfo& type, std::string mark);
};

} // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)

// Declares a registered engine class inside its class body:
//   class UIManager : public GameFrameworkComponent {
//       ENGINE_OBJECT(UIManager, GameFrameworkComponent, "Kivo", 0)
//   ...
// The execution order applies to the exact class, not to subclasses. The
// per-frame callbacks the class overrides are detected here, in class scope,
// so protected overrides are seen too.
#define ENGINE_OBJECT(Type, Base, Namespace, Order)                                                   \
public:                                                                                               \
    using Super = Base;                                                                               \
    static const ::engine::TypeInfo& StaticType() {                                                   \
        static const ::engine::TypeInfo& info = [] () -> const ::engine::TypeInfo& {                  \
            ::engine::TypeInfo& t = ::engine::TypeRegistry::Register(typeid(Type), #Type, Namespace); \
            t.base = &Base::StaticType();                                                             \
            t.executionOrder = Order;                                                                 \
            t.isAbstract = std::is_abstract_v<Type>;                                                  \
            ::engine::FillComponentInfo<Type>(t);                                             \
            t.callbacks = Type::EngineDetectCallbacks();                                              \
            return t;                                                                                 \
        }();                                                                                          \
        return info;                                                                                  \
    }                                                                                                 \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }                       \
    static ::engine::CallbackMask EngineDetectCallbacks() {                                           \
        return ::engine::detail::DetectCallbacksOf<Type>(                                             \
            [](auto* tag) {                                                                           \
                using X = std::remove_pointer_t<decltype(tag)>;                                       \
                (void)tag;                                                                            \
                return ::engine::detail::CallbackProbe{                                               \
                    ENGINE_DETAIL_OVERRIDES(X, Update), ENGINE_DETAIL_OVERRIDES(X, FixedUpdate),      \
                    ENGINE_DETAIL_OVERRIDES(X, LateUpdate), ENGINE_DETAIL_OVERRIDES(X, Start),        \
                    ENGINE_DETAIL_OVERRIDES(X, OnApplicationFocus) ||                                 \
                        ENGINE_DETAIL_OVERRIDES(X, OnApplicationPause) ||                             \
                        ENGINE_DETAIL_OVERRIDES(X, OnApplicationQuit) ||                              \
                        ENGINE_DETAIL_OVERRIDES(X, OnLowMemory),                                      \
                    ENGINE_DETAIL_OVERRIDES(X, OnTriggerEnter2D) ||                                   \
                        ENGINE_DETAIL_OVERRIDES(X, OnTriggerStay2D) ||                                \
                        ENGINE_DETAIL_OVERRIDES(X, OnTriggerExit2D)};                                 \
            });                                                                                       \
    }                                                                                                 \
                                                                                                      \
private:                                                                                              \
    inline static const ::engine::TypeInfo& _engineTypeRegistration = StaticType();                   \
                                                                                                      \
public:

#define ENGINE_DETAIL_OVERRIDES(X, Name) (::engine::detail::Overrides<X>(&X::Name))

// Registers a method of a component class for calls by name; place it in the
// class's .cpp file: ENGINE_METHOD(Kivo::SpeechBubble, Hide)
#define ENGINE_METHOD(Type, Method)                                                         \
    static const ::engine::MethodRegistrar ENGINE_DETAIL_CONCAT(_engineMethod_, __COUNTER__)( \
        Type::StaticType(), #Method, [](::engine::Object& o) { static_cast<Type&>(o).Method(); })

// Registers a routine method `Routine Method(const std::any& value)` for starts
// by name; place it in the class's .cpp file: ENGINE_ROUTINE(Game::Spinner, Spin)
#define ENGINE_ROUTINE(Type, Method)                                                          \
    static const ::engine::RoutineRegistrar ENGINE_DETAIL_CONCAT(_engineRoutine_, __COUNTER__)( \
        Type::StaticType(), #Method,                                                            \
        [](::engine::Object& o, const std::any& value) { return static_cast<Type&>(o).Method(value); })

// Gives a class a mark (the counterpart of a class attribute).
#define ENGINE_MARK(Type, Mark)                                                          \
    static const ::engine::MarkRegistrar ENGINE_DETAIL_CONCAT(_engineMark_, __COUNTER__)( \
        Type::StaticType(), Mark)
