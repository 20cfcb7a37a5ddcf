/*
 * Builds the list of sprite names expected in each of five atlases, loads the atlases through
 * Resources and checks them both ways: each listed name must resolve, and the sprite count must
 * equal the length of the list. Small helpers expand numbered ranges and add prefixes, so the item
 * skins are written once and serve both the icon and the character atlas. The error log is read
 * last, so it covers the loads before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/World.h"

namespace {

using engine::LogLevel;
using engine::SpriteAtlas;

// Both ends are inclusive, and a last below first gives an empty list. Padding touches only
// numbers under ten: "song_" from 1 to 10 gives song_01 to song_09, then song_10.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last, bool twoDigits = false) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + (twoDigits && i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

// Duplicates are kept, so a name present in two groups would be counted twice and upset the sprite
// count comparison.
std::vector<std::string> Join(std::vector<std::vector<std::string>> groups) {
    std::vector<std::string> all;
    for (auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// The item skins of the character rig; each has a part frame and an icon.
std::vector<std::string> ItemSkins() {
    // Gives 6 + 3 + 2 + 2 + 6 + 6 + 4 + 4 = 33 names. The icon atlas therefore expects 10 songs +
    // 33 = 43 sprites, and the character atlas 33 + 4 = 37.
    return Join({Numbered("body_", 1, 6), Numbered("head_cat_", 1, 3), Numbered("head_dog_", 1, 2),
                 Numbered("head_fox_", 1, 2), Numbered("arm_", 1, 6), Numbered("leg_", 1, 6), Numbered("hat_", 1, 4),
                 Numbered("wing_", 1, 4)});
}

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) out.push_back(prefix + name);
    return out;
}

// The names the game's screens, modes and catalogues ask the shipped atlases for.
TEST(PlaceholderArtTest, EveryAtlasLoadsCleanAndHoldsTheNamesTheGameUses) {
    engine::testing::World world;
    struct Case {
        const char* atlas;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"Sprites/Gameplay",
         Join({Numbered("note_dance_", 0, 2),
               {"note_trail", "piano_note_0_a", "piano_note_0_b", "piano_note_1_a", "piano_note_1_b", "piano_note_2_a",
                "piano_note_2_b", "piano_note_3_a", "piano_note_3_b", "piano_key_idle", "piano_key_pressed",
                "lane_line", "catch_zone_mask", "hit_line"}})},
        {"Sprites/Effects", {"sparkle", "dot", "ring", "star", "coin"}},
        {"Sprites/UI",
         Join({{"panel", "popup", "btn_green", "btn_blue", "btn_pink", "switch_on", "switch_off", "knob", "heart",
                "coin", "star_on", "star_off", "progress_back", "progress_fill", "badge_perfect", "badge_miss",
                "combo_deco", "tutorial_hand", "icon_home", "icon_settings", "icon_music", "icon_sound",
                "icon_vibrate", "icon_collection", "icon_minigame", "icon_play", "icon_back", "icon_delete",
                "icon_ad", "icon_lock", "frame_select"},
               Numbered("cd_", 0, 3), Numbered("bg_rarity_", 0, 4),
               Prefixed("tab_", {"body_on", "body_off", "head_on", "head_off", "arm_on", "arm_off", "leg_on",
                                 "leg_off", "hat_on", "hat_off", "wing_on", "wing_off"})})},
        {"Sprites/Icons", Join({Numbered("song_", 1, 10, true), Prefixed("icon_", ItemSkins())})},
        {"Sprites/Char", Join({ItemSkins(), {"cat3_body", "cat3_head", "cat3_arm", "cat3_leg"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atlas);
        const SpriteAtlas* atlas = engine::Resources::Load<SpriteAtlas>(c.atlas);
        // Stops the whole test at the first atlas that fails to load, since the checks below
        // dereference the pointer.
        ASSERT_NE(atlas, nullptr);
        // An exact match, so a sprite added to an atlas must be added to its list here too.
        EXPECT_EQ(atlas->spriteCount(), static_cast<int>(c.names.size()));
        for (const std::string& name : c.names) EXPECT_NE(atlas->GetSprite(name), nullptr) << name;
    }
    // Panels and buttons stretch by their nine-slice border.
    const SpriteAtlas* ui = engine::Resources::Load<SpriteAtlas>("Sprites/UI");
    ASSERT_NE(ui, nullptr);
    for (const char* sliced : {"panel", "popup", "btn_green", "progress_fill"})
        EXPECT_GT(ui->GetSprite(sliced)->border.x, 0.0f) << sliced;
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
}

} // namespace
