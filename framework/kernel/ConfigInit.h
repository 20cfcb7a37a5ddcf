#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/JsonFields.h"
#include "framework/kernel/KivoTexts.h"

namespace Kivo {

// References to other configuration assets, by resource path (empty: none).
struct DataConfigs {
    std::string listViewS0;    // the screen template list (ListViewSO)
    std::string listSoundSo;   // the sound list (ListSoundSO)
    std::string uiParticleSO;  // the UI effect settings (UIParticleSO)

    void Read(const engine::JsonFields& fields);
};

// Default switches and language.
struct SettingConfigs {
    bool isMusicOnDefault = true;
    bool isSoundOnDefault = true;
    bool isVibrationOnDefault = true;
    bool isCheckInternetDefault = true;
    // A member name of the system-language list.
    std::string languageDefault = std::string(Texts::kDefaultLanguage);

    void Read(const engine::JsonFields& fields);
};

// Resource paths.
struct PathConfigs {
    std::string pathLoadFileCsv = std::string(Texts::kDefaultCsvPath);

    void Read(const engine::JsonFields& fields);
};

// The framework's configuration asset (assets/Kivo/ConfigInit.json), taken
// by the configuration module and shared by every module through it.
//
// `encryptKey` is the storage ciphers' key text. Its shipped value lives in
// the asset file only; a deployment overrides it with the environment
// variable KIVO_ENCRYPT_KEY or the key "encryptKey" of settings.json in the
// data folder (the environment wins). It is never written to a log.
class ConfigInit : public engine::ConfigAsset {
    ENGINE_OBJECT(ConfigInit, engine::ConfigAsset, "Kivo", 0)

public:
    ConfigInit() = default;

    void Read(const engine::JsonFields& fields) override;

    int targetFrameRate = 60;
    int vSyncCount = 0;
    bool logTest = true;
    std::string packageName;
    std::string appstoreID;
    std::string encryptKey;
    DataConfigs data;
    SettingConfigs setting;
    PathConfigs path;

    // Applies the deployment's key setting over the asset's value. Called by
    // Read; callable again after the data folder changed.
    void ApplyKeySettings();

    // The asset as JSON for logs and tools, with the key text masked.
    nlohmann::json ToLogJson() const;
};

} // namespace Kivo
