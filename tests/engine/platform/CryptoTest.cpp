/*
 * Compares the Crypto helpers with published answers and with their own inverses: AES in CBC mode,
 * MD5, SHA-256, random bytes and Base64. Keys and expected ciphertexts are written as hex and
 * turned into bytes by FromHex. Besides the right results, the tests fix which input must be
 * refused, through a false CryptoResult or an empty optional.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Crypto.h"

using engine::Bytes;
using engine::Crypto;

namespace {

// Takes two digits at a time. A leftover odd digit is dropped without an error, and std::stoi
// throws on a pair it cannot parse at all.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The length of the key selects the AES variant: 32, 48 or 64 hex digits give 16, 24 or 32 bytes.
struct AesVector {
    const char* key;
    const char* firstBlock;  // the ciphertext of the test block, before the padding block
};

TEST(CryptoTest, AesCbcMatchesTheStandardVectorsAndRoundTrips) {
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const AesVector vectors[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    for (const AesVector& v : vectors) {
        const Bytes key = FromHex(v.key);
        const engine::CryptoResult cipher = Crypto::AesCbcEncrypt(plain, key, iv);
        ASSERT_TRUE(cipher) << cipher.error;
        // A whole block of data gets a whole block of PKCS #7 padding.
        ASSERT_EQ(cipher.bytes.size(), 32u);
        // Only the first 16 bytes are compared, since the second block holds nothing but encrypted
        // padding.
        EXPECT_EQ(Crypto::ToHex(std::span(cipher.bytes).first(16)), v.firstBlock);
        const engine::CryptoResult back = Crypto::AesCbcDecrypt(cipher.bytes, key, iv);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(back.bytes, plain);
    }
}

TEST(CryptoTest, AesCbcRefusesBadKeysIvsAndDamagedData) {
    const Bytes key(32, 7);
    const Bytes iv(16, 1);
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes{1, 2}, Bytes(10, 1), iv));
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Bytes{1, 2}, key, Bytes(8, 0)));

    // The text has 15 bytes, so one byte of padding fills it up to a single 16-byte block.
    const engine::CryptoResult cipher = Crypto::AesCbcEncrypt(Crypto::AsBytes("some saved data"), key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(Bytes{}, key, iv));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(std::span(cipher.bytes).first(15), key, iv));  // not whole blocks
    const engine::CryptoResult wrongKey = Crypto::AesCbcDecrypt(cipher.bytes, Bytes(32, 8), iv);
    // A wrong key is noticed only through malformed padding, and garbage can end in well-formed
    // padding by chance, about once in 256. So either an error or different bytes is accepted.
    if (wrongKey) EXPECT_NE(wrongKey.bytes, Bytes(Crypto::AsBytes("some saved data").begin(), Crypto::AsBytes("some saved data").end()));
    else EXPECT_FALSE(wrongKey.error.empty());
}

TEST(CryptoTest, DigestsMatchKnownAnswers) {
    EXPECT_EQ(Crypto::Md5Hex(Crypto::AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex(Crypto::AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha256Hex(Crypto::AsBytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::Sha256Hex(Crypto::AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The raw digests have half as many bytes as the hex forms have digits: 32 for 64, and 16 for
    // 32.
    EXPECT_EQ(Crypto::Sha256(Crypto::AsBytes("abc")).size(), 32u);
    EXPECT_EQ(Crypto::Md5(Crypto::AsBytes("abc")).size(), 16u);
}

TEST(CryptoTest, RandomBytesDifferBetweenCalls) {
    // Both start as zeros, so a call that reports success without filling its buffer would leave
    // them equal and fail the test.
    Bytes a(32), b(32);
    ASSERT_TRUE(Crypto::RandomBytes(a));
    ASSERT_TRUE(Crypto::RandomBytes(b));
    EXPECT_NE(a, b);
}

TEST(CryptoTest, Base64EncodesTheStandardTable) {
    // Lengths 0 to 6 cover each remainder of three: one byte over gives "==", two give "=". For
    // "f", the bits 01100110 split into 011001 (Z) and 10 padded to 100000 (g).
    const std::pair<const char*, const char*> table[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : table) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), encoded);
        const auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // Every byte value once, so the round trip also covers zero bytes and values above 127.
    const Bytes all = [] {
        Bytes b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)), all);
}

TEST(CryptoTest, Base64RefusesBadInput) {
    // Padding is never returned as data, and no other text decodes.
    for (const char* bad : {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm*v", "Zh==", "Zm9=",
                            "Zm9vYg=", "Zm-v", "Zm_v"}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
    }
    // The explicit length is needed because a C string would end at the zero byte. With four
    // characters the length is valid, so the refusal is due to the zero byte itself.
    EXPECT_FALSE(Crypto::Base64Decode(std::string_view("Zm\0v", 4)).has_value());
}

} // namespace
