/*
 * Checks the process-wide settings of Application and Screen: defaults, setters, folders taken
 * from the environment, and the opening of web addresses. These settings outlive a single test, so
 * the fixture resets them before each one. Files go under the world's temporary folder,
 * environment variables are changed through a scoped guard, and failures are read from the world's
 * captured log. Several tests count the error lines exactly, so an extra message fails them just
 * as a missing one does.
 */
#include "engine/platform/Application.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Console;
using engine::LogLevel;
using engine::Screen;
using engine::UrlOpener;

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class EnvGuard {
public:
    // Keeps the name as a pointer, not a copy, so it must outlive the guard; string literals do.
    EnvGuard(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv. A variable that was not set leaves _old empty, which is different from one set
        // to "".
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts the old value back, or unsets the variable if there was none. Guards for the same name
    // may be nested: they are destroyed in reverse order, so the outermost restores last.
    ~EnvGuard() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// A file that cannot be opened gives an empty string, so the caller's comparison fails rather than
// this function.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ApplicationTest : public ::testing::Test {
protected:
    // The settings start at their defaults, not at the world's data folder.
    void SetUp() override { engine::RuntimeReset::ResetAll(); }

    // Declared first because the two members below are initialised from it, and members are built
    // in order of declaration.
    engine::testing::World world;
    const std::string _dir = world.tempPath();
    engine::CaptureSink* const _capture = &world.logs();
};

TEST_F(ApplicationTest, SettingsStartAtTheirDefaultsAndResetBackToThem) {
    // Run before any setter and again after the reset, so both states are held to the same list.
    auto expectDefaults = [] {
        EXPECT_EQ(Application::identifier(), "com.kivo.catdance");
        EXPECT_EQ(Application::version(), "1.0.0");
        EXPECT_EQ(Application::productName(), "Cat Dance");
        EXPECT_EQ(Application::targetFrameRate(), -1);
        EXPECT_FALSE(Application::runInBackground());
        EXPECT_FALSE(Application::IsQuitRequested());
        EXPECT_EQ(Application::platform(), engine::RuntimePlatform::LinuxPlayer);
        EXPECT_FALSE(Application::isEditor());
    };
    expectDefaults();

    Application::SetIdentifier("com.example.other");
    Application::SetVersion("2.3.4");
    Application::SetProductName("Other");
    Application::SetTargetFrameRate(60);
    Application::SetRunInBackground(true);
    Application::SetAssetsPath("/somewhere/assets");
    Application::Quit();
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::assetsPath(), "/somewhere/assets");
    // The streaming folder has no setter of its own here; it follows the assets path.
    EXPECT_EQ(Application::streamingAssetsPath(), "/somewhere/assets");

    engine::RuntimeReset::ResetAll();
    expectDefaults();
    // The default comes from the environment, so the test only demands that the set value is gone.
    EXPECT_NE(Application::assetsPath(), "/somewhere/assets");
}

// Goes through the sources of the data folder: XDG_DATA_HOME, then HOME, then an explicit path.
// Each folder must exist once the path has been read.
TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgAndTheIdentifierAndIsCreated) {
    {
        EnvGuard xdg("XDG_DATA_HOME", _dir + "/xdg");
        EXPECT_EQ(Application::persistentDataPath(), _dir + "/xdg/com.kivo.catdance");
        EXPECT_TRUE(fs::is_directory(_dir + "/xdg/com.kivo.catdance"));
        Application::SetIdentifier("com.example.game");
        // The path follows a changed identifier at once, so it is not fixed by the first read. The
        // blocks below still use this identifier.
        EXPECT_EQ(Application::persistentDataPath(), _dir + "/xdg/com.example.game");
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
        EnvGuard home("HOME", _dir + "/home");
        EXPECT_EQ(Application::persistentDataPath(), _dir + "/home/.local/share/com.example.game");
        EXPECT_TRUE(fs::is_directory(_dir + "/home/.local/share/com.example.game"));
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to the one under HOME.
        EnvGuard relative("XDG_DATA_HOME", "relative/path");
        EnvGuard home("HOME", _dir + "/home");
        EXPECT_EQ(Application::persistentDataPath(), _dir + "/home/.local/share/com.example.game");
    }
    Application::SetPersistentDataPath(_dir + "/set");
    EXPECT_EQ(Application::persistentDataPath(), _dir + "/set");
    EXPECT_TRUE(fs::is_directory(_dir + "/set"));
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0);
}

TEST_F(ApplicationTest, ScreenshotFolderIsInThePicturesFolderUnlessSet) {
    {
        EnvGuard xdg("XDG_PICTURES_DIR", _dir + "/pics");
        EXPECT_EQ(Application::screenshotsPath(), _dir + "/pics/ScreenShots/");
    }
    {
        EnvGuard xdg("XDG_PICTURES_DIR", std::nullopt);
        EnvGuard home("HOME", _dir + "/home");
        EXPECT_EQ(Application::screenshotsPath(), _dir + "/home/Pictures/ScreenShots/");
        // A second guard on the same variable in the same scope. It is destroyed first and
        // restores "unset"; the outer one then restores the value from before the test.
        EnvGuard relative("XDG_PICTURES_DIR", "relative");
        EXPECT_EQ(Application::screenshotsPath(), _dir + "/home/Pictures/ScreenShots/");
    }
    Application::SetScreenshotsPath(_dir + "/shots");
    // The path was set without a trailing slash and comes back with one, as the defaults do.
    EXPECT_EQ(Application::screenshotsPath(), _dir + "/shots/");
    EXPECT_FALSE(fs::exists(_dir + "/shots")) << "made by whoever writes a screenshot";
}

TEST_F(ApplicationTest, DataFolderThatCannotBeMadeIsReportedOnce) {
    // A regular file stands where a folder would be needed, so creating "file/data" fails whatever
    // the user's permissions are.
    std::ofstream(_dir + "/file") << "x";
    Application::SetPersistentDataPath(_dir + "/file/data");

    EXPECT_EQ(Application::persistentDataPath(), _dir + "/file/data");
    // The second read must not log again, hence the count of 1 below. The path itself is returned
    // even though the folder is missing.
    Application::persistentDataPath();
    EXPECT_EQ(_capture->CountContaining("Could not create the data folder"), 1);
}

// KIVO_ASSETS_DIR wins and is used as it is; KIVO_SOURCE_DIR gets "/assets" appended; without
// either the path is relative to the working directory.
TEST_F(ApplicationTest, AssetsFolderComesFromTheEnvironment) {
    {
        EnvGuard assets("KIVO_ASSETS_DIR", "/packaged/assets");
        EnvGuard source("KIVO_SOURCE_DIR", "/src/tree");
        EXPECT_EQ(Application::assetsPath(), "/packaged/assets");
    }
    {
        EnvGuard assets("KIVO_ASSETS_DIR", std::nullopt);
        EnvGuard source("KIVO_SOURCE_DIR", "/src/tree");
        EXPECT_EQ(Application::assetsPath(), "/src/tree/assets");
    }
    {
        EnvGuard assets("KIVO_ASSETS_DIR", std::nullopt);
        EnvGuard source("KIVO_SOURCE_DIR", std::nullopt);
        EXPECT_EQ(Application::assetsPath(), "./assets");
    }
}

TEST_F(ApplicationTest, OpenUrlPassesOnlyWebAndStoreAddresses) {
    std::vector<std::string> opened;
    // Records what gets through the check, so nothing is really opened.
    UrlOpener::Set([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    // The scheme is matched without regard to case, and the address reaches the opener unchanged.
    const std::vector<std::string> allowed = {
        "https://example.com/app?id=1&x=y",
        "http://example.com",
        "HTTPS://Example.com/Path",
        "market://details?id=com.kivo.catdance",
    };
    // Covers other schemes, a missing host or slash, no scheme at all, and blanks or line breaks
    // anywhere in the text.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://example.com/%0Aalert(1)",
        "ftp://example.com",
        "intent://scan/#Intent;scheme=zxing;end",
        "",
        "https://",
        "https:/example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        "example.com",
    };
    for (const auto& url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;

    // Compares the order and exact text, and shows that no refused address reached the opener.
    EXPECT_EQ(opened, allowed);
    // Each refused address logs one error, twelve here, and the allowed ones log none.
    EXPECT_EQ(_capture->Count(LogLevel::Error), static_cast<int>(refused.size()));
    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "file:///etc/passwd"));
}

TEST_F(ApplicationTest, OpenUrlReportsTheOpenersAnswer) {
    UrlOpener::Set([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));

    // An exception from the opener must not leave OpenURL: it becomes false plus an error line
    // with its message.
    UrlOpener::Set([](const std::string&) -> bool { throw std::runtime_error("no browser"); });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "no browser"));
}

// The default opener starts xdg-open from PATH with the address as its only
// argument; shell syntax in the address is never run.
TEST_F(ApplicationTest, DefaultOpenerRunsXdgOpenWithTheAddressAsOneArgument) {
    const std::string bin = _dir + "/bin";
    const std::string out = _dir + "/args.txt";
    fs::create_directories(bin);
    {
        std::ofstream script(bin + "/xdg-open");
        // Writes the argument count and the first argument to a temporary name and then renames
        // it, so the loop below never finds a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out << ".tmp' '"
               << out << "'\n";
    }
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    // The test's folder comes first, so its xdg-open is found before an installed one. The system
    // folders stay because the script needs mv.
    EnvGuard path("PATH", bin + ":/usr/bin:/bin");
    // Contains no blank, as those are refused; ${IFS} would supply one if a shell expanded the
    // text. In that case the file "pwned" would appear.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + _dir + "/pwned);x&y=`id`|z";

    ASSERT_TRUE(Application::OpenURL(url));

    // The opener does not wait; the stand-in program finishes on its own.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(_dir + "/pwned"));
}

TEST_F(ApplicationTest, MissingXdgOpenIsAnErrorLine) {
    fs::create_directories(_dir + "/empty");
    // PATH holds a single empty folder, so the lookup fails even on a machine with xdg-open
    // installed.
    EnvGuard path("PATH", _dir + "/empty");

    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(_capture->Contains(LogLevel::Error, "xdg-open could not be started"));
}

TEST_F(ApplicationTest, ScreenSafeAreaFollowsTheResolutionUntilSet) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));

    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 720, 1280));
    // From here on the safe area is fixed: the change to 750 x 1334 below must leave it alone.
    Screen::SetSafeArea(engine::Rect(0, 50, 720, 1130));
    Screen::SetResolution(750, 1334);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 50, 720, 1130));

    // Zero width and a negative rectangle are refused with an error each and leave the old values.
    // A dpi of 0 is accepted without a message, so three calls give two errors.
    Screen::SetResolution(0, 100);
    Screen::SetSafeArea(engine::Rect(0, 0, -1, 10));
    Screen::SetDpi(0.0f);
    EXPECT_EQ(Screen::width(), 750);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 50, 720, 1130));
    EXPECT_EQ(Screen::dpi(), 0.0f);
    EXPECT_EQ(_capture->Count(LogLevel::Error), 2);

    engine::RuntimeReset::ResetAll();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 1080, 1920));
}

} // namespace
