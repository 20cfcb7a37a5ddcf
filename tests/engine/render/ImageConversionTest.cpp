/*
 * Encodes small textures to PNG and JPEG, loads them back and compares pixels, size and row order,
 * then feeds the loader oversized and damaged files. Textures hold their bottom row first while
 * image files hold the top row first, so a load has to flip the rows. The helpers build pictures
 * whose content is known or repeatable, and the failure tests pass through ExpectRefused, which
 * demands one logged error and an untouched texture.
 */
#include "engine/render/ImageConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/ImageCodec.h"
#include "engine/testing/World.h"
#include "tests/support/PngHeader.h"

namespace {

using engine::Color32;
using engine::ImageCodec;
using engine::ImageConversion;
using engine::LogLevel;
using engine::Texture2D;
using Bytes = std::vector<std::uint8_t>;

// Six distinct colours; texture row 0 is the bottom row.
Texture2D ThreeByTwo() {
    Texture2D texture(3, 2);
    // The alphas 40 and 0 sit on pixels that still have colour, so a codec that scaled colour by
    // alpha or dropped the colour of clear pixels would fail the exact comparison. The fourth
    // entry is texel (0, 1), the top left one.
    texture.SetPixels32({Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                         Color32(10, 20, 30, 40), Color32(200, 100, 50, 0), Color32(1, 2, 3, 255)});
    return texture;
}

// A smooth picture JPEG keeps well: a gradient across and up.
Texture2D Gradient(int width, int height) {
    // Both sides must be at least 2, because the steps divide by side - 1. At width 32 red runs
    // from 0 at x = 0 to 255 at x = 31.
    Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 255 / (width - 1)),
                                           static_cast<std::uint8_t>(y * 255 / (height - 1)), 128, 255));
    return texture;
}

// The seed is fixed, so two calls with the same size give the same picture. Random colour hardly
// compresses, which keeps the encoded files long enough to cut and damage.
Texture2D Noise(int width, int height) {
    std::mt19937 random(7);
    std::vector<Color32> pixels(static_cast<size_t>(width * height));
    for (Color32& p : pixels)
        p = Color32(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                    static_cast<std::uint8_t>(random()), 255);
    Texture2D texture(width, height);
    texture.SetPixels32(pixels);
    return texture;
}

// A real PNG whose header is rewritten to claim another size (CRC fixed up).
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    return testsupport::WithClaimedSize(ImageConversion::EncodeToPNG(Noise(4, 4)), width, height);
}

// A real JPEG whose frame header claims another size.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = ImageConversion::EncodeToJPG(Noise(8, 8));
    // Looks for the frame header marker, FF C0 for baseline or FF C2 for progressive, starting
    // after the two-byte start marker. Two length bytes and one precision byte follow it, so the
    // height lies at i + 5 and the width at i + 7, high byte first: 60000 is written as EA 60. The
    // loop bound keeps these writes inside the file.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    // Reports the failure but still returns the file, since the function has to give a value back.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// Each test gets a fresh fixture, and with it a world whose log the tests read to count errors.
class ImageConversionTest : public ::testing::Test {
protected:
    engine::testing::World world;

    // The load fails with one error line and the texture as it was.
    void ExpectRefused(const Bytes& bytes, const std::string& errorText) {
        // Apply brings the update count to 1 before the load. The count checked at the end is
        // still 1 only if the refused load applied nothing.
        Texture2D texture = ThreeByTwo();
        texture.Apply();
        const std::vector<Color32> before = texture.GetPixels32();
        // Callers run this in a loop, so errors logged by an earlier case must not be counted
        // here.
        world.logs().Clear();
        EXPECT_FALSE(ImageConversion::LoadImage(texture, bytes));
        EXPECT_EQ(world.logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(world.logs().Contains(LogLevel::Error, errorText)) << world.logs().Messages(LogLevel::Error)[0];
        EXPECT_EQ(texture.width(), 3);
        EXPECT_EQ(texture.height(), 2);
        EXPECT_EQ(texture.GetPixels32(), before);
        EXPECT_EQ(texture.updateCount(), 1);
    }
};

TEST_F(ImageConversionTest, PngRoundTripsExactlyWithTheFilesTopRowOnTop) {
    const Texture2D original = ThreeByTwo();
    // The fast effort (screen captures) only compresses less.
    for (const engine::PngEffort effort : {engine::PngEffort::Compact, engine::PngEffort::Fast}) {
        const Bytes png = ImageConversion::EncodeToPNG(original, effort);
        ASSERT_FALSE(png.empty());

        // The file itself stores the top row first: its top-left pixel is texture (0, 1).
        const engine::ImageDecodeResult file = ImageCodec::Decode(png);
        ASSERT_TRUE(file);
        EXPECT_EQ((Bytes(file.image.rgba.begin(), file.image.rgba.begin() + 4)), (Bytes{10, 20, 30, 40}));

        // Starts at another size than the file, so the load has to resize the texture.
        Texture2D loaded(2, 2);
        ASSERT_TRUE(ImageConversion::LoadImage(loaded, png));
        EXPECT_EQ(loaded.width(), 3);
        EXPECT_EQ(loaded.height(), 2);
        EXPECT_EQ(loaded.GetPixels32(), original.GetPixels32());
        // A new texture has had no update, so the one counted here comes from LoadImage itself.
        EXPECT_EQ(loaded.updateCount(), 1);
    }
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 0);
}

TEST_F(ImageConversionTest, JpegRoundTripsWithinASmallTolerance) {
    const Texture2D original = Gradient(32, 16);
    const Bytes jpeg = ImageConversion::EncodeToJPG(original);
    ASSERT_FALSE(jpeg.empty());
    Texture2D loaded(2, 2);
    ASSERT_TRUE(ImageConversion::LoadImage(loaded, jpeg));
    ASSERT_EQ(loaded.width(), 32);
    ASSERT_EQ(loaded.height(), 16);
    int worst = 0;
    // Only the three colour channels are compared, since JPEG stores no alpha.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(loaded.GetPixel32(x, y)[c]) - int(original.GetPixel32(x, y)[c])));
    EXPECT_LE(worst, 12);
    // Orientation: the top of the file is the top of the texture.
    EXPECT_GT(loaded.GetPixel32(0, 15).g, 230);
    // Green is 0 in the bottom row and 255 in the top one, so a picture loaded upside down would
    // miss both bounds.
    EXPECT_LT(loaded.GetPixel32(0, 0).g, 25);
}

TEST_F(ImageConversionTest, DecodingIntoABufferLaysRowsOutAsAskedAndChecksItsSize) {
    const Texture2D original = ThreeByTwo();
    for (const Bytes& file : {ImageConversion::EncodeToPNG(original), ImageConversion::EncodeToJPG(Gradient(16, 8))}) {
        const engine::ImageDecodeResult topDown = ImageCodec::Decode(file);
        ASSERT_TRUE(topDown);
        const size_t row = static_cast<size_t>(topDown.image.width) * 4;
        Bytes bottomUp(topDown.image.rgba.size());
        // DecodeInto returns its error text, so an empty string means success.
        ASSERT_EQ(ImageCodec::DecodeInto(file, bottomUp, engine::ImageRowOrder::BottomUp), "");
        for (size_t y = 0; y < static_cast<size_t>(topDown.image.height); ++y) {
            // Row y counted from the bottom is row height - 1 - y from the top: with two rows, 0
            // and 1 change places.
            const size_t flipped = static_cast<size_t>(topDown.image.height) - 1 - y;
            EXPECT_TRUE(std::equal(bottomUp.begin() + y * row, bottomUp.begin() + (y + 1) * row,
                                   topDown.image.rgba.begin() + flipped * row));
        }
        // One RGBA pixel short of what the picture needs, which must give an error text.
        Bytes small(bottomUp.size() - 4);
        EXPECT_FALSE(ImageCodec::DecodeInto(file, small).empty());
    }
}

TEST_F(ImageConversionTest, TheSignatureDecidesTheFormat) {
    EXPECT_EQ(ImageCodec::DetectFormat(ImageConversion::EncodeToPNG(ThreeByTwo())), engine::ImageFileFormat::Png);
    EXPECT_EQ(ImageCodec::DetectFormat(ImageConversion::EncodeToJPG(ThreeByTwo())), engine::ImageFileFormat::Jpeg);
    EXPECT_EQ(ImageCodec::DetectFormat(Bytes{'G', 'I', 'F', '8'}), engine::ImageFileFormat::Unknown);
}

TEST_F(ImageConversionTest, ASizeAboveTheLimitsIsRefusedFromTheHeader) {
    // Each would need gigabytes (or, for the pixel count, 256 MB) if its
    // buffer were made; under the sanitizers such an allocation would abort.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // 8193 x 1 has few pixels, so only a limit on the side can refuse it. 8192 x 8192 keeps each
    // side one shorter, but its 67,108,864 pixels at 4 bytes each are 256 MB, so it is the area
    // that must refuse it.
    const std::vector<Case> cases{
        {"png 100000 x 100000", PngClaiming(100000, 100000), "100000 x 100000"},
        {"png wider than a side", PngClaiming(8193, 1), "8193 x 1"},
        {"png above the pixel count", PngClaiming(8192, 8192), "8192 x 8192"},
        {"jpeg 60000 x 60000", JpegClaiming(60000, 60000), "60000 x 60000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The header read alone must already name the claimed size. The full load below then has
        // to fail with the same size in its one error line.
        const engine::ImageHeader header = ImageCodec::ReadHeader(c.bytes);
        EXPECT_FALSE(header);
        EXPECT_NE(header.error.find(c.error), std::string::npos) << header.error;
        ExpectRefused(c.bytes, c.error);
    }
}

TEST_F(ImageConversionTest, BrokenFilesGiveFalseOneErrorAndAnUnchangedTexture) {
    const Bytes png = ImageConversion::EncodeToPNG(Noise(64, 64));
    const Bytes jpeg = ImageConversion::EncodeToJPG(Noise(64, 64));
    std::mt19937 random(42);
    Bytes garbage(600);
    for (std::uint8_t& b : garbage) b = static_cast<std::uint8_t>(random());
    // The first 8 bytes are the PNG signature, so this file is taken for a PNG and has to fail
    // later than plain garbage does.
    Bytes pngSignatureThenGarbage(png.begin(), png.begin() + 8);
    pngSignatureThenGarbage.insert(pngSignatureThenGarbage.end(), garbage.begin(), garbage.end());
    Bytes corruptPngData = png;
    // The signature and header chunk fill the first 33 bytes and the end chunk the last 12, so
    // both stay whole and only what lies between is damaged. XOR with a nonzero value changes each
    // byte it touches.
    for (size_t i = 60; i < corruptPngData.size() - 20; i += 7) corruptPngData[i] ^= 0x5A;

    struct Case {
        const char* what;
        Bytes bytes;
        const char* error;
    };
    // The cut at 20 bytes falls inside the PNG header chunk, after the width and before the
    // height. The cuts at half length keep the header, so there it is the pixel data that runs
    // out.
    const std::vector<Case> cases{
        {"truncated png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "PNG"},
        {"png cut inside its header", Bytes(png.begin(), png.begin() + 20), "PNG header"},
        {"corrupt png data", corruptPngData, "PNG"},
        {"truncated jpeg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), "JPEG"},
        {"random bytes", garbage, "neither a PNG nor a JPEG"},
        {"png signature then garbage", pngSignatureThenGarbage, "PNG"},
        {"nothing", Bytes{}, "neither a PNG nor a JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.bytes, c.error);
    }
}

TEST_F(ImageConversionTest, EncodingAnUnreadableTextureGivesNothing) {
    Texture2D texture = ThreeByTwo();
    // The second argument gives up the readable pixels, so each encoder has nothing to read and
    // logs one error.
    texture.Apply(false, true);
    EXPECT_TRUE(ImageConversion::EncodeToPNG(texture).empty());
    EXPECT_TRUE(ImageConversion::EncodeToJPG(texture).empty());
    EXPECT_EQ(world.logs().Count(LogLevel::Error), 2);
}

TEST_F(ImageConversionTest, PngEncodingIsTheSameBytesEveryTime) {
    // Both pictures are equal by the fixed seed, so a difference could only come from the encoder.
    EXPECT_EQ(ImageConversion::EncodeToPNG(Noise(40, 30)), ImageConversion::EncodeToPNG(Noise(40, 30)));
}

} // namespace
