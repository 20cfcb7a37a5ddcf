/*
 * Sets up what the localization tests share: the paths of the shipped and test assets, and a Hub
 * that builds a world and a framework hub over a chosen table and default language. A test keeps
 * the Hub alive while it uses the manager or the world.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/presentation/localization/LocalizationManager.h"
#include "framework/services/events/ObserverManager.h"

namespace LocalizationTest {

inline std::string SourceDir() {
    // The environment variable wins. Otherwise the root is found four folders above this header,
    // which needs a usable path in __FILE__.
    if (const char* source = std::getenv("KIVO_SOURCE_DIR")) return source;
    return (std::filesystem::path(__FILE__).parent_path() / "../../../..").lexically_normal().string();
}
// The shipped assets (assets/Localization/Localization.csv).
inline std::string ShippedAssetsPath() { return SourceDir() + "/assets"; }
// The tables of the edge-case tests, under "Tests/Localization/...".
inline std::string TestAssetsPath() { return SourceDir() + "/tests/framework/presentation/localization/assets"; }

// A fresh world with a hub holding the configuration, observer and
// localization modules; the configuration names `tablePath`.
struct Hub {
    explicit Hub(const std::string& assetsPath, const std::string& tablePath = "Localization/Localization",
                 const std::string& languageDefault = "English") {
        engine::Application::SetAssetsPath(assetsPath);
        modules = std::make_unique<Kivo::MainModules>();
        modules->SetModules(Kivo::ModuleType::GameConfigsManager | Kivo::ModuleType::ObserverManager |
                            Kivo::ModuleType::LocalizationManager);
        config = std::make_unique<Kivo::ConfigInit>();
        // The settings are filled in before CreateHub, which gets raw pointers while this struct
        // keeps ownership.
        config->path.pathLoadFileCsv = tablePath;
        config->setting.languageDefault = languageDefault;
        Kivo::MainBuilder::CreateHub(modules.get(), config.get());
    }

    Kivo::LocalizationManager& localization() const { return *Kivo::Main::Localization(); }

    // Members are destroyed in reverse order, so the world, declared first, outlives the
    // configuration and the modules.
    engine::testing::World world;
    std::unique_ptr<Kivo::MainModules> modules;
    std::unique_ptr<Kivo::ConfigInit> config;
};

} // namespace LocalizationTest
