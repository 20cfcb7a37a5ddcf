#include <gtest/gtest.h>

#include <string>

#include "engine/scenes/Prefabs.h"
#include "engine/testing/World.h"

namespace {

// Every template the game links builds, twice alike, without an error line.
TEST(GameTemplates, EveryBuilderBuildsCleanly) {
    engine::testing::World world;
    for (const std::string& problem : engine::Prefabs::CheckAllBuilders()) ADD_FAILURE() << problem;
    for (const char* path : {"Screens/HomeUI", "Screens/MusicDanceUI", "Screens/NotificationUI", "GamePlay/MakeOver",
                             "GamePlay/MusicDance", "GamePlay/Piano", "Notes/NoteDance", "Notes/NotePiano"})
        EXPECT_TRUE(engine::Prefabs::Has(path)) << path;
}

} // namespace
