/*
 * Exercises the configuration module and the configuration it hands out. Some tests start a hub
 * with only that module and ask it for store addresses or a version check; others parse JSON
 * straight into a configuration object to check defaults, masking and where the key comes from. A
 * key in the environment overrides one in the settings file, which overrides the one in the asset.
 * Environment variables belong to the whole process, so the fixture clears the key variable before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/platform/Application.h"
#include "engine/assets/JsonFields.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/World.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"

using Kivo::ConfigInit;
using Kivo::GameConfigsManager;
using Kivo::Main;
using Kivo::MainBuilder;
using Kivo::MainModules;

namespace {

// Has 32 characters, the length a key must have, and is distinctive enough to search for in log
// text.
constexpr const char* kShippedKey = "0123456789abcdef0123456789abcdef";

class GameConfigsManagerTest : public ::testing::Test {
protected:
    GameConfigsManagerTest() {
        // A value inherited from the shell would override the keys that the tests put in their
        // JSON.
        unsetenv("KIVO_ENCRYPT_KEY");
        modules = std::make_unique<MainModules>();
        // Selecting this one module keeps the log short enough for exact comparisons and the hub
        // free of unrelated start-up work.
        modules->SetModules(Kivo::ModuleType::GameConfigsManager);
        config = std::make_unique<ConfigInit>();
        config->packageName = "com.kivo.catdance";
        config->appstoreID = "6450000000";
    }
    ~GameConfigsManagerTest() override { unsetenv("KIVO_ENCRYPT_KEY"); }

    // Null starts a hub without a configuration. The hub receives raw pointers, so the fixture
    // keeps ownership and must hold both objects while the hub uses them.
    GameConfigsManager* StartHub(ConfigInit* withConfig) {
        MainBuilder::CreateHub(modules.get(), withConfig);
        return Main::Configs();
    }
    std::vector<std::string> Lines() { return world.logs().Messages(engine::LogLevel::Info); }
    // Fields missing from the JSON leave the members of the passed object as they were, which is
    // how the defaults become visible.
    void ReadConfig(ConfigInit& into, const std::string& json) {
        engine::JsonFields::ReadDocument(json, "Config 'Kivo/ConfigInit'", [&](const engine::JsonFields& f) { into.Read(f); });
    }
    // Builds a small document with a key and a package name of "p", so one text serves both the
    // override tests and the masking test.
    std::string ConfigJson() { return std::string(R"({"encryptKey": ")") + kShippedKey + R"(", "packageName": "p"})"; }

    // Declared first, so it is built before the selection and the configuration and destroyed
    // after them.
    engine::testing::World world;
    std::unique_ptr<MainModules> modules;
    std::unique_ptr<ConfigInit> config;
};

TEST_F(GameConfigsManagerTest, TakesTheHubsConfigurationItself) {
    GameConfigsManager* configs = StartHub(config.get());
    ASSERT_NE(configs, nullptr);
    // Compares addresses: the module must refer to the hub's own object, so later changes to it
    // are seen by both.
    EXPECT_EQ(configs->init(), config.get());
}

// A missing configuration is logged as an error but does not keep the hub or the module from
// starting.
TEST_F(GameConfigsManagerTest, AHubWithoutConfigurationLeavesInitEmpty) {
    GameConfigsManager* configs = StartHub(nullptr);
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->init(), nullptr);
    EXPECT_TRUE(world.logs().Contains("<color=#FF0000FF>[Kivo] Error Not found ConfigInit in Main</color>"));
    // The addresses still form, with nothing after the identifiers' keys.
    EXPECT_EQ(configs->GetUrlGooglePlay(), "https://play.google.com/store/apps/details?id=");
    EXPECT_EQ(configs->GetUrlAppstore(), "https://apps.apple.com/app/id");
}

TEST_F(GameConfigsManagerTest, StoreAddressesCarryThePackageAndStoreIds) {
    GameConfigsManager* configs = StartHub(config.get());
    EXPECT_EQ(configs->GetUrlGooglePlay(), "https://play.google.com/store/apps/details?id=com.kivo.catdance");
    EXPECT_EQ(configs->GetUrlAppstore(), "https://apps.apple.com/app/id6450000000");

    std::vector<std::string> opened;
    // Records the address in place of the normal opener. The lambda holds a reference to a local
    // vector, so it must run only while this test body does.
    engine::UrlOpener::Set([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    configs->GetLinkURL();
    // Exactly one address is opened, and here it is the Google Play one.
    EXPECT_EQ(opened, (std::vector<std::string>{configs->GetUrlGooglePlay()}));
}

TEST_F(GameConfigsManagerTest, CheckVersionAcrossRuns) {
    struct Case {
        const char* label;
        const char* stored;  // null: no stored version
        bool withCallback;
        const char* line;    // null: no line
        int callbacks;
    };
    // The current version is 2.0.0 in each row. No stored value means a first run, an equal one
    // means no change, and 1.9.0 means an update, which is reported through the callback and not
    // in the log.
    const Case cases[] = {
        {"first run", nullptr, true, "<color=#FFFFFFFF>[Kivo] First time version</color>", 0},
        {"same version", "2.0.0", true, "<color=#FFFFFFFF>[Kivo] No new version</color>", 0},
        {"after an update", "1.9.0", true, nullptr, 1},
        {"after an update, no callback", "1.9.0", false, nullptr, 0},
    };
    GameConfigsManager* configs = StartHub(config.get());
    engine::Application::SetVersion("2.0.0");
    for (const Case& c : cases) {
        // Each check stores a version, so the preferences are emptied to stop one row from feeding
        // the next.
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetString("lastVersion", c.stored);
        // Drops the lines from hub start-up and from earlier rows, because the check below
        // compares the full list.
        world.logs().Clear();
        int calls = 0;
        if (c.withCallback)
            configs->CheckVersion([&] { ++calls; });
        else
            configs->CheckVersion();
        EXPECT_EQ(calls, c.callbacks) << c.label;
        if (c.line) {
            EXPECT_EQ(Lines(), (std::vector<std::string>{c.line})) << c.label;
        } else {
            EXPECT_TRUE(Lines().empty()) << c.label;
        }
        // The current version is stored on each path, even after an update with no callback to
        // hear of it.
        EXPECT_EQ(engine::Prefs::GetString("lastVersion"), "2.0.0") << c.label;
    }
    // The run after an update sees the stored version.
    world.logs().Clear();
    // The last row left 2.0.0 in the preferences, so the same update is not announced twice.
    configs->CheckVersion();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"<color=#FFFFFFFF>[Kivo] No new version</color>"}));
}

TEST_F(GameConfigsManagerTest, ReadsItsAssetFieldByField) {
    ConfigInit asset;
    // Nested groups are only partly filled: music is switched off while sound is left out and must
    // keep its default of true.
    ReadConfig(asset, R"({
        "targetFrameRate": 30, "packageName": "a.b", "appstoreID": "42",
        "data": {"listSoundSo": "Kivo/ListSoundSO"},
        "setting": {"isMusicOnDefault": false, "languageDefault": "French"},
        "path": {"pathLoadFileCsv": "Texts/Table"}
    })");
    EXPECT_EQ(asset.targetFrameRate, 30);
    // Not in the JSON, so this is the default.
    EXPECT_EQ(asset.vSyncCount, 0);
    EXPECT_TRUE(asset.logTest);
    EXPECT_EQ(asset.packageName, "a.b");
    EXPECT_EQ(asset.appstoreID, "42");
    EXPECT_EQ(asset.data.listSoundSo, "Kivo/ListSoundSO");
    EXPECT_EQ(asset.data.listViewS0, "");
    EXPECT_FALSE(asset.setting.isMusicOnDefault);
    EXPECT_TRUE(asset.setting.isSoundOnDefault);
    EXPECT_EQ(asset.setting.languageDefault, "French");
    EXPECT_EQ(asset.path.pathLoadFileCsv, "Texts/Table");

    ConfigInit defaults;
    // An empty object is a valid document and leaves the defaults in place.
    ReadConfig(defaults, "{}");
    EXPECT_EQ(defaults.targetFrameRate, 60);
    EXPECT_EQ(defaults.setting.languageDefault, "English");
    EXPECT_EQ(defaults.path.pathLoadFileCsv, "Localization/Localization");
}

TEST_F(GameConfigsManagerTest, ShippedAssetCarriesAWellFormedKey) {
    const std::filesystem::path file = std::filesystem::path(engine::Application::assetsPath()) / "Kivo" / "ConfigInit.json";
    // Reads the file directly and not through ConfigInit, so a key from the settings file or the
    // environment cannot hide what the asset holds.
    std::ifstream in(file);
    ASSERT_TRUE(in.good()) << file;
    const nlohmann::json document = nlohmann::json::parse(in);
    // at() throws when the field is absent, which fails the test and avoids an empty key going on
    // to the next checks.
    const std::string key = document.at("encryptKey").get<std::string>();
    ASSERT_EQ(key.size(), 32u);
    // Upper-case hexadecimal digits are rejected too.
    for (char ch : key) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << key;
}

TEST_F(GameConfigsManagerTest, KeyComesFromTheAssetUnlessADeploymentSettingOverridesIt) {
    ConfigInit fromAsset;
    ReadConfig(fromAsset, ConfigJson());
    EXPECT_EQ(fromAsset.encryptKey, kShippedKey);

    // The settings file in the data folder overrides the asset ...
    const std::string fileKey = "ffffffffffffffffffffffffffffffff";
    {
        // The inner block closes the stream, so the text is on disk before the next configuration
        // is read.
        std::ofstream out(std::filesystem::path(world.dataPath()) / "settings.json");
        out << R"({"encryptKey": ")" << fileKey << R"("})";
    }
    ConfigInit fromFile;
    ReadConfig(fromFile, ConfigJson());
    EXPECT_EQ(fromFile.encryptKey, fileKey);

    // ... and the environment overrides both.
    const std::string environmentKey = "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee";
    // The last argument replaces an existing value. The settings file stays in place, so this also
    // shows that the environment wins over the file.
    setenv("KIVO_ENCRYPT_KEY", environmentKey.c_str(), 1);
    ConfigInit fromEnvironment;
    ReadConfig(fromEnvironment, ConfigJson());
    EXPECT_EQ(fromEnvironment.encryptKey, environmentKey);

    // A key of the wrong length is refused with a line that never shows it.
    setenv("KIVO_ENCRYPT_KEY", "short-key-text", 1);
    ConfigInit refused;
    ReadConfig(refused, ConfigJson());
    // The settings file still holds its own key, yet the result is the asset's key: a refused
    // variable falls back to the asset, not to the file.
    EXPECT_EQ(refused.encryptKey, kShippedKey);
    EXPECT_TRUE(world.logs().Contains("KIVO_ENCRYPT_KEY is not 32 bytes long"));
    // Goes through entries of every level and looks for each key used so far except the accepted
    // environment one.
    for (const engine::LogEntry& e : world.logs().Entries()) {
        EXPECT_EQ(e.message.find("short-key-text"), std::string::npos);
        EXPECT_EQ(e.message.find(kShippedKey), std::string::npos);
        EXPECT_EQ(e.message.find(fileKey), std::string::npos);
    }
}

TEST_F(GameConfigsManagerTest, SerialisedConfigurationMasksTheKey) {
    ConfigInit asset;
    ReadConfig(asset, ConfigJson());
    // ToLogJson does the masking, so the logger receives text that no longer contains the key.
    Kivo::Logg::LogSerializeObject(asset.ToLogJson());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].find(kShippedKey), std::string::npos);
    // The key is replaced by a fixed run of eight asterisks, so its length is not shown either.
    // Other fields stay readable.
    EXPECT_NE(Lines()[0].find("\"encryptKey\":\"********\""), std::string::npos);
    EXPECT_NE(Lines()[0].find("\"packageName\":\"p\""), std::string::npos);
}

} // namespace
