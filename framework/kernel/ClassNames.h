#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Kivo {

// Class names for log lines: an engine class by its registered names, any
// other class by its demangled name with "." between namespaces.
class ClassNames {
public:
    // "Kivo.LoopManager".
    static std::string Full(const std::type_info& type);
    // "LoopManager".
    static std::string Short(const std::type_info& type);

    // The run-time class of a polymorphic object.
    template <class T>
    static std::string FullOf(const T& object) {
        if (const auto* o = dynamic_cast<const engine::Object*>(&object)) return o->GetType().fullName;
        return Full(typeid(object));
    }
    template <class T>
    static std::string ShortOf(const T& object) {
        if (const auto* o = dynamic_cast<const engine::Object*>(&object)) return o->GetType().shortName;
        return Short(typeid(object));
    }
};

} // namespace Kivo
