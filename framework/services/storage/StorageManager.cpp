/*
 * Passes a delete on to all three stores in turn, and writes line lists through a FileSystem made
 * for that one call.
 */
#include "framework/services/storage/StorageManager.h"

namespace Kivo {

void StorageManager::Delete(std::string_view fileName) {
    _json.Delete(fileName);
    _file.Delete(fileName);
    _xml.Delete(fileName);
}

engine::FileStatus StorageManager::WriteAllText(std::string_view fileName, const std::vector<std::string>& text) {
    FileSystem file;
    return file.WriteAllLines(fileName, text);
}

} // namespace Kivo
