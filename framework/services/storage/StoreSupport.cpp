#include "framework/services/storage/StoreSupport.h"

#include <optional>

#include "engine/platform/Files.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/StorageKey.h"
#include "framework/services/storage/StorageTexts.h"

namespace Kivo::StoreSupport {

bool IsSafeName(std::string_view fileName, const std::string& name) {
    return engine::Files::IsSafeFileName(fileName) && engine::Files::IsSafeFileName(name);
}

std::string RequireKey() {
    std::string error;
    std::optional<std::string> key = StorageKey::Get(error);
    if (!key) throw StepFailure(error);
    return *key;
}

engine::Bytes ReadStoredBytes(const std::string& path, bool isDecrypt) {
    std::string error;
    auto bytes = engine::Files::ReadBytes(path, &error);
    if (!bytes) throw StepFailure(error);
    if (isDecrypt) {
        auto plain = FileSecurity::Decrypt(*bytes, RequireKey());
        if (!plain) throw StepFailure(std::string(Texts::kNoDecipheredData));
        bytes = std::move(plain);
    }
    return std::move(*bytes);
}

} // namespace Kivo::StoreSupport
