#include "framework/services/storage/FileSecurity.h"

#include <array>

#include "engine/text/Utf8.h"
#include "framework/kernel/Logg.h"
#include "framework/services/storage/StorageTexts.h"

namespace Kivo {

namespace {

constexpr std::size_t kKeyUnits = 32;
constexpr std::array<std::uint8_t, engine::Crypto::kAesBlockSize> kZeroIv{};

} // namespace

engine::Bytes FileSecurity::PaddedKey(std::string_view key) {
    // Count in UTF-16 units: a character beyond the basic plane takes two.
    std::string out;
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < key.size() && units < kKeyUnits) {
        const char32_t cp = engine::Utf8::DecodeNext(key, offset);
        const std::size_t width = cp >= 0x10000 ? 2 : 1;
        if (units + width > kKeyUnits) {
            // The cut splits a surrogate pair; the lone half encodes as U+FFFD.
            engine::Utf8::AppendCodePoint(out, U'\uFFFD');
            units = kKeyUnits;
            break;
        }
        engine::Utf8::AppendCodePoint(out, cp);
        units += width;
    }
    out.append(kKeyUnits - units, ' ');
    return engine::Bytes(out.begin(), out.end());
}

engine::CryptoResult FileSecurity::Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
    // A fresh IV for every save: under a fixed one, equal saves give equal
    // files and saves that start alike show it. It goes in front, where
    // Decrypt has always read it, so files written with the zero IV still read.
    std::array<std::uint8_t, engine::Crypto::kAesBlockSize> iv{};
    if (!engine::Crypto::RandomBytes(iv)) return engine::CryptoResult::Failure(std::string(Texts::kRandomFailed));
    const engine::Bytes keyBytes = PaddedKey(key);
    engine::CryptoResult cipher = engine::Crypto::AesCbcEncrypt(data, keyBytes, iv);
    if (!cipher) return cipher;
    engine::Bytes out(iv.begin(), iv.end());
    out.insert(out.end(), cipher.bytes.begin(), cipher.bytes.end());
    return engine::CryptoResult::Success(std::move(out));
}

std::optional<engine::Bytes> FileSecurity::Decrypt(std::span<const std::uint8_t> encryptedData, std::string_view key) {
    engine::CryptoResult plain;
    if (encryptedData.size() < engine::Crypto::kAesBlockSize) {
        plain = engine::CryptoResult::Failure("The input data is shorter than the initialization vector.");
    } else {
        const engine::Bytes keyBytes = PaddedKey(key);
        plain = engine::Crypto::AesCbcDecrypt(encryptedData.subspan(engine::Crypto::kAesBlockSize), keyBytes,
                                              encryptedData.first(engine::Crypto::kAesBlockSize));
    }
    if (!plain) {
        Logg::LogError(std::string(Texts::kDecryptionError) + plain.error);
        return std::nullopt;
    }
    return std::move(plain.bytes);
}

CipherTextResult FileSecurity::Encrypt(std::string_view plainText, std::string_view Key) {
    CipherTextResult result;
    engine::CryptoResult cipher =
        engine::Crypto::AesCbcEncrypt(engine::Crypto::AsBytes(plainText), engine::Crypto::AsBytes(Key), kZeroIv);
    if (!cipher) {
        result.error = std::move(cipher.error);
        return result;
    }
    result.ok = true;
    result.text = engine::Crypto::Base64Encode(cipher.bytes);
    return result;
}

CipherTextResult FileSecurity::Decrypt(std::string_view cipherText, std::string_view Key) {
    CipherTextResult result;
    const std::optional<engine::Bytes> bytes = engine::Crypto::Base64Decode(cipherText);
    if (!bytes) {
        result.error = "The input is not a valid Base-64 string.";
        return result;
    }
    engine::CryptoResult plain = engine::Crypto::AesCbcDecrypt(*bytes, engine::Crypto::AsBytes(Key), kZeroIv);
    if (!plain) {
        result.error = std::move(plain.error);
        return result;
    }
    result.ok = true;
    result.text.assign(plain.bytes.begin(), plain.bytes.end());
    return result;
}

std::string FileSecurity::CalculateMD5Hash(std::string_view input) {
    std::string ascii;
    ascii.reserve(input.size());
    std::size_t offset = 0;
    while (offset < input.size()) {
        const char32_t cp = engine::Utf8::DecodeNext(input, offset);
        ascii += cp < 0x80 ? static_cast<char>(cp) : '?';
    }
    // The digest identifies its input (a guessable secret falls to a lookup),
    // so the line names only the input's length.
    Logg::Log(std::string(Texts::kCalculateMD5Hash) + " of " + std::to_string(ascii.size()) + " bytes");
    return engine::Crypto::Md5Hex(engine::Crypto::AsBytes(ascii));
}

} // namespace Kivo
