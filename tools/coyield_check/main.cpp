// coyield_check <repository root>
//
// Scans the sources of every library, the player and the tests for co_yield / co_await
// expressions that hold a lambda, a braced initialiser or a conditional operator, and lists
// them as file:line. Exits with 1 when it finds any, 2 when it cannot scan.

#include "tools/coyield_check/CoYieldScanner.h"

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

// Collects the source files below the listed folders, then reads each one whole and prints what
// ScanSource finds in it. Listing and sorting finish before the first file is read, so a folder
// that cannot be listed ends the run before any finding is printed. A file that cannot be read
// also ends the run, though findings from files earlier in the order are already out by then.
const char* const scannedFolders[] = {"engine", "framework", "flumo", "sdk", "game", "app", "tests"};

bool IsScannedFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    // The match is exact and case-sensitive, so a file ending in .cc or .H is passed over.
    return extension == ".h" || extension == ".hpp" || extension == ".cpp";
}

bool ReadFile(const fs::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    // An empty file counts as read: inserting nothing sets the fail state on buffer, not on in,
    // and contents ends up empty.
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: coyield_check [repository root]\n";
        return 2;
    }
    const fs::path root = argc == 2 ? fs::path(argv[1]) : fs::current_path();

    std::vector<fs::path> files;
    int foldersFound = 0;
    for (const char* folder : scannedFolders) {
        const fs::path base = root / folder;
        std::error_code error;
        if (!fs::is_directory(base, error)) {
            continue;
        }
        ++foldersFound;
        fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && IsScannedFile(it->path())) {
                files.push_back(it->path());
            }
        }
        if (error) {
            std::cerr << "coyield_check: cannot list " << base.string() << ": " << error.message() << "\n";
            return 2;
        }
    }
    // Without this check a mistyped root would scan 0 files and exit with 0, as if the sources had
    // passed.
    if (foldersFound == 0) {
        std::cerr << "coyield_check: " << root.string() << " holds none of the source folders\n";
        return 2;
    }
    // Directory iteration has no fixed order; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());

    int findings = 0;
    for (const fs::path& file : files) {
        std::string contents;
        if (!ReadFile(file, contents)) {
            std::cerr << "coyield_check: cannot read " << file.string() << "\n";
            return 2;
        }
        // Works on the path text alone: with root /repo, /repo/engine/a.cpp is shown as
        // engine/a.cpp.
        const std::string shown = file.lexically_relative(root).string();
        for (const coyield_check::Finding& finding : coyield_check::ScanSource(contents)) {
            std::cout << shown << ":" << finding.line << ": " << finding.keyword << " expression holds "
                      << finding.reason << "; build the value in a named local first: " << finding.expression
                      << "\n";
            ++findings;
        }
    }

    if (findings > 0) {
        std::cout << "coyield_check: " << findings << " co_yield/co_await expression(s) to rewrite in "
                  << files.size() << " files\n";
        return 1;
    }
    std::cout << "coyield_check: " << files.size() << " files clean\n";
    return 0;
}
