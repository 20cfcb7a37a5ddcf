#pragma once

#include <memory>
#include <string>

#include "engine/base/Console.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/base/RuntimeReset.h"
#include "framework/kernel/KivoTexts.h"

namespace Kivo {

// One shared configuration asset of class T, loaded on first use from the
// resource path named after T's short class name (assets/<Name>.json).
// Without such a file it writes "Creating Resources/<Name>.asset" to the
// console and uses an in-memory asset with the class's defaults, which is
// not saved. Never null.
template <class T>
class SingletonAsset : public engine::ConfigAsset {
public:
    static T* Instance() {
        static const engine::RuntimeResetRegistrar kReset{[] {
            Cache() = nullptr;
            Fallback().reset();
        }};
        engine::Ref<T>& cache = Cache();
        if (T* alive = cache.Get()) return alive;
        const std::string& name = T::StaticType().shortName;
        if (T* loaded = engine::Resources::Load<T>(name)) {
            cache = loaded;
            return loaded;
        }
        engine::Console::Log(std::string(Texts::kCreatingResourcesPrefix) + name + std::string(Texts::kAssetSuffix));
        Fallback() = std::make_unique<T>();
        Fallback()->SetName(name);
        cache = Fallback().get();
        return Fallback().get();
    }

protected:
    SingletonAsset() = default;

private:
    static engine::Ref<T>& Cache() {
        static engine::Ref<T> instance;
        return instance;
    }
    // The in-memory default asset, owned here for the rest of the run.
    static std::unique_ptr<T>& Fallback() {
        static std::unique_ptr<T> fallback;
        return fallback;
    }
};

} // namespace Kivo
