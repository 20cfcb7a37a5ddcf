/*
 * Checks the lookups between names and numbers for layers, sorting layers and tags, which are
 * filled from built-in entries plus a settings file in the assets folder. Two tests use the
 * shipped settings, and the last one points the application at a folder with faulty entries. That
 * path is static state, so the last test saves it and puts it back.
 */
#include "engine/core/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"

namespace {

using engine::LayerMask;
using engine::SortingLayer;
using engine::Tags;

// Tied to the shipped settings file: moving KeyBoard from index 8 or reordering the sorting layers
// there means updating the numbers here.
TEST(TagsAndLayers, TheShippedSettingsAddTheGamesEntriesToTheBuiltInOnes) {
    engine::testing::World world;

    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("KeyBoard"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "KeyBoard");
    // Bit 8 is 256 and Default is bit 0, so the mask is 257; the order of the names makes no
    // difference.
    EXPECT_EQ(LayerMask::GetMask({"KeyBoard", "Default"}), (1 << 8) | 1);
    EXPECT_TRUE(Tags::Exists("Note"));
    EXPECT_TRUE(Tags::Exists("Player"));
    EXPECT_TRUE(Tags::Exists("MainCamera"));
    EXPECT_TRUE(Tags::Exists("Untagged"));

    // Draw order is the file's order; ids stay what the file gave.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Background"), 0);
    // A sorting layer has two numbers: its value is the position in the draw order, its id is
    // fixed by the file. Default is drawn second, so its value is 1 although its id is 0.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 1);
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Gameplay"), SortingLayer::GetLayerValueFromName("UI"));
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID("Effects")), "Effects");
    EXPECT_TRUE(world.logs().Messages(engine::LogLevel::Error).empty());
}

TEST(TagsAndLayers, UnknownNamesWarnAndGiveNothing) {
    engine::testing::World world;

    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
    // The unknown name adds no bit and the known one still counts.
    EXPECT_EQ(LayerMask::GetMask({"Water", "KeyBoard"}), 1 << 8);
    // One warning from NameToLayer and one from GetMask above.
    EXPECT_EQ(world.logs().CountContaining("Unknown layer \"Water\""), 2);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Layer numbers run from 0 to 31, the bits of a mask, so 32 and -1 lie just past each end.
    // Number 3 is in range but has no name.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // Unlike the -1 for layers, an unknown sorting layer gives 0, which is also a real id and a
    // real value. Callers can't detect the failure from the result.
    EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nowhere"), 0);
}

TEST(TagsAndLayers, BadEntriesAreLeftOutWithOneErrorEach) {
    engine::testing::World world;
    const std::string folder = world.dataPath() + "/project";
    std::filesystem::create_directories(folder + "/Engine");
    // Good and bad entries are mixed: index 40 is out of range, index 0 belongs to the built-in
    // Default, "Back" appears twice and "Nope" is no layer. Only "Keys", the first "Back" and the
    // first ignored pair should survive.
    std::ofstream(folder + "/Engine/TagsAndLayers.json") << R"({
        "layers": [{"index": 40, "name": "Far"}, {"index": 0, "name": "Ground"}, {"index": 9, "name": "Keys"}],
        "tags": ["Note"],
        "sortingLayers": [{"name": "Back", "id": 3}, {"name": "Back", "id": 4}],
        "ignoredCollisions": [{"a": "Keys", "b": "Default"}, {"a": "Nope", "b": "Default"}]
    })";
    const std::string shipped = engine::Application::assetsPath();
    // Must come after the file is written and before the first lookup, so that the lookups below
    // see these settings.
    engine::Application::SetAssetsPath(folder);

    EXPECT_EQ(LayerMask::NameToLayer("Keys"), 9);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(world.logs().CountContaining("field 'layers[0]'"), 1);
    EXPECT_EQ(world.logs().CountContaining("field 'layers[1]'"), 1);
    EXPECT_EQ(world.logs().CountContaining("field 'sortingLayers[1]'"), 1);
    // The default sorting layer is always there, first when the file leaves it out.
    ASSERT_EQ(SortingLayer::layers().size(), 2u);
    EXPECT_EQ(SortingLayer::layers()[0].name, "Default");
    // Default takes position 0, which pushes the file's only accepted layer to 1; its id of 3
    // plays no part.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Back"), 1);
    // The physics matrix starts from the pairs the file ignores.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(9, 0));
    // The file lists the pair once, as Keys and Default, and it holds in both directions.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(0, 9));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(0, 0));
    EXPECT_EQ(world.logs().CountContaining("field 'ignoredCollisions[1]'"), 1);

    engine::Application::SetAssetsPath(shipped);
}

} // namespace
