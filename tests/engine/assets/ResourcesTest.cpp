/*
 * Checks how Resources finds, caches and unloads assets by a path relative to the assets folder
 * and without an extension. Each test writes files through the world, loads them as a given type
 * and compares the returned pointers, since a repeated load must give the same object. The type
 * asked for decides the outcome: one JSON file can be read as a config or as text, but not as a
 * GameObject. Log counts tell apart the silent failures, such as a missing file, from those that
 * must report an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ConfigAsset.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/World.h"

using engine::LogLevel;
using engine::Resources;
using engine::TextAsset;

namespace assetstest {

// Only High is loaded from a file; Medium is the default, so the two can't be confused.
enum class Quality { Low, Medium, High };

// Stands for a game's settings class. Its field names must match the JSON keys, and the
// registration further down is what lets Resources create it.
class GraphicsConfig : public engine::ConfigAsset {
    ENGINE_OBJECT(GraphicsConfig, engine::ConfigAsset, "Test", 0)

public:
    int frameRate = 60;
    std::string title = "untitled";
    Quality quality = Quality::Medium;

    void Read(const engine::JsonFields& f) override {
        f.Read("frameRate", frameRate);
        f.Read("title", title);
        f.ReadEnum("quality", quality);
    }
};

// A class that forgot to register: it can't be made from a file.
class UnregisteredConfig : public engine::ConfigAsset {
    // The declaration is otherwise complete, so a failed load can only come from the missing
    // ENGINE_CONFIG_ASSET line.
    ENGINE_OBJECT(UnregisteredConfig, engine::ConfigAsset, "Test", 0)

public:
    void Read(const engine::JsonFields&) override {}
};

} // namespace assetstest

ENGINE_ENUM(assetstest::Quality, "Quality", "Test",
            {{"Low", assetstest::Quality::Low}, {"Medium", assetstest::Quality::Medium}, {"High", assetstest::Quality::High}});
ENGINE_CONFIG_ASSET(assetstest::GraphicsConfig);

namespace assetstest {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(ResourcesTest, TextAssetIsReadFromTheAssetsFolder) {
    // Compared in full after loading, final newline included, so the text must arrive unaltered.
    const std::string table = "key,en,fr\nhello,Hello,Bonjour\n";
    world.WriteAsset("Localization/Languages.csv", table);
    TextAsset* text = Resources::Load<TextAsset>("Localization/Languages");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), table);
    EXPECT_EQ(text->name(), "Languages");
    EXPECT_EQ(text->path(), "Localization/Languages");
    EXPECT_EQ(Resources::Load<TextAsset>("Localization/Languages"), text) << "cached";

    // Unloading drops it; the next load reads the file again.
    world.WriteAsset("Localization/Languages.csv", "changed");
    // The file is changed first and unloaded second; until the unload, the cached object would
    // answer. The old pointer must not be used after this.
    Resources::UnloadAsset(text);
    EXPECT_EQ(Resources::Load<TextAsset>("Localization/Languages")->text(), "changed");

    // The silent load has to be checked before LoadRequired, which logs an error for the same
    // path.
    EXPECT_EQ(Resources::Load<TextAsset>("Localization/Missing"), nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0) << "a plain load of a missing path is silent";
    EXPECT_EQ(Resources::LoadRequired<TextAsset>("Localization/Missing"), nullptr);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "Localization/Missing"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // The file really is written outside the folder, so a null result below comes from refusing
    // the path and not from a missing file.
    world.WriteAsset("../outside.txt", "secret");
    world.WriteAsset("inside.txt", "fine");
    EXPECT_NE(Resources::Load<TextAsset>("inside"), nullptr);
    // The third path goes down one folder and up two, so it also ends outside. "./inside" would
    // stay within the folder and is refused all the same: dot segments aren't accepted in a path.
    for (const char* path : {"../outside", "/etc/hostname", "a/../../outside", "C:\\outside", "./inside"}) {
        SCOPED_TRACE(path);
        world.logs().Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        // An error is required here, whereas a well-formed path with no file gives null silently.
        EXPECT_EQ(world.logs().Count(LogLevel::Error), 1);
    }
}

TEST_F(ResourcesTest, ConfigAssetReadsItsFileOnceAndKeepsDefaultsOfBadFields) {
    world.WriteAsset("Kivo/ConfigInit.json", R"({"frameRate": 29.97, "title": "Cat Dance", "quality": "High"})");
    auto* config = Resources::Load<GraphicsConfig>("Kivo/ConfigInit");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name(), "ConfigInit");
    // 29.97 is not cut down to 29: the field is rejected and the default stays, while title and
    // quality are still read.
    EXPECT_EQ(config->frameRate, 60);
    EXPECT_EQ(config->title, "Cat Dance");
    EXPECT_EQ(config->quality, Quality::High);
    const auto errors = world.logs().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Config 'Kivo/ConfigInit': field 'frameRate' should be an integer");

    EXPECT_EQ(Resources::Load<GraphicsConfig>("Kivo/ConfigInit"), config);
    // Works because the object is in the cache already; the file alone doesn't say which class to
    // make.
    EXPECT_EQ(Resources::Load<engine::ConfigAsset>("Kivo/ConfigInit"), config) << "by its base class once loaded";
    // The log was not cleared, so a second reading of the file would have raised the count to 2.
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 1) << "read once";
}

TEST_F(ResourcesTest, BrokenConfigFileGivesOneErrorAndAllDefaults) {
    // A cut-off document, and one whose number is beyond the double range.
    const std::pair<std::string, std::string> files[] = {{"Broken", R"({"frameRate": 30, "title": )"},
                                                         {"Huge", R"({"frameRate": 30, "a": 1e400})"}};
    // Each text gets its own name, since a cached asset would otherwise answer the second load.
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        world.logs().Clear();
        world.WriteAsset("Kivo/" + name + ".json", text);
        auto* config = Resources::Load<GraphicsConfig>("Kivo/" + name);
        // A file that exists but can't be parsed still gives an object, filled with defaults. Only
        // a missing file gives null.
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->frameRate, 60);
        EXPECT_EQ(config->title, "untitled");
        EXPECT_EQ(world.logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "Config 'Kivo/" + name + "': not valid JSON"));
    }
}

TEST_F(ResourcesTest, WrongTypesAndUnregisteredClassesGiveNull) {
    world.WriteAsset("Kivo/ConfigInit.json", R"({"frameRate": 30})");
    // A missing file and a type the file can't provide both give null without an error, so the
    // count is checked before the unregistered class adds one.
    EXPECT_EQ(Resources::Load<GraphicsConfig>("Kivo/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<engine::GameObject>("Kivo/ConfigInit"), nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(Resources::Load<UnregisteredConfig>("Kivo/ConfigInit"), nullptr);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "ENGINE_CONFIG_ASSET"));
    // The same file read as text is fine.
    ASSERT_NE(Resources::Load<TextAsset>("Kivo/ConfigInit"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Kivo/ConfigInit")->text(), R"({"frameRate": 30})");
}

TEST_F(ResourcesTest, LoadAllReadsAFolder) {
    world.WriteAsset("Songs/b.json", R"({"title": "B"})");
    world.WriteAsset("Songs/a.json", R"({"title": "A"})");
    world.WriteAsset("Songs/Deep/c.json", R"({"title": "C"})");
    world.WriteAsset("Songs/notes.md", "not an asset");
    // The load goes into subfolders and skips the .md file. The results come in the byte order of
    // their paths, where the capital D of "Deep" precedes "a", and not in the order the files were
    // written.
    const auto configs = Resources::LoadAll<GraphicsConfig>("Songs");
    ASSERT_EQ(configs.size(), 3u);
    EXPECT_EQ(configs[0]->path(), "Songs/Deep/c");
    EXPECT_EQ(configs[1]->title, "A");
    EXPECT_EQ(configs[2]->title, "B");
}

} // namespace
} // namespace assetstest
