#pragma once

// The engine's floors and the rule that keeps them: an include inside engine/
// points to its own floor or one below, never up, and nothing outside engine/
// reaches into a module's detail/ folder. The floor table lives here and only
// here; engine/README.md explains it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floor_check {

struct Floor {
    std::string_view folder;  // top folder below engine/
    int rank;                 // lower ranks are lower floors
};

// Bottom up. Folders of one rank stand side by side.
inline constexpr std::array<Floor, 18> kFloors{{
    {"base", 0},
    {"math", 1},
    {"text", 2},
    {"platform", 3},
    {"core", 4},
    {"assets", 5},
    {"scenes", 5},
    {"input", 5},
    {"audio", 5},
    {"net", 5},
    {"physics2d", 6},
    {"render", 6},
    {"ui", 7},
    {"skeleton", 8},
    {"tween", 8},
    {"outside", 9},
    {"desktop", 9},
    {"testing", 9},
}};

inline std::optional<int> RankOf(std::string_view folder) {
    for (const Floor& floor : kFloors) {
        if (floor.folder == folder) return floor.rank;
    }
    return std::nullopt;
}

struct Finding {
    std::size_t line;     // 1-based
    std::string message;
};

// The engine folder an engine path lies in: "engine/ui/events/X.h" -> "ui".
// Empty for a path outside engine/ or directly in it.
inline std::string_view EngineFolderOf(std::string_view path) {
    constexpr std::string_view prefix = "engine/";
    if (path.substr(0, prefix.size()) != prefix) return {};
    path.remove_prefix(prefix.size());
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// The quoted target of an #include line, or empty.
inline std::string_view IncludeTarget(std::string_view line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    constexpr std::string_view directive = "include";
    if (at == std::string_view::npos || line.substr(at, directive.size()) != directive) return {};
    const std::size_t open = line.find('"', at + directive.size());
    if (open == std::string_view::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

// Checks one source file, named by its path from the repository root.
inline std::vector<Finding> CheckSource(std::string_view path, std::string_view text) {
    std::vector<Finding> findings;
    const std::string_view ownFolder = EngineFolderOf(path);
    const std::optional<int> ownRank = RankOf(ownFolder);
    const bool insideEngine = path.substr(0, 7) == "engine/";

    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const std::string_view target = IncludeTarget(line);
        if (target.empty()) continue;
        const std::string_view targetFolder = EngineFolderOf(target);
        if (targetFolder.empty()) continue;

        if (!insideEngine && target.find("/detail/") != std::string_view::npos) {
            findings.push_back({lineNumber, "includes the engine internal " + std::string(target)});
            continue;
        }
        if (!ownRank) continue;
        const std::optional<int> targetRank = RankOf(targetFolder);
        if (!targetRank) {
            findings.push_back({lineNumber, "includes " + std::string(target) + " from a folder with no floor"});
        } else if (*targetRank > *ownRank) {
            findings.push_back({lineNumber, "engine/" + std::string(ownFolder) + " includes " + std::string(target) +
                                                ", a higher floor"});
        }
    }
    if (insideEngine && !ownFolder.empty() && !ownRank) {
        findings.push_back({1, "engine/" + std::string(ownFolder) + " has no floor in the table"});
    }
    return findings;
}

} // namespace floor_check
