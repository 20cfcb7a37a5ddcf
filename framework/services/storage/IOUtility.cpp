/*
 * Builds the paths the stores read and write, and passes file and folder tests on to
 * engine::Files. GetPath makes sure the data folder exists before joining, and GetAll goes through
 * it; FilePath only looks and creates nothing.
 */
#include "framework/services/storage/IOUtility.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace Kivo {

std::string IOUtility::streamingAssetsPath() {
    return "jar:file://" + engine::Application::assetsPath() + "!/assets";
}

bool IOUtility::IsFileExists(const std::string& path) { return engine::Files::Exists(path); }
bool IOUtility::DeleteFile(const std::string& path) { return engine::Files::Delete(path); }
bool IOUtility::IsDirectoryExists(const std::string& path) { return engine::Files::FolderExists(path); }
bool IOUtility::CreateDirectory(const std::string& path) { return engine::Files::CreateFolder(path); }

bool IOUtility::DeleteDirectory(const std::string& path) {
    if (!engine::Files::FolderExists(path)) return false;
    // A folder that still holds something stays, and the failure reaches the caller.
    std::filesystem::remove(path);
    return true;
}

std::string IOUtility::GetPath(std::string_view fileName) {
    const std::string folder = engine::Application::persistentDataPath();
    if (!engine::Files::FolderExists(folder)) engine::Files::CreateFolder(folder);
    return engine::Files::Join(folder, fileName);
}

// The packaged folder comes from engine::Application, not from this class's own
// streamingAssetsPath. When neither place has the file, the result is still a data-folder path, so
// a caller can't take it as proof that the file exists.
std::string IOUtility::FilePath(std::string_view name) {
    const std::string packaged = engine::Files::Join(engine::Application::streamingAssetsPath(), name);
    if (engine::Files::Exists(packaged)) return packaged;
    return engine::Files::Join(engine::Application::persistentDataPath(), name);
}

// The name is taken as a folder below the data folder; listing may create the data folder itself.
std::vector<std::string> IOUtility::GetAll(std::string_view fileName) {
    return engine::Files::ListFiles(GetPath(fileName));
}

} // namespace Kivo
