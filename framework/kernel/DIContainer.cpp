/*
 * Connects objects at run time through a static registry that maps a type, then a key text, to a
 * provided value. Bind runs an object's provide members and stores what they return; Inject looks
 * up what each field, method or property asks for, applies it, and remembers the target in a
 * second static list. The scene-wide install binds every provider it found before it injects
 * anything, so the order of components does not decide whether a dependency is found. Objects that
 * arrive later are bound first, and then the remembered targets are injected again to pick up the
 * new bindings.
 */
#include "framework/kernel/DIContainer.h"

#include <algorithm>
#include <utility>

#include "engine/base/RuntimeReset.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "framework/kernel/LoopTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

namespace {

using Registry = std::map<std::type_index, std::map<std::string, DIContainer::Binding>>;

Registry& k_Registry() {
    static Registry registry;
    return registry;
}

std::vector<engine::Ref<engine::Object>>& InjectedList() {
    static std::vector<engine::Ref<engine::Object>> injected;
    return injected;
}

// Bindings hold raw pointers and the list holds handles to objects of the current run, so both are
// emptied together.
const engine::RuntimeResetRegistrar kReset{[] {
    k_Registry().clear();
    InjectedList().clear();
}};

constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

std::string S(std::string_view v) { return std::string(v); }

// Compares addresses through the handle. An entry whose object has been destroyed yields null and
// so cannot match a live target.
bool Contains(const std::vector<engine::Ref<engine::Object>>& list, const engine::Object* o) {
    return std::any_of(list.begin(), list.end(), [o](const engine::Ref<engine::Object>& r) { return r.Get() == o; });
}

} // namespace

std::vector<engine::Component*> DIContainer::FindSceneComponents() {
    std::vector<engine::Component*> found = engine::Object::FindObjectsOfType<engine::Component>(false);
    // Sorting by instance ID makes the bind and inject order independent of the search order. This
    // matters when two providers offer the same type: the first one wins for a named key, the last
    // one for an empty key.
    std::stable_sort(found.begin(), found.end(), [](const engine::Component* a, const engine::Component* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return found;
}

bool DIContainer::IsInjectable(const engine::Component* component) {
    if (!component) return false;
    for (const DIMember* m : DIMembers::Of(component->GetType()))
        if (m->kind != DIMember::Kind::Provide) return true;
    return false;
}

void DIContainer::InstallBindAndInjects() {
    const std::vector<engine::Component*> components = FindSceneComponents();
    // Hold handles: a provide method or an injected method may destroy objects.
    std::vector<engine::Ref<engine::Component>> refs(components.begin(), components.end());
    // This pass has to finish before the next one starts. In a single loop, a component with ID 5
    // that needs a value from a provider with ID 9 would be injected before that value is bound.
    for (const auto& ref : refs)
        if (auto* provider = dynamic_cast<IProvider*>(ref.Get())) Bind(provider);
    for (const auto& ref : refs)
        if (engine::Component* c = ref.Get(); c && IsInjectable(c)) Inject(c);
}

void DIContainer::Bind(IProvider* provider) {
    // A cross-cast from the interface to the engine object that implements it. A null provider, or
    // one that is not an engine object, is ignored without a message.
    auto* object = dynamic_cast<engine::Object*>(provider);
    if (!object) return;
    // A provide member may destroy its own provider, so the handle is tested again before each
    // call, and the name is copied now because later messages need it.
    const engine::Ref<engine::Object> self(object);
    const std::string providerName = object->GetType().shortName;
    for (const DIMember* m : DIMembers::Of(object->GetType())) {
        if (m->kind != DIMember::Kind::Provide) continue;
        if (!self) return;
        const std::string& typeName = m->typeNames[0];
        engine::Object* asObject = nullptr;
        // The call returns an untyped pointer and reports through asObject the engine object
        // behind the value, if there is one. It runs before the duplicate test, so a provider that
        // is then refused has still had its member called.
        void* value = m->provide(*self.Get(), asObject);
        if (!value) {
            Logg::LogError(S(LoopTexts::kBindPrefix) + providerName + S(LoopTexts::kBindArrow) + typeName +
                           S(LoopTexts::kWithKey) + m->key + S(LoopTexts::kBindFailed));
            continue;
        }
        auto& inner = k_Registry()[m->types[0]];
        // A binding whose engine object is gone counts as absent and gives way.
        const auto earlier = inner.find(m->key);
        // Only named keys are protected. With key "a", a second provider is refused while the
        // first binding is alive; with an empty key, the later value replaces the earlier one
        // without a warning.
        if (!m->key.empty() && earlier != inner.end() && earlier->second.IsAlive()) {
            Logg::LogWarning(S(LoopTexts::kDuplicateStart) + typeName + S(LoopTexts::kWithKey) + m->key +
                             S(LoopTexts::kDuplicateEnd));
            continue;
        }
        Binding binding;
        binding.object = value;
        // The flag is needed because a null owner alone could not tell a destroyed object from a
        // plain value that never had an owner.
        if (asObject) {
            binding.owner = asObject;
            binding.hasOwner = true;
        }
        inner[m->key] = std::move(binding);
        Logg::Log(S(LoopTexts::kBindPrefix) + providerName + S(LoopTexts::kBindArrow) + typeName +
                  S(LoopTexts::kWithKey) + m->key + S(LoopTexts::kBindDone));
    }
}

void* DIContainer::Resolve(std::type_index type, std::string_view typeName, std::string_view key) {
    // Uses find and not operator[], so a failed lookup leaves no empty entry behind. An unknown
    // type, an unknown key and a dead binding all end in the same error and a null result.
    auto it = k_Registry().find(type);
    if (it != k_Registry().end()) {
        auto found = it->second.find(std::string(key));
        if (found != it->second.end() && found->second.IsAlive()) return found->second.object;
    }
    Logg::LogError(S(LoopTexts::kResolvePrefix) + S(typeName) + S(LoopTexts::kResolveWithKey) + S(key) +
                   S(LoopTexts::kResolveNotFound));
    return nullptr;
}

void DIContainer::Inject(engine::Object* target) {
    if (!target) {
        LogInstanceNull();
        return;
    }
    const engine::Ref<engine::Object> self(target);
    const std::string targetName = target->GetType().shortName;
    const std::vector<const DIMember*> members = DIMembers::Of(target->GetType());
    // Fields, then methods, then properties, each in declaration order.
    for (DIMember::Kind kind : {DIMember::Kind::Field, DIMember::Kind::Method, DIMember::Kind::Property}) {
        // Each pass walks the whole list but takes one kind. Members declared as method M, field
        // F, property P, field G are applied as F, G, M, P, so an injected method can already use
        // the injected fields that were resolved.
        for (const DIMember* m : members) {
            if (m->kind != kind) continue;
            if (!self) return;  // destroyed by an injected method
            std::vector<void*> values;
            bool missing = false;
            // Resolving goes on after a miss so that each absent type gets its own error: a method
            // with three parameters, two of them unbound, logs two lookup errors and then one for
            // the method. All of a member's types share its single key.
            for (size_t i = 0; i < m->types.size(); ++i) {
                void* v = Resolve(m->types[i], m->typeNames[i], m->key);
                missing = missing || v == nullptr;
                values.push_back(v);
            }
            switch (kind) {
                case DIMember::Kind::Field:
                    if (missing) {
                        Logg::LogError(S(LoopTexts::kInjectMissingStart) + m->typeNames[0] + S(LoopTexts::kWithKey) +
                                       m->key + S(LoopTexts::kInjectMissingFor) + targetName + "." + m->name +
                                       S(LoopTexts::kInjectMissingEnd));
                        // Leaves only the switch: the field keeps its present value and the loop
                        // goes on to the next member.
                        break;
                    }
                    m->apply(*self.Get(), values);
                    Logg::Log(S(LoopTexts::kInjectingPrefix) + m->typeNames[0] + S(LoopTexts::kInjectingArrow) +
                                  targetName + "." + m->name + S(LoopTexts::kInjectingKey) + m->key +
                                  S(LoopTexts::kInjectingEnd),
                              kGreen);
                    break;
                case DIMember::Kind::Method:
                    if (missing) {
                        Logg::LogError(S(LoopTexts::kMethodFailedStart) + m->name + S(LoopTexts::kOfClass) +
                                       targetName + S(LoopTexts::kQuoteDot));
                        break;
                    }
                    m->apply(*self.Get(), values);
                    break;
                case DIMember::Kind::Property:
                    if (missing) {
                        Logg::LogError(S(LoopTexts::kPropertyFailedStart) + m->name + S(LoopTexts::kOfClass) +
                                       targetName + S(LoopTexts::kQuoteDot));
                        break;
                    }
                    m->apply(*self.Get(), values);
                    break;
                case DIMember::Kind::Provide:
                    break;
            }
        }
    }
    // The target is recorded even when some of its members were missing, which lets ProvideAndBind
    // try them again later. It is listed once however often it is injected, and not at all if it
    // was destroyed on the way.
    if (self && !Contains(InjectedList(), target)) InjectedList().push_back(self);
}

// Binding comes first so that the instance and the earlier targets are resolved against its new
// values. The walk covers every live object on the list, including the instance just injected, so
// injected methods must tolerate being called more than once.
void DIContainer::ProvideAndBind(engine::Object* instance) {
    Bind(instance);
    Inject(instance);
    // Walk by index: an injection may inject (and so append) further objects.
    for (size_t i = 0; i < InjectedList().size(); ++i) {
        engine::Object* o = InjectedList()[i].Get();
        if (!o) continue;  // destroyed since
        Logg::Log(S(LoopTexts::kInjectedPrefix) + o->GetType().shortName);
        Inject(o);
    }
}

void DIContainer::BindFromTemplate(const engine::GameObject* prefab) {
    if (!prefab) {
        LogPrefabNull();
        return;
    }
    engine::GameObject* copy = engine::Instantiate(prefab);
    // The copy stays in the scene whatever the outcome. A failed instantiation and a copy without
    // a provider give the same message.
    if (!copy || !copy->GetComponent<IProvider>()) LogPrefabNoProvider();
}

void DIContainer::UnBind(std::type_index type, const std::string& typeName, std::string_view key) {
    auto it = k_Registry().find(type);
    if (it == k_Registry().end()) {
        Logg::LogWarning(S(LoopTexts::kNoRegistryFor) + typeName + ".");
        return;
    }
    // An empty key stands for the whole type, not just the unnamed binding: with keys "", "a" and
    // "b" registered, it removes all three, while "a" removes one. The emptied inner map stays in
    // place, so a later call for a named key reports a missing binding, not a missing registry.
    if (key.empty()) {
        it->second.clear();
        Logg::Log(S(LoopTexts::kUnboundAll) + typeName, kGreen);
        return;
    }
    auto found = it->second.find(std::string(key));
    if (found == it->second.end()) {
        Logg::LogWarning(S(LoopTexts::kNoBindingFor) + typeName + S(LoopTexts::kNoBindingWithKey) + S(key) +
                         S(LoopTexts::kQuoteDot));
        return;
    }
    it->second.erase(found);
    Logg::Log(S(LoopTexts::kUnbound) + typeName + S(LoopTexts::kUnboundWithKey) + S(key), kGreen);
}

// Only the registry is emptied. Members already injected keep the pointers they were given, and
// the list of injected targets remains for the next ProvideAndBind.
void DIContainer::ClearDependencies() { k_Registry().clear(); }

void DIContainer::ClearDependencies(std::type_index type) { k_Registry().erase(type); }

std::set<std::type_index> DIContainer::GetProvidedDependencies(const std::vector<IProvider*>& providers) {
    std::set<std::type_index> provided;
    for (IProvider* p : providers) {
        auto* object = dynamic_cast<engine::Object*>(p);
        if (!object) continue;
        // Reads the member descriptions without running any provide member, so the result says
        // what is declared, not what is bound.
        for (const DIMember* m : DIMembers::Of(object->GetType()))
            if (m->kind == DIMember::Kind::Provide) provided.insert(m->types[0]);
    }
    return provided;
}

std::map<std::type_index, std::vector<void*>> DIContainer::GetRegisteredDependencies() {
    std::map<std::type_index, std::vector<void*>> result;
    for (const auto& [type, inner] : k_Registry()) {
        // Creates the entry before looking at the bindings, so a type whose bindings are all dead
        // still appears, with an empty list. Values follow the order of their keys, but the keys
        // themselves are dropped.
        auto& list = result[type];
        for (const auto& [key, binding] : inner)
            if (binding.IsAlive()) list.push_back(binding.object);
    }
    return result;
}

void DIContainer::ValidateDependencies() {
    const std::vector<engine::Component*> components = FindSceneComponents();
    std::vector<IProvider*> providers;
    for (engine::Component* c : components)
        if (auto* p = dynamic_cast<IProvider*>(c)) providers.push_back(p);
    const std::set<std::type_index> provided = GetProvidedDependencies(providers);
    std::vector<std::string> entries;
    for (engine::Component* c : components) {
        for (const DIMember* m : DIMembers::Of(c->GetType())) {
            // A field is reported only when no scene provider declares its type and it is still
            // empty, so one filled by other means passes. Methods and properties are not checked,
            // and types are matched without regard to keys.
            if (m->kind != DIMember::Kind::Field || provided.count(m->types[0]) > 0 || !m->isNone(*c)) continue;
            entries.push_back(S(LoopTexts::kValidationMissingStart) + c->GetType().shortName +
                              S(LoopTexts::kValidationMissingDependency) + m->typeNames[0] +
                              S(LoopTexts::kValidationOnGameObject) + c->gameObject()->name());
        }
    }
    if (entries.empty()) {
        Logg::Log(LoopTexts::kValidationAllValid, kGreen);
        return;
    }
    // Entries are collected first so that the total can be logged ahead of the individual lines.
    Logg::LogError(engine::Format(LoopTexts::kValidationInvalidFormat, static_cast<int>(entries.size())));
    for (const auto& e : entries) Logg::LogError(e);
}

// Returns a copy, so a caller can walk it while further injections append to the original. Handles
// of destroyed objects are not removed, so each one must be tested before use.
std::vector<engine::Ref<engine::Object>> DIContainer::InjectedObjects() { return InjectedList(); }

void DIContainer::LogInstanceNull() { Logg::LogError(LoopTexts::kInstanceNull); }

void DIContainer::LogInstanceNoProvider(const std::string& fullName) {
    Logg::LogError(S(LoopTexts::kInstanceNoProvider) + fullName);
}

void DIContainer::LogPrefabNull() { Logg::LogError(LoopTexts::kPrefabNull); }

void DIContainer::LogPrefabNoProvider() { Logg::LogError(LoopTexts::kPrefabNoProvider); }

} // namespace Kivo
