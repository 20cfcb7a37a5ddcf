/*
 * Enciphers bytes with a random IV stored in front of the ciphertext, and reads that IV back to
 * decipher. The async forms wrap the same two calls in deferred futures.
 */
#include "framework/services/storage/Obfuscator.h"

#include <array>
#include <algorithm>
#include <string>

#include "framework/services/storage/StorageTexts.h"

namespace Kivo {

engine::CryptoResult Obfuscator::Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
    std::array<std::uint8_t, engine::Crypto::kAesBlockSize> iv{};
    if (!engine::Crypto::RandomBytes(iv)) return engine::CryptoResult::Failure(std::string(Texts::kRandomFailed));
    engine::CryptoResult cipher = engine::Crypto::AesCbcEncrypt(data, engine::Crypto::AsBytes(key), iv);
    if (!cipher) return cipher;
    engine::Bytes out(iv.begin(), iv.end());
    out.insert(out.end(), cipher.bytes.begin(), cipher.bytes.end());
    return engine::CryptoResult::Success(std::move(out));
}

engine::CryptoResult Obfuscator::Decrypt(std::span<const std::uint8_t> data, std::string_view key) {
    std::array<std::uint8_t, engine::Crypto::kAesBlockSize> iv{};
    // Taking the smaller size keeps the copy and subspan within the input: 10 bytes fill 10 IV
    // bytes and leave an empty ciphertext.
    const std::size_t ivLength = std::min(data.size(), iv.size());
    std::copy_n(data.begin(), ivLength, iv.begin());
    return engine::Crypto::AesCbcDecrypt(data.subspan(ivLength), engine::Crypto::AsBytes(key), iv);
}

std::future<engine::CryptoResult> Obfuscator::EncryptAsync(std::span<const std::uint8_t> data, std::string_view key) {
    // The lambda owns copies of both data and key, since the caller's span and view may be gone by
    // the time get() or wait() runs it. If neither is called, no work is done; wait_for reports
    // deferred without starting it.
    return std::async(std::launch::deferred, [bytes = engine::Bytes(data.begin(), data.end()), text = std::string(key)] {
        return Encrypt(bytes, text);
    });
}

std::future<engine::CryptoResult> Obfuscator::DecryptAsync(std::span<const std::uint8_t> data, std::string_view key) {
    return std::async(std::launch::deferred, [bytes = engine::Bytes(data.begin(), data.end()), text = std::string(key)] {
        return Decrypt(bytes, text);
    });
}

} // namespace Kivo
