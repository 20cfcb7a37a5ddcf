#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of a file operation that can fail: ok, or why not.
struct FileStatus {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileStatus Failure(std::string error) { return FileStatus{false, std::move(error)}; }
};

// Files and folders. Reads return nothing (with the reason when asked) on
// failure; writes that replace a file go to the target's one temporary file
// in the same folder, are flushed, renamed over the target and the folder
// synced, so a reader or a crash never sees half a file, a failed write
// leaves the old file whole, and an interrupted one leaves at most that one
// temporary file, which the next write replaces.
class Files {
public:
    static bool Exists(const std::string& path);        // a regular file
    static bool FolderExists(const std::string& path);

    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string* error = nullptr);
    // The file's text; a leading UTF-8 byte-order mark is dropped.
    static std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr);

    static FileStatus WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    static FileStatus WriteText(const std::string& path, std::string_view text);

    // Deletes a regular file; false when there was none (or it could not go).
    static bool Delete(const std::string& path);
    // Creates the folder and its missing parents; true only when it created it.
    static bool CreateFolder(const std::string& path);
    // Removes an empty folder; false when there was none or it is not empty.
    static bool DeleteFolder(const std::string& path);
    // Names (with extension, without folder) of the regular files directly
    // inside the folder, sorted; empty when the folder is missing.
    static std::vector<std::string> ListFiles(const std::string& folder);

    // Joins a folder and a name with one separator; an empty part yields the
    // other. (A second part that is a full path is used alone, as the
    // platform's path rules say: check names from data with IsSafeFileName.)
    static std::string Join(std::string_view folder, std::string_view name);

    // Whether a name that came from data is a plain name that stays inside
    // the folder it is joined to: not empty, not "." or "..", no "..", no
    // '/' or '\\', no NUL, no drive prefix ("C:").
    static bool IsSafeFileName(std::string_view name);
};

} // namespace engine
