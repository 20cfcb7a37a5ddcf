// The player program as a person runs it: its lines, its files, its exit codes.
// It runs here with an empty build list.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayerOptions.h"
#include "app/PlayerProgram.h"
#include "engine/audio/WavFormat.h"
#include "engine/platform/ImageCodec.h"

namespace playertest {

namespace fs = std::filesystem;

struct Outcome {
    // Stays at -1 when the player could not be started. The tests here expect 0, 1 or 2, so that
    // case fails them.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the player with no display at all unless `environment` gives one.
Outcome RunPlayer(const std::string& arguments, const std::string& environment = "") {
    // The -u options clear any display of the machine running the test, and the assignments in
    // `environment` come after them, so a test can set SDL_VIDEODRIVER again. The whole line goes
    // through the shell unquoted: arguments and paths must hold no spaces or shell characters.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                                environment + " " +
                                PLAYER_WITHOUT_SCENES + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, read);
    // The pipe is read to its end before it is closed, so the player can't block on a full pipe or
    // lose its reader while still writing. pclose then waits for the exit status.
    const int status = pclose(pipe);
    // A status that is no normal exit, such as an end by a signal, has no exit code to read and
    // becomes -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A newline at the end of the text adds no empty last line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A file that can't be opened gives an empty vector, so a missing picture shows up as a failed
// decode in the caller.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Screenshots need the GPU renderer; a build without one says so in one line.
constexpr const char* kNoShotsLine = "player: no screenshots are saved: ";

// Only answers the question. The caller has to use GTEST_SKIP or return itself, since GTEST_SKIP
// leaves just the function it stands in.
bool SkipWithoutScreenshots(const Outcome& outcome) {
    return outcome.output.find(kNoShotsLine) != std::string::npos;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("player_test_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a folder that does
        // not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Data() const { return "--data-dir " + (folder / "data").string(); }

    fs::path folder;
};

TEST_F(PlayerTest, WithNoDisplayItSaysSoOnceAndRunsHeadless) {
    const Outcome outcome = RunPlayer("--frames 5 " + Data());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    const std::string shot = (folder / "data" / "Screenshots" / "frame_5.png").string();
    int noDisplayLines = 0;
    for (const std::string& line : Lines(outcome.output)) {
        // rfind with position 0 matches only at the start of the line, so the same words further
        // in are not counted.
        if (line.rfind("player: no display available (", 0) != 0) continue;
        ++noDisplayLines;
        EXPECT_NE(line.find("); running headless for 5 frames of simulated play, the last frame saved to " + shot),
                  std::string::npos)
            << line;
    }
    // The count is checked after the loop because the check inside it would pass unnoticed if no
    // such line were printed.
    EXPECT_EQ(noDisplayLines, 1) << outcome.output;
    // The skip comes last so that the exit code and the message are still checked in a build
    // without the renderer.
    if (SkipWithoutScreenshots(outcome)) GTEST_SKIP() << "no GPU renderer in this build: the frame is not saved";
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(PlayerTest, HeadlessShotsAreTheChosenFramesAtTheGivenSize) {
    const fs::path shots = folder / "shots";
    const Outcome outcome =
        RunPlayer("--headless --seconds 3 --size 90x160 --shots " + shots.string() + " --shot-seconds 1,3 " + Data());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("no display"), std::string::npos) << "headless was asked for";
    if (SkipWithoutScreenshots(outcome)) GTEST_SKIP() << "no GPU renderer in this build: " << outcome.output;
    // Seconds become frame numbers at 60 steps a second: second 1 is frame 60 and second 3 is
    // frame 180, the last frame of the run.
    for (const char* name : {"frame_60.png", "frame_180.png"}) {
        const auto decoded = engine::ImageCodec::Decode(ReadBytes(shots / name));
        ASSERT_TRUE(decoded) << name << ": " << decoded.error;
        EXPECT_EQ(decoded.image.width, 90);
        EXPECT_EQ(decoded.image.height, 160);
    }
}

TEST_F(PlayerTest, AnEmptyBuildListIsSaidPlainlyAndDrawsBlack) {
    const fs::path shots = folder / "shots";
    const Outcome outcome =
        RunPlayer("--headless --frames 3 --size 8x8 --shots " + shots.string() + " --shot-frames 3 " + Data());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    const std::vector<std::string> lines = Lines(outcome.output);
    // Compares whole lines, so the message must stand alone on its line and appear exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(player::kNoSceneLine)), 1) << outcome.output;
    if (SkipWithoutScreenshots(outcome)) GTEST_SKIP() << "no GPU renderer in this build: " << outcome.output;
    const auto decoded = engine::ImageCodec::Decode(ReadBytes(shots / "frame_3.png"));
    ASSERT_TRUE(decoded) << decoded.error;
    // Four bytes make a pixel, so the 8x8 picture has 64 pixels in 256 bytes. The OR of red, green
    // and blue is 0 only when all three are 0; alpha is left out of the check.
    for (size_t i = 0; i < decoded.image.rgba.size(); i += 4) {
        ASSERT_EQ(decoded.image.rgba[i] | decoded.image.rgba[i + 1] | decoded.image.rgba[i + 2], 0) << "pixel " << i / 4;
    }
}

// The headless context starts on a thread of its own beside the program's start; where it cannot be made
// (here EGL finds no driver at all) the run still says why in one line, draws nothing and ends well.
TEST_F(PlayerTest, WithNoOpenGlAtAllTheRunSaysWhyOnceAndGoesOnWithoutDrawing) {
    const fs::path shots = folder / "shots";
    // SetUp has just made the folder empty, so the driver file named here does not exist and EGL
    // has nothing to load.
    const Outcome outcome = RunPlayer("--headless --frames 3 --size 8x8 --shots " + shots.string() + " --shot-frames 2 " +
                                          Data(),
                                      "__EGL_VENDOR_LIBRARY_FILENAMES=" + (folder / "no_driver.json").string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    int noShotLines = 0;
    for (const std::string& line : Lines(outcome.output)) {
        if (line.rfind(kNoShotsLine, 0) != 0) continue;
        ++noShotLines;
        EXPECT_NE(line.find("EGL"), std::string::npos) << line;
    }
    EXPECT_EQ(noShotLines, 1) << outcome.output;
    EXPECT_FALSE(fs::exists(shots / "frame_2.png"));
}

// Exit code 2 stands for options that were refused, apart from the 1 of a script that failed. Each
// reason is only a part of the printed message, so the wording around it may change.
TEST_F(PlayerTest, BadOptionsExitWithTwoAndTheReason) {
    struct Case {
        const char* arguments;
        const char* reason;
    };
    // Some cases are bad values, others bad combinations: --shot-frames 3 is well formed but has
    // no folder to save to, and --autoplay does not go with a frame count. In "1,x" one bad entry
    // refuses the whole list.
    for (const Case& c : {Case{"--size 0x5", "--size needs a size WxH"}, Case{"--size 12", "--size needs a size WxH"},
                          Case{"--shot-frames 3", "need --shots DIR"}, Case{"--frames -1", "--frames needs"},
                          Case{"--shot-seconds 1,x --shots d", "--shot-seconds needs"}, Case{"--bogus", "unknown option"},
                          Case{"--dpi 0", "--dpi needs a number above 0"}, Case{"--dpi high", "--dpi needs"},
                          Case{"--script /nonexistent/road.json", "can't read the script '/nonexistent/road.json'"},
                          Case{"--autoplay --frames 5", "leave out --frames and --seconds"}}) {
        const Outcome outcome = RunPlayer(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.arguments;
        EXPECT_NE(outcome.output.find(c.reason), std::string::npos) << c.arguments << ": " << outcome.output;
    }
}

// Without a window the screen is a phone of the asked resolution, so dp-sized things (ads) keep their
// share of the screen at every --size.
TEST(PlayerOptionsTest, TheHeadlessDpiFollowsTheWidthUnlessGiven) {
    struct Case {
        std::vector<const char*> arguments;
        float dpi;
    };
    // The expected value is 420 * width / 1080: a width of 540 gives 210 and 1440 gives 560. With
    // no size the result is 420, and a given --dpi is taken as it is, whatever the width.
    for (const Case& c : {Case{{}, 420.0f}, Case{{"--size", "1080x1920"}, 420.0f}, Case{{"--size", "540x960"}, 210.0f},
                          Case{{"--size", "1440x2560"}, 560.0f}, Case{{"--size", "540x960", "--dpi", "420"}, 420.0f},
                          Case{{"--dpi", "160"}, 160.0f}}) {
        // The first entry is the program's name, as in a real argv. The casts are there because
        // ParseOptions takes an array of non-const pointers.
        std::vector<char*> argv{const_cast<char*>("player"), const_cast<char*>("--headless")};
        for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
        player::Options options;
        std::string error;
        ASSERT_TRUE(player::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
        EXPECT_FLOAT_EQ(player::HeadlessDpi(options), c.dpi) << argv.size();
    }
}

TEST_F(PlayerTest, AWindowOnTheDummyDriverRunsTheFixedStepsAndWritesTheSound) {
    const fs::path sound = folder / "sound.wav";
    const Outcome outcome =
        RunPlayer("--seconds 1 --audio-out " + sound.string() + " " + Data(), "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("no display"), std::string::npos) << outcome.output;
    const std::vector<uint8_t> bytes = ReadBytes(sound);
    std::string error;
    const auto info = engine::ReadWavHeader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    ASSERT_TRUE(info) << error;
    // Frames divided by frequency is the length in seconds, so equal numbers mean exactly one
    // second at any sample rate.
    EXPECT_EQ(info->frames, info->frequency) << "one second of (silent) sound";
}

TEST_F(PlayerTest, AScriptThatFailsNamesTheStepSavesItsFrameAndExitsWithOne) {
    const fs::path script = folder / "road.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the player reads it. With no scenes there is no HomeUI/BtnPlay, so the tap has
    // to fail.
    std::ofstream(script) << R"([{"frames": 3}, {"tap": "HomeUI/BtnPlay"}, {"frames": 1}])";
    const fs::path shots = folder / "shots";
    const Outcome outcome = RunPlayer("--script " + script.string() + " --shots " + shots.string() + " " + Data());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    // Steps count from 0, so the tap is step 1. The report prints the step as compact JSON,
    // without the space the script has after the colon.
    EXPECT_NE(outcome.output.find("player: script step 1 failed: {\"tap\":\"HomeUI/BtnPlay\"}"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("expected: an active object at HomeUI/BtnPlay"), std::string::npos) << outcome.output;
    if (!SkipWithoutScreenshots(outcome)) {
        EXPECT_TRUE(fs::exists(shots / "failed_step_1.png")) << outcome.output;
    }
}

TEST_F(PlayerTest, AScriptThatHoldsExitsWithZeroAndF12SavesIntoThePicturesFolder) {
    const fs::path script = folder / "keys.json";
    std::ofstream(script) << R"([{"frames": 2}, {"key": "F12"}, {"frames": 2}, {"shot": "end.png"}])";
    const fs::path shots = folder / "shots";
    // Points the pictures folder into the test's own, so the F12 screenshot does not land among
    // the user's pictures.
    const Outcome outcome = RunPlayer("--script " + script.string() + " --shots " + shots.string() + " " + Data(),
                                      "XDG_PICTURES_DIR=" + (folder / "pictures").string());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    if (SkipWithoutScreenshots(outcome)) return;
    EXPECT_TRUE(fs::exists(shots / "end.png")) << outcome.output;
    std::vector<std::string> saved;
    // directory_iterator throws if the folder was never made, which also fails the test.
    for (const auto& entry : fs::directory_iterator(folder / "pictures" / "ScreenShots"))
        saved.push_back(entry.path().filename().string());
    // Has to be an ASSERT: the next line reads saved[0]. Only the start of the name is compared.
    ASSERT_EQ(saved.size(), 1u) << outcome.output;
    EXPECT_EQ(saved[0].rfind("ScreenShotImage_", 0), 0u) << saved[0];
}

} // namespace playertest
