#pragma once

#include <string>
#include <string_view>

namespace Ovix {

class EncryptionUtils {
public:
    // The MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
    static std::string GenerateMD5(std::string_view text);
};

} // namespace Ovix
