// The player: boots the build list at scene 0 and runs frames.
//
//   player [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--help]
//
// With a frame or second limit the run is simulated at a fixed 1/60 s step
// (deterministic, as fast as the machine goes); without one it follows the
// wall clock until the application quits.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/scenes/BuildList.h"
#include "engine/core/Player.h"
#include "engine/scenes/SceneManager.h"
#include "engine/platform/Application.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

// Ctrl+C or a termination request ends the run after the current frame, so
// the scenes are torn down and stored data is closed properly.
void RequestQuit(int) { engine::Application::Quit(); }

struct Options {
    bool help = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
};

void PrintUsage(std::ostream& out) {
    out << "Usage: player [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--help]\n"
           "  --headless      run without a window (the only mode for now)\n"
           "  --frames N      run N frames at a fixed 1/60 s step, then quit\n"
           "  --seconds S     run S seconds of simulated time at a fixed 1/60 s step, then quit\n"
           "  --data-dir DIR  keep stored data (preferences, saves) in DIR\n"
           "  --help          show this help\n"
           "Without --frames or --seconds the player runs against the wall clock until it quits.\n";
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            // No window backend yet: every run is headless.
        } else if (arg == "--frames") {
            long long frames = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + std::string(text) + "'";
                return false;
            }
            options.frames = frames;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) return false;
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0.0) {
                error = "--seconds needs a number of 0 or more, not '" + std::string(text) + "'";
                return false;
            }
            options.seconds = seconds;
        } else if (arg == "--data-dir") {
            if (!value(text)) return false;
            if (text.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDir = std::string(text);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "player: " << error << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    if (options.help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (engine::BuildList::count() == 0) {
        std::cout << "No scene is registered." << std::endl;
        return 0;
    }
    if (!engine::SceneManager::LoadFirstScene()) return 1;
    (void)engine::Application::IsQuitRequested();  // the settings exist before a signal can arrive
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    if (options.frames || options.seconds) {
        long long frames = options.frames.value_or(-1);
        if (options.seconds) {
            // Whole steps covering the time; a hair of slack so 10 s is 600 frames, not 601.
            const auto bySeconds = static_cast<long long>(std::ceil(*options.seconds / kFixedStep - 1e-6));
            frames = frames < 0 ? bySeconds : std::min(frames, bySeconds);
        }
        for (long long i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i)
            engine::Player::Step(kFixedStep);
        engine::Player::RaiseApplicationQuit();
    } else {
        engine::Player::Run();
    }
    engine::Player::Teardown();
    return 0;
}
