#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace player {

// What the command line asks of the player.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<int> width;  // --size: window or frame-buffer pixels
    std::optional<int> height;
    std::optional<float> dpi;  // --dpi: the screen's, in place of the display's or the headless default
    std::string shotsDir;
    std::vector<long long> shotFrames;
    std::vector<double> shotSeconds;
    bool mute = false;
    bool realtime = false;
    bool reportStart = false;
    std::string audioOut;
    std::string script;  // --script FILE, or the typical road for --autoplay

    // A fixed-step run: a frame or second limit or a script was given.
    bool fixedStep() const { return frames.has_value() || seconds.has_value() || !script.empty(); }
};

// The dpi of a run without a window: --dpi when given, else a phone's at that width (420 at 1080 pixels
// wide, in proportion to the width), so ads and other dp-sized things take the share of the screen they
// would take on a phone of that resolution.
float HeadlessDpi(const Options& options);

// False with the reason in `error` for an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
void PrintUsage(std::ostream& out);

} // namespace player
