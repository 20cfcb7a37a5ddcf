#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The outcome of a cipher call: the bytes, or why there are none.
struct CryptoResult {
    bool ok = false;
    Bytes bytes;
    std::string error;

    explicit operator bool() const { return ok; }

    static CryptoResult Success(Bytes bytes);
    static CryptoResult Failure(std::string error);
};

// Ciphers, digests, secure random bytes and Base64 on OpenSSL's EVP layer.
// Every call is stateless and safe from any thread. Failures come back as
// values (never thrown) and never carry key material in their text.
class Crypto {
public:
    static constexpr std::size_t kAesBlockSize = 16;

    // AES in CBC mode with PKCS #7 padding. The key length picks the variant
    // (16, 24 or 32 bytes); the IV must be 16 bytes. Decryption reports a
    // wrong key or damaged data (bad padding, a length that is not whole
    // blocks) as a failure.
    static CryptoResult AesCbcEncrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv);
    static CryptoResult AesCbcDecrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv);

    static Bytes Md5(std::span<const std::uint8_t> data);
    static std::string Md5Hex(std::span<const std::uint8_t> data);
    static Bytes Sha256(std::span<const std::uint8_t> data);
    static std::string Sha256Hex(std::span<const std::uint8_t> data);

    // Fills the buffer from the system's cryptographically secure generator;
    // false when the generator failed (the buffer is then zeroed).
    static bool RandomBytes(std::span<std::uint8_t> out);

    // Lower-case hexadecimal, two digits per byte.
    static std::string ToHex(std::span<const std::uint8_t> data);

    // Standard Base64 alphabet with '=' padding. Decoding refuses anything
    // that is not a canonical encoding: a length that is not a multiple of 4,
    // characters outside the alphabet (white space included), padding in the
    // middle or more than two '=' signs, and non-zero bits after the data.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // The bytes of a text, as a span (no copy).
    static std::span<const std::uint8_t> AsBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace engine
