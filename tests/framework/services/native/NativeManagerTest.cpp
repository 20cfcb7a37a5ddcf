/*
 * Checks the native module: screenshots, the store page and vibration, along with the names given
 * to screenshot files. The fixture builds a hub, points the screenshots folder into the world's
 * temporary path and pins the clock, so the file names are known in advance. Tests that take
 * pictures also open a small headless screen and are skipped where none can be made.
 * CaptureScreenshot only places a request; the file and its log line come with the next world
 * step, so the tests step before they check.
 */
#include "framework/services/native/NativeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/outside/HapticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/kernel/MainModules.h"
#include "framework/kernel/utils/TimeFormats.h"
#include "framework/services/native/ScreenShot.h"

using Kivo::Main;
using Kivo::NativeManager;
using engine::outside::HapticsService;
using engine::outside::RecordingHaptics;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The two sides differ, so a swapped width and height would be noticed, and the frame is small
// enough to compare every pixel.
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// The local clock pinned to one moment (the zone is UTC).
void PinClock(sys_seconds moment) {
    // The lambda keeps its own copy of the moment, since it is called long after this function has
    // returned.
    Kivo::TimeFormats::SetNowSource([moment] { return Kivo::TimeFormats::Now{moment, seconds{0}}; });
}

// 2 March 2024 at 15:04:05, which file names show as 20240302150405. An hour after noon is needed
// to tell a 24-hour clock from a 12-hour one, which would give 03.
const sys_seconds kMarch2 = sys_days{2024y / March / 2} + 15h + 4min + 5s;

class NativeManagerTest : public ::testing::Test {
protected:
    NativeManagerTest() {
        // The configuration module is included because the rating test compares the opened address
        // with the one it holds.
        modules->SetModules(Kivo::ModuleType::NativeManager | Kivo::ModuleType::GameConfigsManager);
        config->packageName = "com.kivo.catdance";
        Kivo::MainBuilder::CreateHub(modules.get(), config.get());
        // Has to follow CreateHub, which fills the slot read here.
        native = Main::Native();
        // Ends in a slash because the tests append file names to it directly.
        folder = world.tempPath() + "/pictures/ScreenShots/";
        engine::Application::SetScreenshotsPath(folder);
        PinClock(kMarch2);
    }

    // A headless screen with a two-coloured picture on it; false (the test
    // skipped) where no headless context can be made.
    bool OpenScreen() {
        std::string error;
        surface = engine::RenderSurface::CreateHeadless(kWidth, kHeight, &error);
        if (!surface) return false;
        engine::Screen::SetResolution(kWidth, kHeight);
        engine::RenderSurface::Attach(surface);
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0, 0, 1, 1));
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* box = engine::GameObject::CreateUI("Box", canvas->transform());
        auto* rect = static_cast<engine::RectTransform*>(box->transform());
        // With anchors and pivot in one corner, the 3 by 2 box sits off centre. A picture saved
        // upside down or mirrored would therefore differ from the frame.
        rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        rect->SetPivot(engine::Vector2(0, 0));
        rect->SetSizeDelta(engine::Vector2(3, 2));
        box->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0, 0, 1));
        return true;
    }

    // The frame drawn last, as RGB rows top first (the way a PNG holds them).
    std::vector<std::uint8_t> FrameRgbTopFirst() const {
        std::vector<engine::Color32> pixels;
        engine::ScreenCapture::ReadScreen(0, 0, kWidth, kHeight, pixels);
        std::vector<std::uint8_t> rgb;
        // The pixels arrive with the bottom row first, so the rows are walked backwards: row 3,
        // which starts at index 3 * 6 = 18, is written first.
        for (int row = kHeight - 1; row >= 0; --row)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color32& p = pixels[static_cast<size_t>(row * kWidth + x)];
                // Alpha is left out, so the result can be compared with DecodedRgb, which drops it
                // too.
                rgb.insert(rgb.end(), {p.r, p.g, p.b});
            }
        return rgb;
    }

    // Returns an empty list and leaves width and height as they were when the file is missing or
    // cannot be decoded, so callers have to set both beforehand.
    static std::vector<std::uint8_t> DecodedRgb(const std::string& path, int& width, int& height) {
        const auto bytes = engine::Files::ReadBytes(path);
        if (!bytes) return {};
        const engine::ImageDecodeResult decoded = engine::ImageCodec::Decode(*bytes);
        if (!decoded) return {};
        width = decoded.image.width;
        height = decoded.image.height;
        std::vector<std::uint8_t> rgb;
        // Takes the first three of every four bytes and skips alpha. The bound on i + 3 keeps an
        // incomplete last pixel from being read past the end.
        for (size_t i = 0; i + 3 < decoded.image.rgba.size(); i += 4)
            rgb.insert(rgb.end(), decoded.image.rgba.begin() + i, decoded.image.rgba.begin() + i + 3);
        return rgb;
    }

    std::vector<std::string> Errors() { return world.logs().Messages(engine::LogLevel::Error); }

    engine::testing::World world;
    std::unique_ptr<Kivo::MainModules> modules = std::make_unique<Kivo::MainModules>();
    std::unique_ptr<Kivo::ConfigInit> config = std::make_unique<Kivo::ConfigInit>();
    std::shared_ptr<engine::RenderSurface> surface;
    NativeManager* native = nullptr;
    std::string folder;
};

TEST_F(NativeManagerTest, TheHubFillsTheNativeSlot) {
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->gameObject()->name(), "NativeManager");
}

TEST_F(NativeManagerTest, AScreenshotIsTheFinishedFrameNamedByThe24HourClock) {
    if (!OpenScreen()) GTEST_SKIP() << "no headless OpenGL ES context on this machine";
    world.Step();
    native->CaptureScreenshot();
    EXPECT_FALSE(engine::Files::Exists(folder + "ScreenShotImage_20240302150405.png")) << "not before the frame ends";
    world.Step();

    const std::string path = folder + "ScreenShotImage_20240302150405.png";
    int width = 0, height = 0;
    const std::vector<std::uint8_t> saved = DecodedRgb(path, width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // Comparing with the pixels read back from the screen covers the row order, the channel order
    // and the content in one check.
    EXPECT_EQ(saved, FrameRgbTopFirst());
    EXPECT_TRUE(world.logs().Contains("ScreenShot saved at " + path));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NativeManagerTest, ScreenshotsInTheSameSecondOrTwelveHoursApartKeepEveryFile) {
    if (!OpenScreen()) GTEST_SKIP() << "no headless OpenGL ES context on this machine";
    native->CaptureScreenshot();
    // Both requests fall into the same pinned second and are served by the same step, so one of
    // the files gets the suffix _1 instead of overwriting the other.
    native->CaptureScreenshot();
    world.Step();
    // Twelve hours earlier is 03:04:05 on the same day. A 12-hour clock would write this name and
    // the afternoon one alike.
    PinClock(kMarch2 - 12h);
    native->CaptureScreenshot();
    world.Step();

    EXPECT_EQ(engine::Files::ListFiles(folder),
              (std::vector<std::string>{"ScreenShotImage_20240302030405.png", "ScreenShotImage_20240302150405.png",
                                        "ScreenShotImage_20240302150405_1.png"}));
}

// Both hold for root too: a file where the folder should be, and a folder
// where the screenshot's file should be.
TEST_F(NativeManagerTest, AFolderOrFileThatCannotBeWrittenIsOneErrorLineAndNoFile) {
    if (!OpenScreen()) GTEST_SKIP() << "no headless OpenGL ES context on this machine";
    const std::string blockedFolder = world.tempPath() + "/taken";
    ASSERT_TRUE(engine::Files::WriteText(blockedFolder, "a file, not a folder"));
    const std::string blockedFile = world.tempPath() + "/shots/";
    // Creates a directory under the exact name that the pinned clock will give the next
    // screenshot.
    fs::create_directories(blockedFile + "ScreenShotImage_20240302150405.png");

    for (const std::string& target : {blockedFolder + "/ScreenShots/", blockedFile}) {
        // Cleared for each target, so the single error counted below belongs to this round alone.
        world.logs().Clear();
        engine::Application::SetScreenshotsPath(target);
        native->CaptureScreenshot();
        // The file is written during the step, so a failure surfaces here. It has to end as a log
        // line and not as an exception out of the frame.
        EXPECT_NO_THROW(world.Step());
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << target;
        EXPECT_NE(errors[0].find("ScreenShot not saved at " + target), std::string::npos) << errors[0];
        EXPECT_FALSE(world.logs().Contains("ScreenShot saved at "));
    }
    // No temporary file is left beside the blocked name.
    EXPECT_TRUE(engine::Files::ListFiles(blockedFile).empty());
}

TEST_F(NativeManagerTest, RatingOpensTheStorePageOncePerRun) {
    std::vector<std::string> opened;
    // Records the address instead of opening a page, and answers true to the caller.
    engine::UrlOpener::Set([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    native->Rating();
    // The second call in the same run must open nothing, so the list below holds one address.
    native->Rating();
    EXPECT_EQ(opened, (std::vector<std::string>{Main::Configs()->GetUrlGooglePlay()}));
}

TEST_F(NativeManagerTest, VibratePulsesOnlyWhenTheStoredSwitchIsOn) {
    auto haptics = std::make_shared<RecordingHaptics>();
    HapticsService::Use(haptics);
    native->Vibrate();  // missing
    engine::Prefs::SetInt("Vibration", 0);
    native->Vibrate();
    // Only 1 counts as on. The value 2 gives no pulse, just like 0 or a missing key, so the switch
    // is not a test for nonzero.
    engine::Prefs::SetInt("Vibration", 2);
    native->Vibrate();
    EXPECT_TRUE(haptics->Pulses().empty());

    engine::Prefs::SetInt("Vibration", 1);
    native->Vibrate();
    EXPECT_EQ(haptics->Pulses(), std::vector<HapticsService::Pulse>{HapticsService::Pulse::Medium});
}

} // namespace

TEST(ScreenShotName, CarriesTheDateAndThe24HourTimeToTheSecond) {
    using Kivo::TimeFormats;
    // Turns the moment into a local time with no zone offset, so the expected names can be read
    // straight from the UTC values below.
    const auto local = [](sys_seconds moment) {
        return TimeFormats::LocalDateTime{duration_cast<TimeFormats::TimeSpan>(moment.time_since_epoch())};
    };
    EXPECT_EQ(Kivo::ScreenShot::FileName(local(kMarch2)), "ScreenShotImage_20240302150405.png");
    // The last second of one year and the first of the next cover both ends of the fields. At
    // midnight on 1 January every field must keep its leading zeros: 20250101000000.
    EXPECT_EQ(Kivo::ScreenShot::FileName(local(sys_days{2024y / December / 31} + 23h + 59min + 59s + 0s)),
              "ScreenShotImage_20241231235959.png");
    EXPECT_EQ(Kivo::ScreenShot::FileName(local(sys_days{2025y / January / 1})), "ScreenShotImage_20250101000000.png");
}
