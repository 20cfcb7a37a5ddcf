// floor_check <repository root>
//
// Reads the includes of every source below engine/ and fails, naming file and
// line, when one points up a floor; also fails when code outside engine/
// includes an engine detail/ header. Exits with 1 on a finding, 2 when it
// cannot scan.

#include "tools/floor_check/FloorRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const scannedFolders[] = {"engine", "framework", "flumo", "sdk", "game", "app", "tests", "bench", "tools"};

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: floor_check <repository root>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<fs::path> files;
    for (const char* folder : scannedFolders) {
        std::error_code error;
        if (!fs::exists(root / folder, error)) continue;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
        }
        if (error) {
            std::cerr << "floor_check: cannot read " << (root / folder).string() << ": " << error.message() << "\n";
            return 2;
        }
    }
    std::sort(files.begin(), files.end());

    std::size_t count = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "floor_check: cannot open " << file.string() << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const std::string relative = fs::relative(file, root).generic_string();
        for (const floor_check::Finding& finding : floor_check::CheckSource(relative, text.str())) {
            std::cout << relative << ":" << finding.line << ": " << finding.message << "\n";
            ++count;
        }
    }
    if (count > 0) {
        std::cout << count << " include(s) break the engine's floors\n";
        return 1;
    }
    return 0;
}
