#pragma once

#include <memory>

#include "engine/base/RuntimeReset.h"

namespace Kivo {

// One shared instance of a plain class, made with its parameterless
// constructor on first use. Main thread only: the lazy creation takes no lock.
template <class T>
class SingletonData {
public:
    static T& Instance() {
        static const engine::RuntimeResetRegistrar kReset{[] { Cache().reset(); }};
        std::unique_ptr<T>& cache = Cache();
        if (!cache) cache = std::make_unique<T>();
        return *cache;
    }

protected:
    SingletonData() = default;

private:
    static std::unique_ptr<T>& Cache() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace Kivo
