#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "framework/services/storage/IFile.h"
#include "framework/services/storage/StorageJson.h"

namespace Kivo {

// The .dat store: `<name>.dat` in the persistent-data folder holding a
// signed 32-bit little-endian byte count and then that many bytes of compact
// UTF-8 JSON; enciphered, the whole framed file goes through FileSecurity.
// It also writes plain text lines to `<name>.txt`. Saves and loads log their
// failures and never throw; a failed load returns the default of T.
class FileSystem : public IFile {
public:
    template <class T>
    void Save(std::string_view fileName, const T& data, bool isEncrypt) {
        SaveJson(fileName, [&data] { return StorageJson<T>::To(data); }, isEncrypt);
    }

    template <class T>
    T Load(std::string_view fileName, bool isDecrypt) {
        T result{};
        LoadJson(fileName, isDecrypt, [&result](const nlohmann::json& json) { result = StorageJson<T>::From(json); });
        return result;
    }

    void Delete(std::string_view fileName) override;

    template <class T>
    T Query(std::string_view fileName, bool condition) {
        if (!condition) return T{};
        return Load<T>(fileName, false);
    }

    // Writes every text followed by a line break to `<fileName>.txt`,
    // replacing the file; the failure goes back to the caller.
    engine::FileStatus WriteAllLines(std::string_view fileName, const std::vector<std::string>& json);

    // The framed bytes of a JSON text: count, then the text.
    static std::vector<std::uint8_t> Frame(std::string_view text);

    void RefreshEditor() {}

private:
    void SaveJson(std::string_view fileName, const std::function<nlohmann::json()>& build, bool isEncrypt);
    void LoadJson(std::string_view fileName, bool isDecrypt, const std::function<void(const nlohmann::json&)>& read);
};

} // namespace Kivo
