#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

namespace {

using engine::Color32;
using engine::Graphics;
using engine::LogLevel;
using engine::Rect;
using engine::RenderTexture;
using engine::Texture2D;

class RenderTextureTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

// Red grows across, green grows up, blue marks the top half: a linear
// picture, so a bilinear shrink has an exact expected value at each pixel.
Texture2D Picture(int width, int height) {
    Texture2D texture(width, height);
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.emplace_back(static_cast<std::uint8_t>(std::lround(x * 255.0 / (width - 1))),
                                static_cast<std::uint8_t>(std::lround(y * 255.0 / (height - 1))),
                                y >= height / 2 ? 255 : 0, 255);
    texture.SetPixels32(pixels);
    return texture;
}

TEST_F(RenderTextureTest, BlitThenReadPixelsGivesTheScaledImage) {
    const Texture2D source = Picture(1000, 500);

    // The way an image is shrunk: draw it into a temporary target, read it back.
    std::shared_ptr<RenderTexture> target =
        RenderTexture::GetTemporary(128, 64, 0, engine::RenderTextureFormat::ARGB32);
    RenderTexture::SetActive(target);
    Graphics::Blit(source, *target);
    Texture2D scaled(128, 64, engine::TextureFormat::RGBA32, false);
    scaled.ReadPixels(Rect(0, 0, 128, 64), 0, 0);
    scaled.Apply();
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(target);

    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color32 p = scaled.GetPixel32(x, y);
            const double sourceX = (x + 0.5) * 1000.0 / 128.0 - 0.5;
            const double sourceY = (y + 0.5) * 500.0 / 64.0 - 0.5;
            ASSERT_NEAR(p.r, sourceX * 255.0 / 999.0, 1.5) << x << "," << y;
            ASSERT_NEAR(p.g, sourceY * 255.0 / 499.0, 1.5) << x << "," << y;
            ASSERT_EQ(p.b, y >= 32 ? 255 : 0) << x << "," << y;
        }
    }
    // The temporary comes back from the pool for the next image of that size.
    EXPECT_EQ(RenderTexture::GetTemporary(128, 64), target);
    EXPECT_NE(RenderTexture::GetTemporary(128, 64), target);
}

TEST_F(RenderTextureTest, BlitUpscalesWithClampedEdges) {
    Texture2D source(2, 1);
    source.wrapMode = engine::TextureWrapMode::Repeat;
    source.SetPixels32({Color32(0, 0, 0, 255), Color32(200, 0, 0, 255)});
    RenderTexture target(4, 1);
    Graphics::Blit(source, target);
    // Edge pixels keep their own colour rather than mixing with the far edge.
    EXPECT_EQ(target.pixels()[0].r, 0);
    EXPECT_EQ(target.pixels()[1].r, 50);
    EXPECT_EQ(target.pixels()[2].r, 150);
    EXPECT_EQ(target.pixels()[3].r, 200);
}

TEST_F(RenderTextureTest, ReadPixelsCopiesABlockToAnOffset) {
    auto target = std::make_shared<RenderTexture>(4, 4);
    for (size_t i = 0; i < target->pixels().size(); ++i) target->pixels()[i] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
    RenderTexture::SetActive(target);
    Texture2D texture(3, 3);
    texture.ReadPixels(Rect(1, 2, 2, 2), 1, 0);
    EXPECT_EQ(texture.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.GetPixel32(1, 0).r, 9);   // target (1, 2)
    EXPECT_EQ(texture.GetPixel32(2, 0).r, 10);  // target (2, 2)
    EXPECT_EQ(texture.GetPixel32(1, 1).r, 13);  // target (1, 3)
    EXPECT_EQ(texture.GetPixel32(2, 1).r, 14);
}

TEST_F(RenderTextureTest, ReadPixelsOutsideOrWithoutATargetChangesNothing) {
    Texture2D texture(4, 4);
    texture.SetPixel(0, 0, engine::Color::red);
    const auto before = texture.GetPixels32();

    texture.ReadPixels(Rect(0, 0, 4, 4), 0, 0);  // nothing active
    RenderTexture::SetActive(std::make_shared<RenderTexture>(4, 4));
    texture.ReadPixels(Rect(2, 0, 4, 4), 0, 0);  // beyond the target
    texture.ReadPixels(Rect(0, 0, 4, 4), 1, 0);  // beyond the texture

    EXPECT_EQ(world.logs().Count(LogLevel::Error), 3);
    EXPECT_EQ(texture.GetPixels32(), before);
    EXPECT_EQ(RenderTexture::GetTemporary(0, 4), nullptr);
}

} // namespace
