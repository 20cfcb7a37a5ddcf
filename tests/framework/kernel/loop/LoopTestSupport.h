#pragma once

#include <memory>

#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"

namespace looptest {

// A fresh world with a hub carrying the given modules (found by their
// registered class names).
class HubWorld {
public:
    explicit HubWorld(Kivo::ModuleType selection) : modules(std::make_unique<Kivo::MainModules>()) {
        modules->SetModules(selection);
        hub = Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
    }

    engine::testing::World world;
    std::unique_ptr<Kivo::MainModules> modules;
    Kivo::Main* hub = nullptr;
};

} // namespace looptest
