#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rhythm/DataSong.h"

namespace soundgen {

// The chart's clock: the music is laid out so that a note sounds when it
// reaches the catch line, after the lanes' lead-in.
constexpr double kGridStepSeconds = 0.1201026;
constexpr int kLeadInSteps = 20;

// The grid steps a chart's run takes: the lead-in and its bars to the end of the last one.
int RunSteps(const Game::DataSong& chart);

// A song: a pitched tone per note at lead-in + grid step x kGridStepSeconds,
// lasting its length, over a beat on the quarters; `key` in semitones from A4.
std::vector<int16_t> SongSound(const Game::DataSong& chart, int key);

// Every other sound, by its sound-list name; empty for a name it does not know.
std::vector<int16_t> EffectSound(const std::string& name);

} // namespace soundgen
