/*
 * Looks a type up in the engine's registry first and falls back to its demangled C++ name, which
 * Short then cuts down.
 */
#include "framework/kernel/ClassNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kivo {

std::string ClassNames::Full(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->fullName;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the mangled name is used.
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Turns a "::" pair into one dot and skips its second colon; a single colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ClassNames::Short(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->shortName;
    std::string full = Full(type);
    // Template arguments may hold dots of their own; cut at the last dot before them.
    const size_t open = full.find('<');
    // "A.B<C.D>" has its bracket at 3, so the dot at 1 is found and the result is "B<C.D>".
    const size_t dot = full.rfind('.', open == std::string::npos ? std::string::npos : open);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace Kivo
