#pragma once

#include <chrono>

#include "app/PlayerOptions.h"

namespace player {

// Exit codes of the player.
inline constexpr int kExitOk = 0;
inline constexpr int kExitStartFailed = 1;
inline constexpr int kExitBadOptions = 2;

// Texts the player prints as they stand.
inline constexpr const char* kNoSceneLine = "No scene is registered: there is nothing to show.";

// Runs the player as the options ask: a window with sound by default (headless
// with a message when there is no display), the build list from scene 0.
// `processStart` is when the process began, for --report-start.
int RunPlayer(const Options& options, std::chrono::steady_clock::time_point processStart);

} // namespace player
