#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

// Paths of the framework's save files and small file and folder tests.
// Joining puts one folder separator between the parts; a second part that is
// a full path is used alone, so names from data are checked by the stores
// (engine::Files::IsSafeFileName) before they get here.
class IOUtility {
public:
    // "jar:file://" + the installed package's path + "!/assets" (the form the
    // packaged assets take inside an Android package).
    static std::string streamingAssetsPath();

    static bool IsFileExists(const std::string& path);
    // Deletes the file if it exists; whether it existed.
    static bool DeleteFile(const std::string& path);
    static bool IsDirectoryExists(const std::string& path);
    // Creates the folder if missing; true only when it created it.
    static bool CreateDirectory(const std::string& path);
    // Deletes an empty folder; whether it existed. A folder that still holds
    // something is a caller's mistake: std::filesystem::filesystem_error.
    static bool DeleteDirectory(const std::string& path);

    // The persistent-data folder joined with the name; the folder is created
    // first when it is missing.
    static std::string GetPath(std::string_view fileName);
    // The packaged assets folder joined with the name when a file of that
    // name exists there; otherwise the persistent-data folder joined with it.
    static std::string FilePath(std::string_view name);
    // Names of the files directly inside GetPath(fileName); empty when that
    // is no folder.
    static std::vector<std::string> GetAll(std::string_view fileName);
};

} // namespace Kivo
