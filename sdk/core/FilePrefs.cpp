/*
 * Maps each key to a file in the data folder and reads or writes that file whole. Both methods go
 * through PathOf first, so a refused key never reaches the disk.
 */
#include "sdk/core/FilePrefs.h"

#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "sdk/core/OvixLogger.h"

namespace Ovix {

namespace {

std::optional<std::string> PathOf(std::string_view key) {
    const std::string name = "ov_" + std::string(key);
    // The empty key needs its own test, because the prefix alone would make it the name "ov_".
    if (key.empty() || !engine::Files::IsSafeFileName(name)) {
        OvixLogger::LogError("FilePrefs: the key is not a plain file name: " + std::string(key));
        return std::nullopt;
    }
    return engine::Files::Join(engine::Application::persistentDataPath(), name);
}

} // namespace

std::string FilePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto path = PathOf(key);
    if (!path) return std::string(defaultValue);
    auto text = engine::Files::ReadText(*path);
    // The default stands in only when nothing could be read; a text that was read is returned as
    // it is, even if empty.
    return text ? *text : std::string(defaultValue);
}

bool FilePrefs::SetString(std::string_view key, std::string_view value) {
    const auto path = PathOf(key);
    if (!path) return false;
    const engine::FileStatus status = engine::Files::WriteText(*path, value);
    if (!status) OvixLogger::LogError("FilePrefs: " + status.error);
    return status.ok;
}

} // namespace Ovix
