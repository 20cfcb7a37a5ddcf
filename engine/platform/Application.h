#pragma once

#include <functional>
#include <string>

#include "engine/platform/NetworkReachability.h"

namespace engine {

// What the program runs on.
enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer,
};

// Application-wide facts and settings. Safe to read from any thread. Every
// setting goes back to its default on a runtime reset.
class Application {
public:
    // Folder for data the app keeps between runs. Default: $XDG_DATA_HOME (or
    // ~/.local/share) + "/" + identifier(). The folder is created on first use.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Packaged read-only assets. Default: $KIVO_ASSETS_DIR, else
    // $KIVO_SOURCE_DIR/assets, else ./assets. Both names give the same folder.
    // Folder the app saves screenshots in, ending in '/'. Default: "ScreenShots/"
    // in the user's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures). Not
    // created here; whoever writes a screenshot makes it.
    static std::string screenshotsPath();
    static void SetScreenshotsPath(std::string path);

    static std::string streamingAssetsPath();
    static std::string assetsPath();
    static void SetAssetsPath(std::string path);

    static std::string identifier();  // default "com.kivo.catdance"
    static void SetIdentifier(std::string identifier);
    static std::string version();     // default "1.0.0"
    static void SetVersion(std::string version);
    static std::string productName(); // default "Cat Dance"
    static void SetProductName(std::string productName);

    // Frames per second the frame loop aims for; -1 = the platform default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int frameRate);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    static RuntimePlatform platform();
    static bool isEditor();

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Opens an http://, https:// or market:// address through the current
    // URL opener (UrlOpener). Any other address is refused with a console
    // error. Returns whether the address was handed over.
    static bool OpenURL(const std::string& url);

    // How the device reaches the internet, as far as its interfaces tell: an
    // interface that is up with a non-loopback address counts as a local area
    // network (mobile-data interfaces as carrier data). It says nothing about
    // whether a host answers. Safe from any thread.
    static NetworkReachability internetReachability();
    // Replaces the query (a test's fake network); an empty function restores
    // the system's own.
    static void SetReachabilitySource(std::function<NetworkReachability()> source);

    // Back to the defaults (also run by the runtime reset).
    static void ResetSettings();
};

} // namespace engine
