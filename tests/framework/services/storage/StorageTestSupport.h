/*
 * Gives storage tests a running hub over a test world, plus a sample record to save in it. The
 * fixture points the application at its own assets folder, builds the hub and keeps a pointer to
 * the storage manager; its helpers turn file names into paths, read files back and search the log.
 * Board compares by value, so a test can store one, load it and check for equality. The world
 * member is built first and destroyed last, since the other paths derive from it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/testing/World.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/ModuleType.h"
#include "framework/services/storage/StorageManager.h"
#include "framework/services/storage/XmlFields.h"

namespace storagetest {

inline constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// A saved record as the stores see it: JSON through nlohmann, XML through
// its field description.
struct Board {
    std::string name;
    int score = 0;
    float speed = 0.0f;
    bool done = false;
    std::vector<int> items;

    // The names equal the JSON keys in to_json and from_json, so a new field has to be added in
    // all three places; operator== picks it up by itself.
    void Describe(Kivo::XmlFields& fields) {
        fields.Field("name", name);
        fields.Field("score", score);
        fields.Field("speed", speed);
        fields.Field("done", done);
        fields.Field("items", items);
    }
    bool operator==(const Board&) const = default;
};
inline void to_json(nlohmann::json& j, const Board& b) {
    j = nlohmann::json{{"name", b.name}, {"score", b.score}, {"speed", b.speed}, {"done", b.done}, {"items", b.items}};
}
// Fields a file leaves out keep their defaults; wrong kinds throw.
inline void from_json(const nlohmann::json& j, Board& b) {
    // contains() is asked first because at() throws on a missing key. The reads run in order, so a
    // wrong kind in speed throws after name and score have already been overwritten.
    if (j.contains("name")) j.at("name").get_to(b.name);
    if (j.contains("score")) j.at("score").get_to(b.score);
    if (j.contains("speed")) j.at("speed").get_to(b.speed);
    if (j.contains("done")) j.at("done").get_to(b.done);
    if (j.contains("items")) j.at("items").get_to(b.items);
}

// The items are unsorted and the name holds a three-byte UTF-8 character, so reordering or a
// broken encoding shows up as inequality. 1.5 is exact in binary, so the plain float comparison
// survives a trip through text.
inline Board SampleBoard() { return Board{"Level \xE2\x98\x85", 42, 1.5f, true, {3, 1, 2}}; }

// A fresh world with a hub holding the configuration and storage modules,
// a packaged assets folder of its own and the shipped-length key.
class StorageFixture {
public:
    explicit StorageFixture(bool withConfigs = true) {
        unsetenv("KIVO_ENCRYPT_KEY");
        assets = world.dataPath() + "-assets";
        std::filesystem::create_directories(assets);
        engine::Application::SetAssetsPath(assets);
        modules = std::make_unique<Kivo::MainModules>();
        modules->SetModules(withConfigs ? (Kivo::ModuleType::GameConfigsManager | Kivo::ModuleType::StorageManager)
                                        : Kivo::ModuleType::StorageManager);
        config = std::make_unique<Kivo::ConfigInit>();
        config->encryptKey = kKey;
        // The hub receives raw pointers while the fixture keeps ownership of both objects. The
        // assets path and the key are set before this call, and Storage() is asked after it.
        Kivo::MainBuilder::CreateHub(modules.get(), config.get());
        storage = Kivo::Main::Storage();
    }
    ~StorageFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(assets, ignored);
    }

    std::string DataFile(const std::string& name) const { return engine::Files::Join(world.dataPath(), name); }
    std::string AssetFile(const std::string& name) const { return engine::Files::Join(assets, name); }
    // A file that cannot be read gives an empty vector, the same result as an empty file.
    std::vector<std::uint8_t> Bytes(const std::string& path) const {
        return engine::Files::ReadBytes(path).value_or(std::vector<std::uint8_t>{});
    }
    std::string Text(const std::string& path) const { return engine::Files::ReadText(path).value_or(""); }
    bool Logged(std::string_view text) { return world.logs().Contains(text); }
    // No line of the run carries the key text.
    bool KeyNeverLogged() { return !world.logs().Contains(kKey); }

    engine::testing::World world;
    std::string assets;
    std::unique_ptr<Kivo::MainModules> modules;
    std::unique_ptr<Kivo::ConfigInit> config;
    Kivo::StorageManager* storage = nullptr;
};

} // namespace storagetest
