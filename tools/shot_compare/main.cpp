// shot_compare <expected folder> <actual folder> [--tolerance N]
//
// Compares the PNG screenshots of two runs of the same road, name by name
// (for example a headless run and a windowed one). Prints each shot that
// differs with its largest channel difference, and exits with 1 when a shot
// differs by more than the tolerance (1 by default) in any channel, is
// missing from either folder or cannot be read; 2 for bad arguments.

#include <iostream>
#include <string>

#include "tools/shot_compare/ShotCompare.h"

int main(int argc, char** argv) {
    int tolerance = 1;
    if (argc == 5 && std::string(argv[3]) == "--tolerance") {
        try {
            tolerance = std::stoi(argv[4]);
        } catch (const std::exception&) {
            tolerance = -1;
        }
    }
    if ((argc != 3 && argc != 5) || tolerance < 0) {
        std::cerr << "usage: shot_compare <expected folder> <actual folder> [--tolerance N]\n";
        return 2;
    }
    const shotcompare::FolderComparison comparison = shotcompare::CompareShotFolders(argv[1], argv[2], tolerance);
    if (!comparison.problem.empty()) {
        std::cout << "shot_compare: " << comparison.problem << "\n";
        return 1;
    }
    int differing = 0;
    for (const shotcompare::ShotResult& shot : comparison.shots) {
        if (shot.same) continue;
        ++differing;
        std::cout << shotcompare::Describe(shot, tolerance) << "\n";
    }
    std::cout << "shot_compare: " << comparison.shots.size() - differing << " of " << comparison.shots.size()
              << " shots within " << tolerance << " per channel\n";
    return differing == 0 ? 0 : 1;
}
