#pragma once

#include <string>
#include <vector>

namespace shotcompare {

// How one shot of two runs compares.
struct ShotResult {
    std::string name;            // the file name, the same in both folders
    bool same = false;           // every channel of every pixel within the tolerance
    int largestDifference = 0;   // over R, G, B and A of all pixels, when both images read
    long long pixelsOver = 0;    // pixels with a channel beyond the tolerance
    std::string problem;         // why the shot could not be compared, else empty
};

struct FolderComparison {
    std::vector<ShotResult> shots;  // by name
    std::string problem;            // a folder that cannot be read or holds no shot at all

    bool ok() const;
};

// Compares the PNG shots of two folders, name by name: a shot that is in one
// folder only, cannot be decoded or has another size differs, and so does
// one with any channel further apart than `tolerance`.
FolderComparison CompareShotFolders(const std::string& expected, const std::string& actual, int tolerance);

// One line per shot that differs, for a person to read.
std::string Describe(const ShotResult& shot, int tolerance);

} // namespace shotcompare
