/*
 * Runs AES-CBC, MD5, SHA-256, secure random bytes, hex and Base64, the first four through OpenSSL
 * and the last two by hand. Both cipher directions share one routine that checks key, IV and input
 * lengths before it creates a context, then goes through init, update and final in that order and
 * returns a CryptoResult. The hex digests feed the raw digest into ToHex. No state outlives a
 * call, as each cipher run owns its context.
 */
#include "engine/platform/Crypto.h"

#include <algorithm>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {

namespace {

// Frees the context on each early return in RunCipher as well as on success.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Lengths are in bytes, so 32 gives AES-256. Null for other lengths is what RunCipher turns into
// its key size failure.
const EVP_CIPHER* AesCbcFor(std::size_t keyLength) {
    switch (keyLength) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
    }
}

CryptoResult RunCipher(bool encrypt, std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                       std::span<const std::uint8_t> iv) {
    const EVP_CIPHER* cipher = AesCbcFor(key.size());
    if (!cipher) return CryptoResult::Failure("Specified key is not a valid size for this algorithm.");
    // OpenSSL takes the IV as a bare pointer and reads a full block from it, so a shorter span
    // would be read past its end.
    if (iv.size() != Crypto::kAesBlockSize)
        return CryptoResult::Failure("Specified initialization vector (IV) does not match the block size for this algorithm.");
    // Padding adds 1 to 16 bytes, so ciphertext is never empty. Plaintext may be: encrypting
    // nothing yields one block of padding.
    if (!encrypt && (data.empty() || data.size() % Crypto::kAesBlockSize != 0))
        return CryptoResult::Failure("The input data is not a complete block.");

    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return CryptoResult::Failure("The cipher could not be created.");
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return CryptoResult::Failure("The cipher could not be initialised.");

    // The spare block leaves room for padding: 16 bytes of plaintext become 32, and 20 become 32
    // as well.
    Bytes out(data.size() + Crypto::kAesBlockSize);
    int written = 0;
    // EVP takes int lengths; feed large inputs in slices.
    std::size_t offset = 0;
    // Counts output, which can lag behind the input: an update emits whole blocks only, and
    // decryption holds the last block back for the final call. Writes therefore go to total, not
    // offset.
    std::size_t total = 0;
    constexpr std::size_t kSlice = 1u << 30;
    while (offset < data.size()) {
        const std::size_t slice = std::min(kSlice, data.size() - offset);
        if (EVP_CipherUpdate(context.get(), out.data() + total, &written, data.data() + offset,
                             static_cast<int>(slice)) != 1)
            return CryptoResult::Failure("The cipher failed on the data.");
        total += static_cast<std::size_t>(written);
        offset += slice;
    }
    // Encryption writes its padded last block here; decryption checks the padding and strips it,
    // so bad padding shows up only at this point.
    if (EVP_CipherFinal_ex(context.get(), out.data() + total, &written) != 1) {
        // Empties this thread's OpenSSL error queue, so a later call does not report this failure
        // as its own.
        ERR_clear_error();
        return CryptoResult::Failure(encrypt ? "The cipher failed to finish the data."
                                             : "Padding is invalid and cannot be removed.");
    }
    total += static_cast<std::size_t>(written);
    out.resize(total);
    return CryptoResult::Success(std::move(out));
}

// Hashes in one call. An empty result means failure, since a real digest has 16 bytes (MD5) or 32
// (SHA-256).
Bytes Digest(const EVP_MD* md, std::span<const std::uint8_t> data) {
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1) return {};
    out.resize(length);
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverses kAlphabet: 'A' is 0, 'a' is 26, '0' is 52. '=' also gives -1, so the decoder must
// handle padding before it asks.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

CryptoResult CryptoResult::Success(Bytes bytes) {
    CryptoResult result;
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

CryptoResult CryptoResult::Failure(std::string error) {
    CryptoResult result;
    result.error = std::move(error);
    return result;
}

CryptoResult Crypto::AesCbcEncrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv) {
    return RunCipher(true, data, key, iv);
}

CryptoResult Crypto::AesCbcDecrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv) {
    return RunCipher(false, data, key, iv);
}

Bytes Crypto::Md5(std::span<const std::uint8_t> data) { return Digest(EVP_md5(), data); }
std::string Crypto::Md5Hex(std::span<const std::uint8_t> data) { return ToHex(Md5(data)); }
Bytes Crypto::Sha256(std::span<const std::uint8_t> data) { return Digest(EVP_sha256(), data); }
std::string Crypto::Sha256Hex(std::span<const std::uint8_t> data) { return ToHex(Sha256(data)); }

bool Crypto::RandomBytes(std::span<std::uint8_t> out) {
    if (out.empty()) return true;
    std::size_t offset = 0;
    while (offset < out.size()) {
        // RAND_bytes takes an int count, so large buffers are filled in pieces of at most 1 MiB.
        const std::size_t slice = std::min<std::size_t>(out.size() - offset, 1u << 20);
        if (RAND_bytes(out.data() + offset, static_cast<int>(slice)) != 1) {
            ERR_clear_error();
            // Wipes the whole buffer, including slices that were already filled.
            std::fill(out.begin(), out.end(), std::uint8_t{0});
            return false;
        }
        offset += slice;
    }
    return true;
}

std::string Crypto::ToHex(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    std::string text;
    // Each started group of three bytes costs four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Packs three bytes into 24 bits and cuts them into four 6-bit indexes, highest first:
        // "Man" is 0x4D616E, which gives 19, 22, 5, 46 and so "TWFu".
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        // Eight bits need two characters, the second ending in four zero bits: "M" becomes "TQ==".
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
    // Empty text passes this test and yields an empty but present result, which differs from
    // nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding is looked for in the last group only. Elsewhere '=' goes to Base64Value and is
        // refused.
        const bool last = i + 4 == text.size();
        int padding = 0;
        if (last) {
            if (text[i + 3] == '=') ++padding;
            if (padding == 1 && text[i + 2] == '=') ++padding;
        }
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            if (k >= 4 - padding) {
                // Padding counts as six zero bits, which keeps the data at the top of the 24.
                v <<= 6;
                continue;
            }
            const int value = Base64Value(text[i + static_cast<std::size_t>(k)]);
            if (value < 0) return std::nullopt;  // outside the alphabet, or '=' where data belongs
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        // Bits past the data must be zero, or two texts would decode alike.
        if (padding == 2 && (v & 0xFFFF) != 0) return std::nullopt;
        // One '=' leaves 16 data bits, so the low 8 must be zero: "TWE=" passes, but "TWF=" leaves
        // 0x40 there and is refused.
        if (padding == 1 && (v & 0xFF) != 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
}

} // namespace engine
