/*
 * Takes the configuration from the Main hub once, then derives store addresses from it on each
 * call. The version check is independent of that configuration and relies on a stored preference.
 */
#include "framework/kernel/GameConfigsManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"

namespace Kivo {

void GameConfigsManager::OnInit() {
    Main* hub = Main::Instance();
    ConfigInit* config = hub ? hub->configInit.Get() : nullptr;
    // A missing hub and a missing asset end the same way: an error is logged and _init keeps its
    // value.
    if (!config) {
        Logg::LogError(Texts::kConfigInitMissing);
        return;
    }
    _init = config;
}

std::string GameConfigsManager::VersionApp() const { return engine::Application::version(); }

std::string GameConfigsManager::GetUrlGooglePlay() const {
    const ConfigInit* config = init();
    return std::string(Texts::kGooglePlayPrefix) + (config ? config->packageName : std::string());
}

std::string GameConfigsManager::GetUrlAppstore() const {
    const ConfigInit* config = init();
    return std::string(Texts::kAppstorePrefix) + (config ? config->appstoreID : std::string());
}

void GameConfigsManager::CheckVersion(const std::function<void()>& onNewVersion) {
    const std::string version = VersionApp();
    if (!engine::Prefs::HasKey(Texts::kLastVersionKey)) {
        Logg::Log(Texts::kFirstTimeVersion);
    } else if (engine::Prefs::GetString(Texts::kLastVersionKey) == version) {
        Logg::Log(Texts::kNoNewVersion);
    } else if (onNewVersion) {
        onNewVersion();
    }
    // Written after the callback, which can therefore still read the previous version from the
    // preferences.
    engine::Prefs::SetString(Texts::kLastVersionKey, version);
    engine::Prefs::Save();
}

void GameConfigsManager::GetLinkURL() { engine::Application::OpenURL(GetUrlGooglePlay()); }

} // namespace Kivo
