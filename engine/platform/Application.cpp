/*
 * Holds the application's settings in one static object and works out default folders from the
 * environment. A path that was set wins; otherwise it is derived anew on each call, so it follows
 * later changes to the environment or the identifier. Strings, paths and the reachability source
 * are guarded by one mutex, while the frame rate and the two flags are atomics read without it.
 * The mutex is not recursive, so code that holds it must use the fields directly and log or call
 * out only after releasing it.
 */
#include "engine/platform/Application.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/UrlOpener.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Also the last part of the default data folder, so changing it makes the app look in a new folder
// and leaves earlier data behind.
constexpr const char* kDefaultIdentifier = "com.kivo.catdance";
constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultProductName = "Cat Dance";

struct Settings {
    std::mutex mutex;
    std::optional<std::string> persistentDataPath;  // empty = derived from the environment
    std::optional<std::string> assetsPath;
    std::optional<std::string> screenshotsPath;  // empty = the pictures folder's
    std::string identifier = kDefaultIdentifier;
    std::string version = kDefaultVersion;
    std::string productName = kDefaultProductName;
    std::string failedDataPath;  // the data folder that could not be made, reported once
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> runInBackground{false};
    std::atomic<bool> quitRequested{false};
    std::function<NetworkReachability()> reachabilitySource;  // empty = the system's interfaces
};

Settings& State() {
    static Settings settings;
    return settings;
}

const RuntimeResetRegistrar kReset{[] { Application::ResetSettings(); }};

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    // getpwuid returns storage shared by the whole process; the folder name is copied into the
    // returned string while the callers hold the settings mutex.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

std::string DefaultDataPath(const std::string& identifier) {
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    std::string base = EnvOrEmpty("XDG_DATA_HOME");
    // With HOME at /home/me and no usable XDG_DATA_HOME, the default identifier gives
    // /home/me/.local/share/com.kivo.catdance.
    if (base.empty() || base.front() != '/') base = HomeFolder() + "/.local/share";
    return base + "/" + identifier;
}

std::string DefaultScreenshotsPath() {
    // Like XDG_DATA_HOME, a relative XDG_PICTURES_DIR is ignored.
    std::string pictures = EnvOrEmpty("XDG_PICTURES_DIR");
    if (pictures.empty() || pictures.front() != '/') pictures = HomeFolder() + "/Pictures";
    // The slash is added only when absent: /data/pics and /data/pics/ both give
    // /data/pics/ScreenShots/. The string is never empty here, so back() is valid.
    if (pictures.back() != '/') pictures += '/';
    return pictures + "ScreenShots/";
}

std::string DefaultAssetsPath() {
    // Taken as given, even when relative, unlike the XDG folders. With only KIVO_SOURCE_DIR set,
    // to /src, the result is /src/assets.
    std::string assets = EnvOrEmpty("KIVO_ASSETS_DIR");
    if (!assets.empty()) return assets;
    const std::string source = EnvOrEmpty("KIVO_SOURCE_DIR");
    if (!source.empty()) return source + "/assets";
    return "./assets";
}

} // namespace

std::string Application::persistentDataPath() {
    auto& state = State();
    std::string path;
    std::string failure;
    {
        std::lock_guard lock(state.mutex);
        // Reads the identifier field rather than calling identifier(), which would try to lock the
        // same mutex twice.
        path = state.persistentDataPath ? *state.persistentDataPath : DefaultDataPath(state.identifier);
        // Made on first use, and made again if it was removed since. A failure
        // is reported once per path; the callers' own file operations then
        // fail with their own errors.
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            std::filesystem::create_directories(path, error);
            if (error && state.failedDataPath != path) {
                state.failedDataPath = path;
                failure = error.message();
            } else if (!error) {
                // Forgetting the failure lets the same folder be reported again if it later cannot
                // be made.
                state.failedDataPath.clear();
            }
        }
    }
    // Logged outside the lock so that a console sink may ask for the path.
    if (!failure.empty()) Console::LogError("Could not create the data folder \"" + path + "\": " + failure);
    return path;
}

void Application::SetPersistentDataPath(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.persistentDataPath = std::move(path);
}

std::string Application::screenshotsPath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.screenshotsPath ? *state.screenshotsPath : DefaultScreenshotsPath();
}

void Application::SetScreenshotsPath(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // An empty path is kept empty, since adding a slash would turn it into the root folder. Other
    // paths end in a slash so that a file name can be appended directly.
    if (!path.empty() && path.back() != '/') path += '/';
    state.screenshotsPath = std::move(path);
}

std::string Application::streamingAssetsPath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.assetsPath ? *state.assetsPath : DefaultAssetsPath();
}

std::string Application::assetsPath() { return streamingAssetsPath(); }

void Application::SetAssetsPath(std::string path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.assetsPath = std::move(path);
}

std::string Application::identifier() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.identifier;
}

void Application::SetIdentifier(std::string identifier) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Also moves the default data folder from the next call on; a path given to
    // SetPersistentDataPath stays as it is.
    state.identifier = std::move(identifier);
}

std::string Application::version() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.version;
}

void Application::SetVersion(std::string version) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.version = std::move(version);
}

std::string Application::productName() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.productName;
}

void Application::SetProductName(std::string productName) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.productName = std::move(productName);
}

int Application::targetFrameRate() { return State().targetFrameRate.load(); }

// Stored as given, without a range check, so readers may see 0 or negative numbers other than -1.
void Application::SetTargetFrameRate(int frameRate) { State().targetFrameRate.store(frameRate); }

bool Application::runInBackground() { return State().runInBackground.load(); }

void Application::SetRunInBackground(bool run) { State().runInBackground.store(run); }

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

bool Application::isEditor() { return false; }

// Only raises a flag; the caller carries on, and the flag stays up until ResetSettings lowers it.
void Application::Quit() { State().quitRequested.store(true); }

bool Application::IsQuitRequested() { return State().quitRequested.load(); }

bool Application::OpenURL(const std::string& url) {
    if (!UrlOpener::IsAllowed(url)) {
        Console::LogError("Refusing to open \"" + url + "\": only http, https and market addresses are opened");
        return false;
    }
    return UrlOpener::Open(url);
}

NetworkReachability Application::internetReachability() {
    std::function<NetworkReachability()> source;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Copied under the lock and called after it, so a source may use Application itself and a
        // slow one does not hold up other threads.
        source = state.reachabilitySource;
    }
    return source ? source() : QueryInterfaceReachability();
}

void Application::SetReachabilitySource(std::function<NetworkReachability()> source) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.reachabilitySource = std::move(source);
}

void Application::ResetSettings() {
    auto& state = State();
    // Takes the mutex itself, so this must not be called with that lock held.
    std::lock_guard lock(state.mutex);
    // reset() brings back the derived folder; an empty string would count as a path that was set.
    state.persistentDataPath.reset();
    state.assetsPath.reset();
    state.screenshotsPath.reset();
    state.identifier = kDefaultIdentifier;
    state.version = kDefaultVersion;
    state.productName = kDefaultProductName;
    state.failedDataPath.clear();
    state.targetFrameRate.store(-1);
    state.runInBackground.store(false);
    state.quitRequested.store(false);
    state.reachabilitySource = nullptr;
}

} // namespace engine
