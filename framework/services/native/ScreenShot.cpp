/*
 * Writes the finished frame to a PNG file, from a routine the caller's behaviour hosts. Once the
 * frame has ended, a path is chosen, the screen is read into an image, the image is encoded and
 * the bytes are written; a step that yields nothing ends the run. The path comes first, so a
 * folder that cannot be made costs no screen read. Nothing is remembered between calls: the files
 * already in the folder are what keeps the names apart.
 */
#include "framework/services/native/ScreenShot.h"

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "framework/services/native/NativeTexts.h"

namespace Kivo {

namespace {

void ReportFailure(const std::string& path, const std::string& reason) {
    engine::Console::LogError(std::string(Texts::kScreenShotFailedPrefix) + path + ": " + reason);
}

// The name itself when free, else the first free "<stem>_<n>.png".
std::string UnusedName(const std::string& folder, const std::string& name) {
    // Folder and name are joined as they stand, so the folder text has to end with a separator.
    if (!engine::Files::Exists(folder + name)) return name;
    // Cuts as many characters as the extension has, so the name must end with it.
    const std::string stem = name.substr(0, name.size() - Texts::kScreenShotFileExtension.size());
    // With "a.png" and "a_1.png" present, suffix 1 is taken and "a_2.png" is returned.
    for (int suffix = 1;; ++suffix) {
        std::string candidate = stem + "_" + std::to_string(suffix) + std::string(Texts::kScreenShotFileExtension);
        if (!engine::Files::Exists(folder + candidate)) return candidate;
    }
}

// The whole finished frame as a 24-bit image; false (with the reader's error
// line) when nothing is drawn in this run.
bool ReadWholeScreen(engine::Texture2D& image) {
    std::vector<engine::Color32> pixels;
    // The size comes from the image itself, so the pixels read match what TakePixels is told.
    if (!engine::ScreenCapture::ReadScreen(0, 0, image.width(), image.height(), pixels)) return false;
    return image.TakePixels(image.width(), image.height(), std::move(pixels));
}

} // namespace

void ScreenShot::CaptureScreenshot(engine::Behaviour* host) {
    // Without a host nothing is started and nothing is logged.
    if (host) host->StartCoroutine(SaveAtEndOfFrame());
}

std::string ScreenShot::FileName(TimeFormats::LocalDateTime time) {
    // Rounds down to midnight, so the time minus the day is the time of day.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    char stamp[32];
    // Zero padding keeps every field at its width: 7:08:09 becomes "070809", and names sort by
    // time.
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return std::string(Texts::kScreenShotFilePrefix) + stamp + std::string(Texts::kScreenShotFileExtension);
}

engine::Routine ScreenShot::SaveAtEndOfFrame() {
    // Reading earlier would catch a frame still being drawn.
    co_yield engine::WaitForEndOfFrame();
    SaveScreen();
}

std::string ScreenShot::FreePathNow() {
    const std::string folder = engine::Application::screenshotsPath();
    std::error_code error;
    // The error_code form reports a failure instead of throwing, and a folder that already exists
    // is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        ReportFailure(folder, error.message());
        return {};
    }
    return folder + UnusedName(folder, FileName(TimeFormats::LocalNow()));
}

void ScreenShot::SaveScreen() {
    const std::string path = FreePathNow();
    // FreePathNow has already logged the reason.
    if (path.empty()) return;

    engine::Texture2D image(engine::Screen::width(), engine::Screen::height(), engine::TextureFormat::RGB24, false);
    if (!ReadWholeScreen(image)) return;
    const std::vector<std::uint8_t> bytes = engine::ImageConversion::EncodeToPNG(image);
    if (bytes.empty()) return;

    // Written through a temporary file and renamed, so a failure leaves no part of a file.
    if (const engine::FileStatus written = engine::Files::WriteBytes(path, bytes); !written) {
        ReportFailure(path, written.error);
        return;
    }
    engine::Console::Log(std::string(Texts::kScreenShotSavedAt) + path);
}

} // namespace Kivo
