#include "app/PlayerProgram.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/DesktopKeys.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavFileAudioOutput.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SdlAudioOutput.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scenes/BuildList.h"
#include "engine/scenes/SceneManager.h"

namespace player {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kFixedRate = 60;
constexpr double kFallbackSeconds = 10.0;

// Ctrl+C or a termination request ends the run after the current frame, so
// the scenes are torn down and stored data is closed properly.
void RequestQuit(int) { engine::Application::Quit(); }

// Whole steps covering the time; a hair of slack so 10 s is 600 frames, not 601.
long long FixedStepFrames(const Options& options) {
    long long frames = options.frames.value_or(-1);
    if (options.seconds) {
        const auto bySeconds = static_cast<long long>(std::ceil(*options.seconds / kFixedStep - 1e-6));
        frames = frames < 0 ? bySeconds : std::min(frames, bySeconds);
    }
    return frames;
}

std::string RunLength(const Options& options) {
    std::ostringstream text;
    if (options.frames)
        text << *options.frames << " frames";
    else
        text << *options.seconds << " s";
    return text.str();
}

std::string ShotPath(const std::string& folder, long long frame) {
    return (std::filesystem::path(folder) / ("frame_" + std::to_string(frame) + ".png")).string();
}

// The frames to save, by frame count.
std::set<long long> ShotFrames(const Options& options) {
    std::set<long long> frames(options.shotFrames.begin(), options.shotFrames.end());
    for (double seconds : options.shotSeconds) frames.insert(std::max(1LL, std::llround(seconds * kFixedRate)));
    return frames;
}

// Asks for the screenshots of the chosen frames from inside those frames,
// before they are drawn.
void PlanShots(std::set<long long> frames, std::string folder) {
    engine::FrameHooks::Add(engine::FramePhase::SceneLoads, [frames = std::move(frames), folder = std::move(folder)] {
        const long long frame = engine::Time::frameCount();
        if (frames.count(frame)) engine::ScreenCapture::CaptureScreenshot(ShotPath(folder, frame));
    });
}

void ReportStartAfterFirstFrame(std::chrono::steady_clock::time_point processStart) {
    auto reported = std::make_shared<bool>(false);
    engine::FrameHooks::Add(engine::FramePhase::Render, [reported, processStart] {
        if (*reported) return;
        *reported = true;
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
        std::cout << "player: first frame after " << std::llround(ms) << " ms" << std::endl;
    });
}

} // namespace

int RunPlayer(const Options& given, std::chrono::steady_clock::time_point processStart) {
    Options options = given;
    const bool scripted = !options.script.empty();
    // A headless run that draws starts the GL driver now, beside its own start.
    if (options.headless && (scripted || !ShotFrames(options).empty())) engine::RenderSurface::PrepareHeadless();
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    std::vector<ScriptStep> steps;
    if (scripted) {
        std::string error;
        auto loaded = LoadScript(options.script, error);
        if (!loaded) {
            std::cerr << "player: " << error << "\n";
            return kExitBadOptions;
        }
        steps = std::move(*loaded);
        if (options.shotsDir.empty()) options.shotsDir = engine::Application::persistentDataPath() + "/Screenshots";
    }

    std::shared_ptr<engine::DesktopWindow> window;
    if (!options.headless) {
        engine::DesktopWindowSettings settings;
        if (options.width) {
            settings.width = *options.width;
            settings.height = *options.height;
            settings.fitToDisplay = false;
        }
        if (options.dpi) settings.dpi = *options.dpi;
        std::string reason;
        window = engine::DesktopWindow::Open(settings, reason);
        // Without a display the run draws headless: its driver starts now, beside the rest of the start.
        if (!window) engine::RenderSurface::PrepareHeadless();
        if (!window && scripted) {
            std::cout << "player: no display available (" << reason << "); running the script headless" << std::endl;
        } else if (!window) {
            // No display: the same run, headless, with its last frame kept to look at.
            if (!options.fixedStep()) options.seconds = kFallbackSeconds;
            if (options.shotsDir.empty()) options.shotsDir = engine::Application::persistentDataPath() + "/Screenshots";
            const long long last = FixedStepFrames(options);
            options.shotFrames.push_back(last);
            std::cout << "player: no display available (" << reason << "); running headless for "
                      << RunLength(options) << " of simulated play, the last frame saved to "
                      << ShotPath(options.shotsDir, last) << std::endl;
        }
    }
    if (!window && options.width) engine::Screen::SetResolution(*options.width, *options.height);
    if (!window) engine::Screen::SetDpi(HeadlessDpi(options));
    // Nobody can close a test ad without a window, nor in a script.
    if (!window || scripted) engine::outside::MediationStandIn::SetClosesByItselfByDefault(true);

    std::shared_ptr<engine::WavFileAudioOutput> audioFile;
    if (!options.mute) {
        if (!options.audioOut.empty()) {
            audioFile = std::make_shared<engine::WavFileAudioOutput>(options.audioOut);
            if (!audioFile->ok()) return kExitStartFailed;
            engine::AudioOutput::Set(audioFile);
        } else if (window) {
            if (auto speakers = engine::SdlAudioOutput::Open()) engine::AudioOutput::Set(speakers);
        }
    }
    if (window) InstallWindowInput(window);

    InstallDesktopKeys();
    // The first scene loads before the offscreen surface is made, so a start
    // thread still bringing the GL driver up works beside it.
    if (engine::BuildList::count() == 0) {
        std::cout << kNoSceneLine << std::endl;
    } else if (!engine::SceneManager::LoadFirstScene()) {
        engine::Player::Teardown();
        return kExitStartFailed;
    }
    std::set<long long> shots = ShotFrames(options);
    std::shared_ptr<engine::RenderSurface> offscreen;
    if (!shots.empty() || scripted) {
        std::string reason = "the window has no OpenGL ES context";
        if (!window) {
            offscreen = engine::RenderSurface::CreateHeadless(engine::Screen::width(), engine::Screen::height(), &reason);
            if (offscreen) engine::RenderSurface::Attach(offscreen);
        }
        if (engine::RenderSurface::Current()) {
            std::error_code failed;
            std::filesystem::create_directories(options.shotsDir, failed);
            if (failed) {
                std::cerr << "player: can't make the screenshot folder '" << options.shotsDir
                          << "': " << failed.message() << "\n";
                engine::Player::Teardown();
                return kExitStartFailed;
            }
            PlanShots(std::move(shots), options.shotsDir);
        } else {
            std::cout << "player: no screenshots are saved: " << reason << std::endl;
        }
    }
    if (options.reportStart) ReportStartAfterFirstFrame(processStart);

    (void)engine::Application::IsQuitRequested();  // the settings exist before a signal can arrive
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    if (scripted) {
        // The script's own input, at the fixed step, until its last step.
        ScriptRunner runner(std::move(steps), options.shotsDir, std::cerr);
        engine::SteadyFrameClock clock;
        engine::FramePacer pacer(clock);
        bool going = true;
        while (going && !engine::Application::IsQuitRequested()) {
            if (options.realtime) pacer.WaitForNextFrame(kFixedRate);
            engine::Player::Step(kFixedStep);
            going = runner.AfterFrame();
        }
        engine::Player::RaiseApplicationQuit();
        engine::Player::Teardown();
        if (runner.failed()) return kExitStartFailed;
        return !audioFile || audioFile->Finish() ? kExitOk : kExitStartFailed;
    }
    if (options.fixedStep()) {
        // Deterministic at the fixed step, windowed or not; --realtime only waits between frames.
        engine::SteadyFrameClock clock;
        engine::FramePacer pacer(clock);
        const long long frames = FixedStepFrames(options);
        for (long long i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i) {
            if (options.realtime) pacer.WaitForNextFrame(kFixedRate);
            engine::Player::Step(kFixedStep);
        }
        engine::Player::RaiseApplicationQuit();
    } else {
        engine::Player::Run();
    }
    engine::Player::Teardown();
    const bool audioWritten = !audioFile || audioFile->Finish();
    return audioWritten ? kExitOk : kExitStartFailed;
}

} // namespace player
