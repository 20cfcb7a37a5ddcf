/*
 * Turns a text into its MD5 digest through the engine's hash function.
 */
#include "sdk/core/EncryptionUtils.h"

#include "engine/platform/Crypto.h"

namespace Ovix {

std::string EncryptionUtils::GenerateMD5(std::string_view text) {
    return engine::Crypto::Md5Hex(engine::Crypto::AsBytes(text));
}

} // namespace Ovix
