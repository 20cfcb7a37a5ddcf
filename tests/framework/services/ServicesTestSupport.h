#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"

namespace servicestest {

// A test world with a hub that created the given modules, and an assets
// folder of its own under the world's data folder.
class HubFixture {
public:
    // `persistent` keeps the hub's object across scene loads.
    explicit HubFixture(Kivo::ModuleType modules, bool persistent = false) {
        engine::Application::SetAssetsPath(assetsPath());
        _modules = std::make_unique<Kivo::MainModules>();
        _modules->SetModules(modules);
        Kivo::MainBuilder::CreateHub(_modules.get(), nullptr, nullptr, persistent);
    }

    std::string assetsPath() const { return world.dataPath() + "/assets"; }

    static void WriteFile(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void WriteAsset(const std::string& relative, const std::string& content) const {
        WriteFile(std::filesystem::path(assetsPath()) / relative, content);
    }
    void WriteData(const std::string& relative, const std::string& content) const {
        WriteFile(std::filesystem::path(world.dataPath()) / relative, content);
    }

    engine::testing::World world;

private:
    std::unique_ptr<Kivo::MainModules> _modules;
};

} // namespace servicestest
