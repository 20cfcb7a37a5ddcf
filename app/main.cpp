// The player: boots the build list at scene 0 and runs frames, in a window
// with sound or headless. `player --help` lists the options.

#include <chrono>
#include <iostream>
#include <string>

#include "app/PlayerOptions.h"
#include "app/PlayerProgram.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    player::Options options;
    std::string error;
    if (!player::ParseOptions(argc, argv, options, error)) {
        std::cerr << "player: " << error << "\n";
        player::PrintUsage(std::cerr);
        return player::kExitBadOptions;
    }
    if (options.help) {
        player::PrintUsage(std::cout);
        return player::kExitOk;
    }
    return player::RunPlayer(options, started);
}
