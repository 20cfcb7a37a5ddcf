#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Crypto.h"

namespace Kivo {

// The outcome of a text-form cipher call.
struct CipherTextResult {
    bool ok = false;
    std::string text;
    std::string error;

    explicit operator bool() const { return ok; }
};

// AES-CBC (PKCS #7) with a key text brought to exactly 32 characters, for
// the .dat and .xml save files. Byte form: 16 IV bytes (fresh random ones for
// every call; files written earlier with an all-zero IV read the same way),
// then the ciphertext. Text form: Base64 of the ciphertext alone, under the
// key text's bytes unchanged and an all-zero IV (the form has no room for
// one). Stateless; callable from any thread.
class FileSecurity {
public:
    // Fails (with the reason) on a key whose bytes are not 16, 24 or 32, or
    // when the secure random generator fails.
    static engine::CryptoResult Encrypt(std::span<const std::uint8_t> data, std::string_view key);
    // The plain bytes; on any failure logs "[Decryption Error]: " + the reason
    // and returns nothing.
    static std::optional<engine::Bytes> Decrypt(std::span<const std::uint8_t> encryptedData, std::string_view key);

    static CipherTextResult Encrypt(std::string_view plainText, std::string_view Key);
    static CipherTextResult Decrypt(std::string_view cipherText, std::string_view Key);

    // MD5 of the text as ASCII (each non-ASCII character becomes '?'), in
    // lower-case hexadecimal; logs "CalculateMD5Hash" with the input's length
    // (never the digest).
    static std::string CalculateMD5Hash(std::string_view input);

    // The byte form's key: the text padded with blanks to 32 UTF-16 units,
    // cut to its first 32, as UTF-8.
    static engine::Bytes PaddedKey(std::string_view key);
};

} // namespace Kivo
