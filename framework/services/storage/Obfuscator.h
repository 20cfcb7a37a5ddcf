#pragma once

#include <cstdint>
#include <future>
#include <span>
#include <string_view>

#include "engine/platform/Crypto.h"

namespace Kivo {

// AES-CBC (PKCS #7) under the key text's UTF-8 bytes as they are, with a
// fresh random IV for every call, for the .json save files. Format: 16 IV
// bytes, then the ciphertext. Failures (a key that is not 16, 24 or 32
// bytes, damaged data) come back to the caller. Stateless.
class Obfuscator {
public:
    static engine::CryptoResult Encrypt(std::span<const std::uint8_t> data, std::string_view key);
    // Fewer than 16 bytes leave the rest of the IV zero (and then fail on
    // the missing ciphertext).
    static engine::CryptoResult Decrypt(std::span<const std::uint8_t> data, std::string_view key);

    // The same work, delivered through a future. The work runs when the
    // result is first asked for, on the asking thread; the data is copied.
    static std::future<engine::CryptoResult> EncryptAsync(std::span<const std::uint8_t> data, std::string_view key);
    static std::future<engine::CryptoResult> DecryptAsync(std::span<const std::uint8_t> data, std::string_view key);
};

} // namespace Kivo
