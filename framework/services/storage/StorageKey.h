#pragma once

#include <optional>
#include <string>

namespace Kivo {

// The stores' key text, read afresh at every call that enciphers or
// deciphers: the configuration module's ConfigInit::encryptKey. The stores
// keep no copy and never write the key to a log.
class StorageKey {
public:
    // The key text, or nothing with the reason in `error`.
    static std::optional<std::string> Get(std::string& error);
};

} // namespace Kivo
