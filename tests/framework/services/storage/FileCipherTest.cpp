#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Crypto.h"
#include "engine/testing/World.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/Obfuscator.h"
#include "framework/services/storage/StorageTexts.h"

using engine::Bytes;
using engine::Crypto;
using Kivo::FileSecurity;
using Kivo::Obfuscator;

namespace {

// Exactly 32 ASCII characters, so it is neither padded nor cut and gives both ciphers the same key
// bytes.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(FileCipherTest, EmptyDataGivesTheIvAndOnePaddingBlock) {
    const engine::CryptoResult fixed = FileSecurity::Encrypt(Bytes{}, kKey);
    const engine::CryptoResult random = Obfuscator::Encrypt(Bytes{}, kKey);
    ASSERT_TRUE(fixed);
    ASSERT_TRUE(random);
    EXPECT_EQ(fixed.bytes.size(), 32u);
    EXPECT_EQ(random.bytes.size(), 32u);
    engine::testing::World world;
    // Empty data is still a result: the optional must hold an empty vector, unlike the failures
    // below, where it holds nothing.
    EXPECT_EQ(FileSecurity::Decrypt(fixed.bytes, kKey), Bytes{});
    EXPECT_EQ(Obfuscator::Decrypt(random.bytes, kKey).bytes, Bytes{});
}

TEST(FileCipherTest, EverySaveGetsAFreshIvAndZeroIvFilesStillRead) {
    const Bytes data = Of("{\"score\": 42}");
    engine::testing::World world;
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one braced list.
    for (auto encrypt : {+[](const Bytes& d) { return FileSecurity::Encrypt(d, kKey).bytes; },
                         +[](const Bytes& d) { return Obfuscator::Encrypt(d, kKey).bytes; }}) {
        const Bytes a = encrypt(data);
        const Bytes b = encrypt(data);
        // The 13 bytes of data are padded to one block, so the size is 16 for the IV plus 16 for
        // the ciphertext.
        ASSERT_EQ(a.size(), 32u);
        EXPECT_NE(Bytes(a.begin(), a.begin() + 16), Bytes(b.begin(), b.begin() + 16));
        // CBC mixes the IV into the first block, so equal data under a new IV also gives different
        // ciphertext.
        EXPECT_NE(Bytes(a.begin() + 16, a.end()), Bytes(b.begin() + 16, b.end()));
        EXPECT_EQ(FileSecurity::Decrypt(a, kKey), data);
        EXPECT_EQ(FileSecurity::Decrypt(b, kKey), data);
        EXPECT_EQ(Obfuscator::Decrypt(a, kKey).bytes, data);
    }

    // A file written when the IV was all zero: 16 zero bytes, then the
    // ciphertext under that IV.
    const Bytes zeroIv(16, 0);
    Bytes old = zeroIv;
    // Calls the low-level cipher directly, because Encrypt picks a fresh IV and would not produce
    // such a file.
    const Bytes cipher = Crypto::AesCbcEncrypt(data, FileSecurity::PaddedKey(kKey), zeroIv).bytes;
    old.insert(old.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(FileSecurity::Decrypt(old, kKey), data);
}

TEST(FileCipherTest, FileSecurityBringsTheKeyToThirtyTwoCharacters) {
    // Five characters are filled up with 27 spaces. The next check shows a longer key cut to its
    // first 32 characters.
    EXPECT_EQ(FileSecurity::PaddedKey("short"), Of("short                           "));
    EXPECT_EQ(FileSecurity::PaddedKey(std::string(kKey) + "and more"), Of(kKey));
    // Characters count as UTF-16 units: one unit each here, but two bytes.
    EXPECT_EQ(FileSecurity::PaddedKey("\xC3\xA9").size(), 33u);

    engine::testing::World world;
    const Bytes data = Of("same key");
    EXPECT_EQ(FileSecurity::Decrypt(FileSecurity::Encrypt(data, "short").bytes, "short                           "), data);
    EXPECT_EQ(FileSecurity::Decrypt(FileSecurity::Encrypt(data, std::string(kKey) + "x").bytes, kKey), data);
    // A key text that is not ASCII no longer gives 32 bytes.
    EXPECT_FALSE(FileSecurity::Encrypt(data, std::string(31, 'a') + "\xC3\xA9"));
}

TEST(FileCipherTest, DecryptionFailuresAreLoggedAndGiveNothing) {
    engine::testing::World world;
    // Ten bytes cannot even hold the 16-byte IV.
    EXPECT_FALSE(FileSecurity::Decrypt(Bytes(10, 1), kKey).has_value());
    EXPECT_TRUE(world.logs().Contains(Kivo::Texts::kDecryptionError));
    EXPECT_EQ(world.logs().CountContaining(Kivo::Texts::kDecryptionError), 1);

    Bytes cipher = FileSecurity::Encrypt(Of("some data of two blocks long..."), kKey).bytes;
    // The 31 bytes of text pad to 32, so with the IV the data is 48 bytes long. Dropping one
    // leaves 31 bytes of ciphertext.
    cipher.pop_back();  // not whole blocks
    EXPECT_FALSE(FileSecurity::Decrypt(cipher, kKey).has_value());
    // The log was not cleared, so 2 means that this failure added exactly one line.
    EXPECT_EQ(world.logs().CountContaining(Kivo::Texts::kDecryptionError), 2);
    EXPECT_FALSE(world.logs().Contains(kKey));
}

TEST(FileCipherTest, ObfuscatorPassesFailuresToTheCaller) {
    // Nothing fills the key up here, and 10 bytes is not an AES key length (16, 24 or 32).
    EXPECT_FALSE(Obfuscator::Encrypt(Of("x"), "ten chars!"));  // 10-byte key
    EXPECT_FALSE(Obfuscator::Decrypt(Bytes(8, 0), kKey));      // no ciphertext after a short IV
    Bytes cipher = Obfuscator::Encrypt(Of("plain"), kKey).bytes;
    const engine::CryptoResult wrong = Obfuscator::Decrypt(cipher, "fedcba9876543210fedcba9876543210");
    // A wrong key usually breaks the padding, but by chance the garbage may end in valid padding.
    // Decryption then succeeds with other bytes, so both outcomes are accepted.
    EXPECT_TRUE(!wrong || wrong.bytes != Of("plain"));
}

TEST(FileCipherTest, TheTwoFormatsReadEachOtherUnderAnAsciiKey) {
    engine::testing::World world;
    const Bytes data = Of("shared format");
    EXPECT_EQ(FileSecurity::Decrypt(Obfuscator::Encrypt(data, kKey).bytes, kKey), data);
    EXPECT_EQ(Obfuscator::Decrypt(FileSecurity::Encrypt(data, kKey).bytes, kKey).bytes, data);
}

TEST(FileCipherTest, TextFormIsBase64OfTheCiphertextAlone) {
    // The string_view argument selects the text overload, which works with a 16-character key here
    // and returns text instead of bytes.
    const Kivo::CipherTextResult cipher = FileSecurity::Encrypt(std::string_view("h\xC3\xA9llo"), "0123456789abcdef");
    ASSERT_TRUE(cipher) << cipher.error;
    // Sixteen bytes need six Base64 groups of four characters, which is 24. A leading IV would
    // make the decoded size 32 rather than 16.
    EXPECT_EQ(cipher.text.size(), 24u);  // one block, Base64 with padding
    const auto raw = Crypto::Base64Decode(cipher.text);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->size(), 16u);
    const Kivo::CipherTextResult plain = FileSecurity::Decrypt(std::string_view(cipher.text), "0123456789abcdef");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.text, "h\xC3\xA9llo");

    EXPECT_FALSE(FileSecurity::Decrypt(std::string_view("not base64!"), "0123456789abcdef"));
    // The text form does not fill up the key: "short" fails here, although the byte form accepts
    // it.
    EXPECT_FALSE(FileSecurity::Encrypt(std::string_view("x"), "short"));
}

TEST(FileCipherTest, Md5HashIsOfTheAsciiTextAndNeverLogged) {
    engine::testing::World world;
    EXPECT_EQ(FileSecurity::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(world.logs().Contains("CalculateMD5Hash of 0 bytes"));
    EXPECT_FALSE(world.logs().Contains("d41d8cd98f00b204e9800998ecf8427e"));
    // Each character outside ASCII becomes one question mark.
    EXPECT_EQ(FileSecurity::CalculateMD5Hash("h\xC3\xA9llo \xF0\x9F\x98\x80"), Crypto::Md5Hex(Crypto::AsBytes("h?llo ?")));
}

TEST(FileCipherTest, AsyncTwinsGiveTheSameResults) {
    const Bytes data = Of("later");
    const engine::CryptoResult cipher = Obfuscator::EncryptAsync(data, kKey).get();
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Obfuscator::DecryptAsync(cipher.bytes, kKey).get().bytes, data);
    // A bad key comes back as a false result from get(), not as an exception, just as in the
    // direct call.
    EXPECT_FALSE(Obfuscator::EncryptAsync(data, "bad").get());
}

} // namespace
