/*
 * Fills the configuration asset from its JSON fields, then lets the deployment replace the key
 * text. The override runs at the end of Read and takes its candidate from the environment variable
 * or, when that is not set, from the settings file. A candidate is accepted only at exactly 32
 * bytes; otherwise the asset's own value stays in force. A separate export turns the loaded values
 * back into JSON with the key masked.
 */
#include "framework/kernel/ConfigInit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/text/Format.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"

ENGINE_CONFIG_ASSET(Kivo::ConfigInit);

namespace Kivo {

namespace {

// The ciphers take the key text's bytes as a 256-bit key.
constexpr std::size_t kKeyBytes = 32;

// The key from settings.json in the data folder, when the file names one.
// An unreadable file logs why (never the key) and yields nothing.
bool ReadSettingsFileKey(std::string& key, std::string& source) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::persistentDataPath()) / std::string(Texts::kSettingsFileName);
    std::error_code error;
    // The error_code overload does not throw, so a missing file, or a directory of that name,
    // quietly counts as no setting.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    try {
        // The two flags after the callback make parse throw on bad input, which the catch below
        // relies on, and let the file contain comments.
        document = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::exception& ex) {
        Logg::LogError(engine::Format(Texts::kSettingsFileUnreadable, file.string(), ex.what()));
        return false;
    }
    if (!document.is_object()) return false;
    auto it = document.find(std::string(Texts::kEncryptKeySetting));
    // The type is tested before get, which would throw on a number or null outside the try block.
    // The output arguments are written only once every check has passed.
    if (it == document.end() || !it->is_string()) return false;
    key = it->get<std::string>();
    source = file.string();
    return true;
}

} // namespace

void DataConfigs::Read(const engine::JsonFields& fields) {
    // The names passed to Read must match the asset's spelling exactly: this one ends in the digit
    // zero, the next in a lower-case letter o.
    fields.Read("listViewS0", listViewS0);
    fields.Read("listSoundSo", listSoundSo);
    fields.Read("uiParticleSO", uiParticleSO);
}

void SettingConfigs::Read(const engine::JsonFields& fields) {
    fields.Read("isMusicOnDefault", isMusicOnDefault);
    fields.Read("isSoundOnDefault", isSoundOnDefault);
    fields.Read("isVibrationOnDefault", isVibrationOnDefault);
    fields.Read("isCheckInternetDefault", isCheckInternetDefault);
    fields.Read("languageDefault", languageDefault);
}

void PathConfigs::Read(const engine::JsonFields& fields) { fields.Read("pathLoadFileCsv", pathLoadFileCsv); }

void ConfigInit::Read(const engine::JsonFields& fields) {
    fields.Read("targetFrameRate", targetFrameRate);
    fields.Read("vSyncCount", vSyncCount);
    fields.Read("logTest", logTest);
    fields.Read("packageName", packageName);
    fields.Read("appstoreID", appstoreID);
    fields.Read("encryptKey", encryptKey);
    fields.ReadObject("data", data);
    fields.ReadObject("setting", setting);
    fields.ReadObject("path", path);
    // Must stay last: the encryptKey read above would otherwise overwrite the deployment's key.
    ApplyKeySettings();
}

void ConfigInit::ApplyKeySettings() {
    std::string key;
    std::string source;
    // Being set is what counts, not the content. A variable of the wrong length is reported and
    // the settings file is not tried in its place.
    if (const char* fromEnvironment = std::getenv(std::string(Texts::kEncryptKeyEnvironment).c_str())) {
        key = fromEnvironment;
        source = std::string(Texts::kEncryptKeyEnvironment);
    } else if (!ReadSettingsFileKey(key, source)) {
        return;
    }
    // The length is in bytes, not characters: 32 ASCII letters pass, 31 fail, and 16 two-byte
    // UTF-8 characters pass. The message names the source but not the text.
    if (key.size() != kKeyBytes) {
        Logg::LogError(engine::Format(Texts::kEncryptKeyBadLength, source));
        return;
    }
    encryptKey = std::move(key);
}

nlohmann::json ConfigInit::ToLogJson() const {
    // The mask is a fixed text, so the output does not show the key's length or whether one is
    // set.
    return nlohmann::json{
        {"targetFrameRate", targetFrameRate},
        {"vSyncCount", vSyncCount},
        {"logTest", logTest},
        {"packageName", packageName},
        {"appstoreID", appstoreID},
        {"encryptKey", std::string(Texts::kEncryptKeyMask)},
        {"data", {{"listViewS0", data.listViewS0}, {"listSoundSo", data.listSoundSo}, {"uiParticleSO", data.uiParticleSO}}},
        {"setting",
         {{"isMusicOnDefault", setting.isMusicOnDefault},
          {"isSoundOnDefault", setting.isSoundOnDefault},
          {"isVibrationOnDefault", setting.isVibrationOnDefault},
          {"isCheckInternetDefault", setting.isCheckInternetDefault},
          {"languageDefault", setting.languageDefault}}},
        {"path", {{"pathLoadFileCsv", path.pathLoadFileCsv}}},
    };
}

} // namespace Kivo
