/*
 * Exercises loading a sprite atlas from a PNG page plus a JSON frame list of the same name, and
 * turning text paths in a config asset into sprites. A test first writes its files through the
 * fixture and then asks Resources for the asset, because the load reads what is there at that
 * moment. The world's log counts as a second result: a good load must leave no error, and a bad
 * frame or sprite path must leave exactly one. ItemConfig plays the consumer, passing its JSON
 * fields through SpriteReference into shared sprites.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteReference.h"
#include "engine/testing/World.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace atlastest {

// A catalogue entry with a picture, the way the game's configuration assets name sprites.
class ItemConfig : public engine::ConfigAsset {
    ENGINE_OBJECT(ItemConfig, engine::ConfigAsset, "Test", 0)

public:
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> badge;

    // Both fields go through the same resolver, so either may name an atlas frame
    // ("Sprites/UI/star") or a lone image ("Icons/badge"). A path that cannot be resolved leaves
    // its field null and logs an error, while the asset itself still loads.
    void Read(const engine::JsonFields& f) override {
        engine::SpriteReference::Read(f, "icon", icon);
        engine::SpriteReference::Read(f, "badge", badge);
    }
};

} // namespace atlastest

ENGINE_CONFIG_ASSET(atlastest::ItemConfig);

namespace atlastest {
namespace {

using engine::LogLevel;
using engine::Resources;
using engine::SpriteAtlas;

class SpriteAtlasTest : public ::testing::Test {
protected:
    engine::testing::World world;
    // Has to stay below world: members are built in declaration order and this one takes world in
    // its constructor. It is also destroyed before world.
    rendertest::TestAssets assets{world};

    void WriteText(const std::string& relative, const std::string& text) { assets.WriteText(relative, text); }
    void WritePng(const std::string& relative, int width, int height) { assets.WritePng(relative, width, height); }

    // A 64 x 32 page with a nine-sliced panel and a plain star.
    void WriteUiAtlas() {
        WritePng("Sprites/UI.png", 64, 32);
        // The star reaches exactly to the top of the page (10 + 22 = 32), so a frame touching the
        // edge must be accepted. It leaves out pivot, border and scale to bring out the defaults,
        // while the panel sets them to values that differ from those defaults.
        WriteText("Sprites/UI.json", R"({"frames": [
            {"name": "panel", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
             "pivot": {"x": 0.5, "y": 0}, "border": {"left": 8, "bottom": 6, "right": 4, "top": 2},
             "pixelsPerUnit": 64},
            {"name": "star", "rect": {"x": 34, "y": 10, "width": 20, "height": 22}}
        ]})");
    }
};

TEST_F(SpriteAtlasTest, FramesReadBackWithTheirRectPivotBorderAndScale) {
    WriteUiAtlas();
    SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Sprites/UI");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_EQ(atlas->name(), "UI");

    const auto panel = atlas->GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "panel");
    EXPECT_EQ(panel->texture, atlas->texture());
    EXPECT_EQ(panel->rect.width, 32.0f);
    EXPECT_EQ(panel->pivot, engine::Vector2(0.5f, 0.0f));
    // The vector holds left, bottom, right, top in that order. Four different numbers make a
    // swapped side show up.
    EXPECT_EQ(panel->border, engine::Vector4(8, 6, 4, 2));
    EXPECT_EQ(panel->pixelsPerUnit, 64.0f);

    // Left-out fields take the defaults.
    const auto star = atlas->GetSprite("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect.x, 34.0f);
    EXPECT_EQ(star->rect.y, 10.0f);
    EXPECT_EQ(star->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(star->border, engine::Vector4::zero);
    EXPECT_EQ(star->pixelsPerUnit, 100.0f);
    // Left, bottom, right and top as fractions of the 64 x 32 page: the right edge is 34 + 20 = 54
    // of 64, the top is 10 + 22 = 32 of 32.
    EXPECT_EQ(star->outerUV(), engine::Vector4(34.0f / 64, 10.0f / 32, 54.0f / 64, 1.0f));

    EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
    // A second load of the same path must hand back the same object, not a fresh copy.
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Sprites/UI"), atlas);
}

TEST_F(SpriteAtlasTest, ABadFrameIsLeftOutWithOneErrorNamingFileAndFrame) {
    WritePng("Sprites/Bad.png", 32, 32);
    // One good frame and five bad ones: no name, a repeated name, a rect past the page (30 + 8 =
    // 38 of 32), zero width, and side borders wider than the frame (5 + 5 = 10 of 8).
    WriteText("Sprites/Bad.json", R"({"frames": [
        {"name": "fine", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
        {"rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
        {"name": "fine", "rect": {"x": 8, "y": 0, "width": 8, "height": 8}},
        {"name": "outside", "rect": {"x": 30, "y": 0, "width": 8, "height": 8}},
        {"name": "empty", "rect": {"x": 0, "y": 0, "width": 0, "height": 8}},
        {"name": "wide_border", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}, "border": {"left": 5, "right": 5}}
    ]})");
    const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Sprites/Bad");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 1);
    // The first of the two frames called 'fine' wins; the second would have given x = 8.
    EXPECT_EQ(atlas->GetSprite("fine")->rect.x, 0.0f);
    const std::vector<std::string> errors = world.logs().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    // Frames are counted from zero, so the nameless second entry is reported as frame 1.
    for (const char* item : {"frame 1 has no name", "'fine' is listed twice", "'outside'", "'empty'", "'wide_border'"})
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, item)) << item;
    for (const std::string& line : errors) EXPECT_NE(line.find("Atlas 'Sprites/Bad'"), std::string::npos) << line;
}

TEST_F(SpriteAtlasTest, AnAtlasWithoutItsPageLoadsAsNull) {
    // The frame list is valid but no PNG is written beside it, and the load must fail on that
    // alone.
    WriteText("Sprites/Lost.json", R"({"frames": []})");
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Sprites/Lost"), nullptr);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "'Sprites/Lost.png' is missing"));
}

TEST_F(SpriteAtlasTest, SpriteFieldsResolveFramesAndLoneImages) {
    WriteUiAtlas();
    WritePng("Icons/badge.png", 4, 4);
    WriteText("Items/Hat.json", R"({"icon": "Sprites/UI/star", "badge": "Icons/badge"})");
    const auto* item = Resources::Load<ItemConfig>("Items/Hat");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    // Compares pointers: the field shares the atlas's own sprite instead of holding an equal copy.
    EXPECT_EQ(item->icon, Resources::Load<SpriteAtlas>("Sprites/UI")->GetSprite("star"));
    ASSERT_NE(item->badge, nullptr);
    EXPECT_EQ(item->badge->name, "badge");
    // A lone image becomes one sprite covering the full picture, here 4 pixels wide.
    EXPECT_EQ(item->badge->rect.width, 4.0f);
}

TEST_F(SpriteAtlasTest, AMissingSpriteGivesOneErrorNamingFileFieldAndSprite) {
    WriteUiAtlas();
    struct Case {
        const char* what;
        const char* json;
        const char* problem;
    };
    // The first path reaches a real atlas but no such frame, the second finds no atlas at all, and
    // the third is turned down for its form, before it could name anything.
    const std::vector<Case> cases{
        {"missing frame", R"({"icon": "Sprites/UI/crown"})", "the atlas 'Sprites/UI' has no frame 'crown' (sprite 'Sprites/UI/crown')"},
        {"missing atlas", R"({"icon": "Sprites/Nowhere/crown"})", "'Sprites/Nowhere/crown'"},
        {"not a path", R"({"icon": "../UI/star"})", "'../UI/star' is not a resource path"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the errors of earlier cases would add up and break the count of one below.
        world.logs().Clear();
        // A new path for each case, since Resources may answer a known path with the asset it has
        // already loaded.
        const std::string path = "Items/Case" + std::to_string(index++);
        WriteText(path + ".json", c.json);
        const auto* item = Resources::Load<ItemConfig>(path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->icon, nullptr);
        const std::vector<std::string> errors = world.logs().Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Config '" + path + "': field 'icon'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace atlastest
