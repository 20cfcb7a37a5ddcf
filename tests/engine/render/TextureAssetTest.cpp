/*
 * Checks loading a single image file as a texture asset, from good bytes, broken bytes and no file
 * at all. Bytes are written with an extension but loaded by a path without one, and the error log
 * shows which failures are reported.
 */
#include "engine/render/TextureAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/ImageConversion.h"
#include "engine/testing/World.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::LogLevel;
using engine::Resources;
using engine::TextureAsset;

class TextureAssetTest : public ::testing::Test {
protected:
    engine::testing::World world;
    rendertest::TestAssets assets{world};

    // Encodes a real PNG with red at x = 0 and blue at x = 1, so that a decoded pixel also proves
    // the column order.
    static std::vector<std::uint8_t> RedAndBlue() {
        engine::Texture2D texture(2, 1);
        texture.SetPixels32({Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
        return engine::ImageConversion::EncodeToPNG(texture);
    }
};

TEST_F(TextureAssetTest, APngNamedJpgDecodesAndIsCachedByPath) {
    // PNG bytes under a .jpg name: decoding must go by the content, not by the extension.
    assets.WriteBytes("Icons/badge.jpg", RedAndBlue());
    TextureAsset* asset = Resources::Load<TextureAsset>("Icons/badge");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->texture(), nullptr);
    EXPECT_EQ(asset->texture()->name, "badge");
    EXPECT_EQ(asset->texture()->width(), 2);
    EXPECT_EQ(asset->texture()->GetPixel32(1, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(Resources::Load<TextureAsset>("Icons/badge"), asset);

    // The whole-image sprite is made once.
    ASSERT_NE(asset->sprite(), nullptr);
    EXPECT_EQ(asset->sprite(), asset->sprite());
    EXPECT_EQ(asset->sprite()->rect.width, 2.0f);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
}

TEST_F(TextureAssetTest, AFileThatDoesNotDecodeLoadsAsNullWithOneErrorNamingIt) {
    // Begins like a PNG but breaks off after seven bytes, so decoding cannot succeed.
    assets.WriteBytes("Icons/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(Resources::Load<TextureAsset>("Icons/broken"), nullptr);
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.logs().Contains(LogLevel::Error, "Icons/broken.png"));
    EXPECT_EQ(Resources::Load<TextureAsset>("Icons/missing"), nullptr);
    // Still one: an absent file gives null without adding an error, unlike a broken one.
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 1);
}

} // namespace
