#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"

namespace kerneltest {

// Names of the modules whose OnInit ran, in call order.
inline std::vector<std::string>& InitOrder() {
    static std::vector<std::string> order;
    return order;
}

// A stand-in module for table row N, registered on first use under the
// module's own name ("Kivo.UIManager" ...). Real classes register while the
// program starts, so a lookup by name still finds them first.
template <int N>
class StubModule : public Kivo::GameFrameworkComponent {
public:
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo& info = []() -> const engine::TypeInfo& {
            engine::TypeInfo& t =
                engine::TypeRegistry::Register(typeid(StubModule), Kivo::kModuleNames[N], "Kivo");
            t.base = &Kivo::GameFrameworkComponent::StaticType();
            engine::FillComponentInfo<StubModule>(t);
            return t;
        }();
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    void OnInit() override { InitOrder().push_back(std::string(Kivo::kModuleNames[N])); }
};

template <int... I>
std::array<const engine::TypeInfo*, Kivo::kModuleCount> StubTypes(std::integer_sequence<int, I...>) {
    return {&StubModule<I>::StaticType()...};
}

inline const std::array<const engine::TypeInfo*, Kivo::kModuleCount>& AllStubTypes() {
    static const auto types = StubTypes(std::make_integer_sequence<int, Kivo::kModuleCount>());
    return types;
}

// A lookup that answers every module name with its stub, except the names
// listed as missing.
inline Kivo::MainModules::TypeLookup StubLookup(std::vector<std::string> missing = {}) {
    return [missing](std::string_view fullName) -> const engine::TypeInfo* {
        for (int i = 0; i < Kivo::kModuleCount; ++i) {
            const std::string name(Kivo::kModuleNames[static_cast<size_t>(i)]);
            if (fullName != "Kivo." + name) continue;
            for (const auto& m : missing)
                if (m == name) return nullptr;
            return AllStubTypes()[static_cast<size_t>(i)];
        }
        return nullptr;
    };
}

} // namespace kerneltest
