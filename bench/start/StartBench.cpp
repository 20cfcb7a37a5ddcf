// Cold start: from launching the player program to its first drawn frame,
// headless and in a window on SDL's dummy video driver, each launch a fresh
// process with a fresh data folder. Ten launches a run; reports their median
// as seen from outside (launch to the player's "first frame" line, exec and
// loading included) and the player's own figure. Target: median at most 150 ms.
//
// Beside it, the way to the home screen: a fresh engine with a fresh data
// folder loads the first scene and steps at the fixed step, drawing nothing,
// until the first frame in which HomeUI shows; the outside-service stand-ins
// answer at once, so what is left is the splash's own waits (stepped, not
// slept) and the work of every frame. Reports the wall time and the frames.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <fstream>
#include <vector>

#include "engine/core/Object.h"
#include "engine/outside/RemoteConfigService.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/World.h"
#include "game/screens/HomeUI.h"

extern char** environ;

namespace {

constexpr int kLaunches = 10;

struct Launch {
    double seenMs = -1.0;      // launch to the first-frame line
    double reportedMs = -1.0;  // what the player says
};

// Runs the player with `arguments` (and `environment` added) and times its
// first-frame line; the process is then left to finish and reaped.
Launch LaunchPlayer(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    const std::string dataDir = std::filesystem::temp_directory_path() / ("bench_start_" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);

    std::vector<std::string> words{PLAYER_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.insert(words.end(), {"--report-start", "--data-dir", dataDir});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);  // its error lines are not ours
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Launch launch;
    if (spawned == 0) {
        const std::string marker = "first frame after ";
        std::string text;
        char buffer[4096];
        for (ssize_t n; launch.seenMs < 0.0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
            const std::size_t at = text.find(marker);
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                launch.seenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                launch.reportedMs = std::atof(text.c_str() + at + marker.size());
            }
        }
        while (read(out[0], buffer, sizeof buffer) > 0) {}
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(out[0]);
    std::filesystem::remove_all(dataDir);
    return launch;
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

void StartBench(benchmark::State& state, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment) {
    std::vector<double> seen, reported;
    for (auto _ : state) {
        const Launch launch = LaunchPlayer(arguments, environment);
        if (launch.seenMs < 0.0) {
            state.SkipWithError("the player printed no first-frame line");
            return;
        }
        state.SetIterationTime(launch.seenMs / 1000.0);
        seen.push_back(launch.seenMs);
        reported.push_back(launch.reportedMs);
    }
    state.counters["median_ms"] = Median(seen);
    state.counters["reported_median_ms"] = Median(reported);
}

void BM_ColdStartHeadless(benchmark::State& state) {
    // A shot of the first frame makes the headless run draw it.
    const std::string shots = std::filesystem::temp_directory_path() / ("bench_start_shots_" + std::to_string(getpid()));
    StartBench(state, {"--headless", "--frames", "1", "--size", "540x960", "--mute", "--shots", shots, "--shot-frames", "1"},
               {});
    std::filesystem::remove_all(shots);
}

// The same start with nothing drawn (no shot, so no GL at all): what is left
// is the program's own start, and the difference to the one above is the
// drawing's, the GL driver's start-up above all.
void BM_ColdStartHeadlessNothingDrawn(benchmark::State& state) {
    StartBench(state, {"--headless", "--frames", "1", "--size", "540x960", "--mute"}, {});
}

void BM_ColdStartWindowDummyDriver(benchmark::State& state) {
    StartBench(state, {"--frames", "1", "--size", "540x960"}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

bool HomeShows() {
    const Game::HomeUI* home = engine::Object::FindObjectOfType<Game::HomeUI>();
    return home && home->IsShowing();
}

void BM_FirstHomeFrame(benchmark::State& state) {
    constexpr int kMostFrames = 60 * 60;
    std::vector<double> wall;
    int frames = 0;
    for (auto _ : state) {
        engine::testing::World world;
        std::ofstream(world.dataPath() + "/mediation.json") << R"({"latencySeconds": 0, "startSeconds": 0})";
        engine::outside::LocalRemoteConfigService::SetFetchDelaySeconds(0.0f);
        const auto start = std::chrono::steady_clock::now();
        engine::SceneManager::LoadFirstScene();
        for (frames = 0; frames < kMostFrames && !HomeShows(); ++frames) world.Step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frames == kMostFrames) {
            state.SkipWithError("HomeUI did not show within a minute of frames");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        wall.push_back(ms);
    }
    state.counters["median_ms"] = Median(wall);
    state.counters["frames"] = frames;
    state.counters["simulated_s"] = frames / 60.0;
}

BENCHMARK(BM_FirstHomeFrame)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartHeadless)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartHeadlessNothingDrawn)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartWindowDummyDriver)->Iterations(kLaunches)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
