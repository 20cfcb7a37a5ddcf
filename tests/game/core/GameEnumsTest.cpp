/*
 * Pins the names and numbers of the game's enums, because both leave the code: names become parts
 * of keys and paths, and numbers are matched with ids in the song catalogue.
 */
#include <gtest/gtest.h>

#include "engine/core/EnumRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/SoundID.h"

namespace {

// The names are what stored keys, template paths and sound ids are made of.
TEST(GameEnums, WriteTheirMembersByName) {
    EXPECT_EQ(engine::Enum<Game::GameMode>::Names(), (std::vector<std::string>{"MakeOver", "MusicDance", "Piano"}));
    EXPECT_EQ(engine::Enum<Game::GameState>::Names(), (std::vector<std::string>{"Home", "Play", "Pause", "Over"}));
    EXPECT_EQ(Game::GameManager::TemplatePath(Game::GameMode::Piano), "GamePlay/Piano");
}

// Song ids are cast straight to SoundID, so a new sound inserted among the first ten would shift
// the songs behind it.
TEST(GameEnums, SoundIdsKeepTheirOrder) {
    const std::vector<std::string> names = engine::Enum<Game::SoundID>::Names();
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "Music01");
    EXPECT_EQ(names[9], "Music10");
    EXPECT_EQ(names[10], "music_menu_1");
    EXPECT_EQ(names.back(), "ui_not_enough_gold");
    EXPECT_EQ(Game::SoundName(Game::SoundID::ui_click), "ui_click");
    // Counted from zero, so ui_click is the fifteenth name.
    EXPECT_EQ(static_cast<int>(Game::SoundID::ui_click), 14);
}

} // namespace
