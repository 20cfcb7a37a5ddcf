/*
 * Checks the SDK's small helpers by plain calls: numbers from and to text, screen sizes, texture
 * resizing, digests, event text, network state and file-backed preferences. Tests that depend on
 * the screen, the network or stored files hold a World and set the engine's state before they ask
 * the helper. The number, image and text tests need no World. Many checks pass a default that
 * differs from the right answer, so the result shows whether the input was parsed or refused.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/outside/NativeBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/FakeNetwork.h"
#include "engine/testing/World.h"
#include "sdk/core/EncryptionUtils.h"
#include "sdk/core/EventUtils.h"
#include "sdk/core/FilePrefs.h"
#include "sdk/core/ImageUtils.h"
#include "sdk/core/NumberUtils.h"
#include "sdk/core/OvixNativePlugin.h"
#include "sdk/core/ScreenUtils.h"
#include "sdk/core/SdkUtils.h"

namespace {

using Ovix::NumberUtils;

// Runs a test body under a global locale whose decimal mark is a comma.
class CommaLocale {
public:
    // The first setlocale call only asks for the current name. It is copied because a later call
    // may overwrite the returned buffer, and it must be taken before the body changes the locale.
    // On a machine without de_DE.UTF-8 the second call returns null and leaves the locale
    // unchanged.
    CommaLocale() : _saved(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    // The C locale belongs to the whole process, so later tests would inherit the comma if it were
    // not put back.
    ~CommaLocale() { std::setlocale(LC_ALL, _saved.c_str()); }

private:
    std::string _saved;
};

TEST(NumberUtilsTest, BooleansFollowTheTwoPatterns) {
    EXPECT_TRUE(NumberUtils::ConvertStringToBool("YES", false));
    EXPECT_TRUE(NumberUtils::ConvertStringToBool("On", false));
    // Empty text counts as false even against a default of true. Only text that matches neither
    // pattern, such as "maybe", falls back to the default.
    EXPECT_FALSE(NumberUtils::ConvertStringToBool("", true));
    EXPECT_FALSE(NumberUtils::ConvertStringToBool("OFF", true));
    EXPECT_TRUE(NumberUtils::ConvertStringToBool("maybe", true));
    EXPECT_FALSE(NumberUtils::ConvertStringToBool("maybe", false));
}

TEST(NumberUtilsTest, IntegersAcceptEveryNumberStyleUnderAnyLocale) {
    CommaLocale locale;
    struct Case {
        const char* text;
        std::int64_t defVal;
        std::int64_t expected;
    };
    // Parentheses and a trailing minus both negate. A fraction is accepted only when it is zero:
    // "3.0" gives 3, while "3.5" and "5e-1" return the default. One past the 64-bit maximum also
    // returns the default instead of wrapping. The literal before 25 is split because a hex escape
    // takes in every hex digit that follows, and would swallow the 25.
    const Case cases[] = {
        {" 42 ", 0, 42},      {"abc", 7, 7},         {"(5)", 0, -5},          {"5-", 0, -5},
        {"+12", 0, 12},       {"1,000", 0, 1000},    {"1e3", 0, 1000},        {"3.0", 0, 3},
        {"3.5", 1, 1},        {"", 9, 9},            {"\xC2\xA4" "25", 0, 25}, {"12abc", 4, 4},
        {"9223372036854775807", 0, INT64_MAX},       {"9223372036854775808", 1, 1},
        {"-9223372036854775808", 0, INT64_MIN},      {"1e40", 2, 2},           {"5e-1", 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberUtils::ConvertStringToLong(c.text, c.defVal), c.expected) << c.text;
    // The number fits 64 bits but not 32, so the default comes back, not a truncated value.
    EXPECT_EQ(NumberUtils::ConvertStringToInt("3000000000", 6), 6);
    EXPECT_EQ(NumberUtils::ConvertStringToInt("-2,147,483,648", 0), INT32_MIN);
}

TEST(NumberUtilsTest, RealsReadAndWriteInvariantly) {
    CommaLocale locale;
    EXPECT_DOUBLE_EQ(NumberUtils::ConvertStringToDouble("0.5", 1), 0.5);
    EXPECT_DOUBLE_EQ(NumberUtils::ConvertStringToDouble("(1,234.5)", 0), -1234.5);
    EXPECT_DOUBLE_EQ(NumberUtils::ConvertStringToDouble("2.5e2", 0), 250.0);
    // The trailing letter makes the whole text invalid; no leading part is used.
    EXPECT_DOUBLE_EQ(NumberUtils::ConvertStringToDouble("0,5x", 4), 4.0);
    // The largest float is about 3.4e38, so 1e39 gives the default and not infinity.
    EXPECT_FLOAT_EQ(NumberUtils::ConvertStringToFloat("1e39", 3.0f), 3.0f);
    // The float must be written at its own precision: widened to double first, it would read
    // 0.10000000149011612.
    EXPECT_EQ(NumberUtils::ConvertNumberToString(0.1f), "0.1");
    EXPECT_EQ(NumberUtils::ConvertNumberToString(1e-05), "1E-05");
    EXPECT_EQ(NumberUtils::ConvertNumberToString(std::int64_t{-42}), "-42");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, and the .9 is dropped, not rounded up.
    const Ovix::TimeParams time = NumberUtils::GetTimeParamsFromSeconds(90061.9f);
    EXPECT_EQ(time.days, 1);
    EXPECT_EQ(time.hours, 1);
    EXPECT_EQ(time.minutes, 1);
    EXPECT_EQ(time.seconds, 1);
    EXPECT_EQ(NumberUtils::GetTimeParamsFromSeconds(-5).seconds, 0);
}

class ScreenUtilsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(ScreenUtilsTest, DpConversionAndShapes) {
    engine::Screen::SetDpi(160);
    EXPECT_EQ(Ovix::ScreenUtils::ConvertDpToPixel(50), 50);
    // A dpi of 0 must not shrink the size to nothing: the result before rounding is 82.5 for 50
    // dp, a scale of 1.65.
    engine::Screen::SetDpi(0);
    EXPECT_EQ(Ovix::ScreenUtils::ConvertDpToPixel(50), 82);  // 82.5 to even
    engine::Screen::SetDpi(1);
    EXPECT_FLOAT_EQ(Ovix::ScreenUtils::ScreenDpi(), 1.5f);

    struct Case {
        int width, height;
        bool tablet, small, portrait, landscape;
    };
    // The flags are independent: the square screen is both tablet and small, yet neither portrait
    // nor landscape. Turning 1080x1920 on its side changes only the last two flags.
    const Case cases[] = {
        {1080, 1920, false, false, true, false},
        {1536, 2048, true, false, true, false},
        {720, 1280, false, true, true, false},
        {1000, 1000, true, true, false, false},
        {1920, 1080, false, false, false, true},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(Ovix::ScreenUtils::IsTablet(), c.tablet) << c.width << "x" << c.height;
        EXPECT_EQ(Ovix::ScreenUtils::IsSmallScreen(), c.small) << c.width << "x" << c.height;
        EXPECT_EQ(Ovix::ScreenUtils::IsPortrait(), c.portrait) << c.width << "x" << c.height;
        EXPECT_EQ(Ovix::ScreenUtils::IsLandscape(), c.landscape) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenUtilsTest, AdaptiveBannerHeightIsBoundedAndFallsBackTo50) {
    // The bridge answers far above any sensible height, so the helper's upper bound decides the
    // result. It also records the width it was asked for, and throws from the Wi-Fi call.
    struct TallBridge : engine::outside::NativeBridge {
        int askedWidth = -1;
        std::optional<float> AdaptiveBannerHeight(int widthInDp) override {
            askedWidth = widthInDp;
            return 1000.0f;
        }
        bool OpenWifiSettings() override { throw std::runtime_error("no"); }
    };
    engine::Screen::SetResolution(1080, 1920);
    // 480 dpi is three pixels to a dp, which turns 1080 x 1920 into 360 x 640. The fallback check
    // must come before the bridge is installed.
    engine::Screen::SetDpi(480);  // 360 x 640 dp
    EXPECT_FLOAT_EQ(Ovix::OvixNativePlugin::GetAdmobAdaptiveBannerHeight(0), 50.0f);  // no plug-in here
    auto bridge = std::make_shared<TallBridge>();
    engine::outside::NativeBridge::Use(bridge);
    EXPECT_FLOAT_EQ(Ovix::OvixNativePlugin::GetAdmobAdaptiveBannerHeight(0), 96.0f);  // 15 % of 640
    // A width of 0 stands for the full screen width, passed on in dp.
    EXPECT_EQ(bridge->askedWidth, 360);
    Ovix::OvixNativePlugin::OpenWifiSetting();  // a failing bridge is swallowed
}

// Every pixel is red, so any resampled pixel must still read 1 in the red channel. The filter and
// wrap modes are set explicitly so that the test can see them carried over.
std::shared_ptr<engine::Texture2D> Checker(int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, true);
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<engine::Color> pixels(static_cast<size_t>(width * height), engine::Color(1, 0, 0, 1));
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

TEST(ImageUtilsTest, ResizesKeepingTheSourceAndItsModes) {
    auto source = Checker(1000, 500);
    // The longer side decides: 128 / 1000 is 0.128, and 500 times that gives 64.
    auto small = Ovix::ImageUtils::ResizeTextureMaxSize(source, 128, 128, false);
    ASSERT_NE(small, source);
    EXPECT_EQ(small->width(), 128);
    EXPECT_EQ(small->height(), 64);
    EXPECT_EQ(small->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(small->mipmapCount(), 1);
    EXPECT_EQ(small->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(small->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_FLOAT_EQ(small->GetPixel(10, 10).r, 1.0f);
    EXPECT_EQ(source->width(), 1000);

    // With the last argument true, each side grows to the next multiple of four: 130 to 132 and 65
    // to 68.
    auto padded = Ovix::ImageUtils::ResizeTexture(source, 130, 65, true);
    EXPECT_EQ(padded->width(), 132);
    EXPECT_EQ(padded->height(), 68);
    // When the size already fits, the source itself comes back, so a caller must not take the
    // result for a separate copy.
    EXPECT_EQ(Ovix::ImageUtils::ResizeTexture(source, 1000, 500, true), source);

    // Scaling gives a height of 0.128, which is held at 1 because a texture needs at least one
    // row.
    auto thin = Ovix::ImageUtils::ResizeTextureMaxSize(Checker(1000, 1), 128, 128, false);
    EXPECT_EQ(thin->width(), 128);
    EXPECT_EQ(thin->height(), 1);
}

TEST(TextUtilsTest, DigestsAndReadableEvents) {
    EXPECT_EQ(Ovix::EncryptionUtils::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Ovix::EncryptionUtils::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const Ovix::ParamDictionary params{{"ad_placement", std::string("win")}, {"duration", 3}};
    EXPECT_EQ(Ovix::EventUtils::ConvertEventToString("ad_inters_show", params),
              "ad_inters_show {\"ad_placement\": \"win\", \"duration\": 3}");
    // Without parameters the braces are left out too.
    EXPECT_EQ(Ovix::EventUtils::ConvertEventToString("app_low_memory", {}), "app_low_memory");
    const Ovix::ParamDictionary mixed{{"ok", true}, {"none", std::monostate{}}, {"v", 0.5}};
    // Booleans and empty values become quoted text while numbers stay bare. The order is that of
    // insertion; sorted keys would put "none" first.
    EXPECT_EQ(Ovix::EventUtils::ConvertDicParamsToString(mixed), "\"ok\": \"True\", \"none\": \"\", \"v\": 0.5");
}

TEST(SdkUtilsTest, InternetStringFollowsReachability) {
    engine::testing::World world;
    engine::testing::FakeNetwork network(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(Ovix::SdkUtils::IsNetworkReachable());
    EXPECT_EQ(Ovix::SdkUtils::GetInternetString(), "NotConnect");
    network.SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Ovix::SdkUtils::IsNetworkReachable());
    EXPECT_EQ(Ovix::SdkUtils::GetInternetString(), "Carrier");
    network.SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Ovix::SdkUtils::GetInternetString(), "Wifi");
}

TEST(FilePrefsTest, PlainKeysRoundTripAndPathKeysAreRefused) {
    engine::testing::World world;
    EXPECT_EQ(Ovix::FilePrefs::GetString("greeting", "none"), "none");
    EXPECT_TRUE(Ovix::FilePrefs::SetString("greeting", "hello"));
    EXPECT_EQ(Ovix::FilePrefs::GetString("greeting", "none"), "hello");
    // The key becomes part of the file name, behind a prefix, which is why keys that hold a path
    // are refused.
    EXPECT_TRUE(engine::Files::Exists(world.dataPath() + "/ov_greeting"));

    for (const char* key : {"../x", "a/b", ""}) {
        EXPECT_FALSE(Ovix::FilePrefs::SetString(key, "evil")) << key;
        EXPECT_EQ(Ovix::FilePrefs::GetString(key, "def"), "def") << key;
    }
    // Three keys, each refused once on writing and once on reading, make six lines.
    EXPECT_EQ(world.logs().CountContaining("FilePrefs: the key is not a plain file name"), 6);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(world.dataPath()).parent_path() / "x"));
    // Writing "a/b" behind the prefix would need a folder of this name, so its absence shows that
    // nothing was created on the way.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(world.dataPath()) / "ov_a"));
}

} // namespace
