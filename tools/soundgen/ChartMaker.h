#pragma once

#include <string>

namespace soundgen {

// A chart of `bars` bars made from a seeded pattern: the same arguments
// always give the same text. Notes never share a step, and the lane changes
// only after a gap of two grid steps or more, so one dancer can catch them all.
std::string MakeChart(const std::string& title, int bars, unsigned seed);

} // namespace soundgen
