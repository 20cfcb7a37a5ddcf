/*
 * Compares two folders of PNG shots by pairing files of the same name and measuring how far their
 * pixels are apart. CompareShotFolders lists both folders, walks the union of the names and hands
 * each pair to CompareShot, which reads and decodes both images through ReadShot. Failures travel
 * as text in a problem field: one on the FolderComparison stops the whole comparison, one on a
 * ShotResult concerns that shot alone.
 */
#include "tools/shot_compare/ShotCompare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"

namespace shotcompare {

namespace {

namespace fs = std::filesystem;

// The .png names of a folder, or why it cannot be listed.
std::optional<std::set<std::string>> ShotNames(const std::string& folder, std::string& problem) {
    std::error_code failed;
    fs::directory_iterator entries(folder, failed);
    if (failed) {
        problem = "can't read the folder '" + folder + "': " + failed.message();
        return std::nullopt;
    }
    std::set<std::string> names;
    // Subfolders are not entered, and the extension must be lower case. The set keeps the names
    // sorted, which gives the results their order.
    for (const fs::directory_entry& entry : entries)
        if (entry.is_regular_file() && entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

std::optional<engine::PixelImage> ReadShot(const fs::path& path, std::string& problem) {
    std::string error;
    const auto bytes = engine::Files::ReadBytes(path.string(), &error);
    if (!bytes) {
        problem = "can't read " + path.string() + ": " + error;
        return std::nullopt;
    }
    engine::ImageDecodeResult decoded = engine::ImageCodec::Decode(*bytes);
    if (!decoded) {
        problem = "can't decode " + path.string() + ": " + decoded.error;
        return std::nullopt;
    }
    return std::move(decoded.image);
}

ShotResult CompareShot(const std::string& name, const std::string& expected, const std::string& actual,
                       int tolerance) {
    // The result starts with same false, so each early return below counts as a difference without
    // setting it. If neither image can be read, only the expected one is reported.
    ShotResult result;
    result.name = name;
    const std::optional<engine::PixelImage> a = ReadShot(fs::path(expected) / name, result.problem);
    if (!a) return result;
    const std::optional<engine::PixelImage> b = ReadShot(fs::path(actual) / name, result.problem);
    if (!b) return result;
    // The loop below uses one offset for both buffers, so unequal sizes could read past the end of
    // the smaller one. Comparing width and height, not just the area, also keeps a 100 x 200 image
    // from being matched with a 200 x 100 one.
    if (a->width != b->width || a->height != b->height) {
        std::ostringstream sizes;
        sizes << "the sizes differ: " << a->width << " x " << a->height << " and " << b->width << " x " << b->height;
        result.problem = sizes.str();
        return result;
    }
    // A pixel is four bytes and counts once, by its worst channel. With (10, 20, 30, 255) against
    // (12, 20, 25, 255) the differences are 2, 0, 5 and 0, so largest is 5 and a tolerance of 1
    // adds one to pixelsOver, not two. A difference equal to the tolerance passes.
    for (size_t pixel = 0; pixel < a->rgba.size(); pixel += 4) {
        int largest = 0;
        for (size_t channel = pixel; channel < pixel + 4; ++channel)
            largest = std::max(largest, std::abs(int(a->rgba[channel]) - int(b->rgba[channel])));
        result.largestDifference = std::max(result.largestDifference, largest);
        if (largest > tolerance) ++result.pixelsOver;
    }
    result.same = result.pixelsOver == 0;
    return result;
}

} // namespace

bool FolderComparison::ok() const {
    // all_of is true for an empty list, so without the problem test a folder that could not be
    // listed would pass.
    return problem.empty() && std::all_of(shots.begin(), shots.end(), [](const ShotResult& shot) { return shot.same; });
}

FolderComparison CompareShotFolders(const std::string& expected, const std::string& actual, int tolerance) {
    FolderComparison comparison;
    const auto expectedNames = ShotNames(expected, comparison.problem);
    if (!expectedNames) return comparison;
    const auto actualNames = ShotNames(actual, comparison.problem);
    if (!actualNames) return comparison;
    std::set<std::string> names = *expectedNames;
    names.insert(actualNames->begin(), actualNames->end());
    // Two folders without shots are an error; otherwise a run that produced nothing would compare
    // as equal.
    if (names.empty()) {
        comparison.problem = "no shot in '" + expected + "' nor in '" + actual + "'";
        return comparison;
    }
    for (const std::string& name : names) {
        if (!expectedNames->count(name) || !actualNames->count(name)) {
            ShotResult missing;
            missing.name = name;
            // The name comes from the union, so it is in at least one folder: if expected has it,
            // actual is the one that lacks it.
            missing.problem = "missing from '" + (expectedNames->count(name) ? actual : expected) + "'";
            comparison.shots.push_back(missing);
            continue;
        }
        comparison.shots.push_back(CompareShot(name, expected, actual, tolerance));
    }
    return comparison;
}

std::string Describe(const ShotResult& shot, int tolerance) {
    std::ostringstream line;
    line << shot.name << ": ";
    // A shot with a problem never got as far as the pixel loop, so its counters are still 0 and
    // would mislead.
    if (!shot.problem.empty())
        line << shot.problem;
    else
        line << "largest channel difference " << shot.largestDifference << ", " << shot.pixelsOver
             << " pixels beyond " << tolerance;
    return line.str();
}

} // namespace shotcompare
