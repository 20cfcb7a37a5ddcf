#include "framework/services/storage/StoreSupport.h"

#include <optional>

#include "engine/platform/Files.h"
#include "framework/services/storage/StorageKey.h"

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

} // namespace Kivo::StoreSupport
