#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameFrameworkComponent.h"

namespace Kivo {

// The configuration module (slot Main::Configs()). It takes the hub's
// ConfigInit in OnInit and hands it to every other module; it also checks
// whether the app's version changed since the last run and builds the store
// page addresses.
class GameConfigsManager : public GameFrameworkComponent {
    ENGINE_OBJECT(GameConfigsManager, GameFrameworkComponent, "Kivo", 0)

public:
    GameConfigsManager() = default;

    void OnInit() override;

    // The hub's configuration asset (shared, not copied); null until OnInit
    // found one.
    ConfigInit* init() const { return _init.Get(); }

    // The application's version as the platform reports it.
    std::string VersionApp() const;
    // The Android store's details page and the other store's app page.
    std::string GetUrlGooglePlay() const;
    std::string GetUrlAppstore() const;

    // First run: "First time version"; same version: "No new version"; a
    // new version: onNewVersion (when given), no line. The version is stored
    // as "lastVersion" in every case.
    void CheckVersion(const std::function<void()>& onNewVersion = nullptr);
    // Opens the Android store's page, whatever the platform.
    void GetLinkURL();

private:
    engine::Ref<ConfigInit> _init;
};

} // namespace Kivo
