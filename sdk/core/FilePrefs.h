#pragma once

#include <string>
#include <string_view>

namespace Ovix {

// A text store with one file per key ("ov_" + key) in the data folder. A key
// whose file name would not be a plain name inside that folder ("../x",
// "a/b", "") is refused with an error line and nothing is touched.
class FilePrefs {
public:
    // The file's whole text; the default when it is missing, unreadable or
    // the key is refused.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Replaces the file's content at once (never half written); false on any
    // failure or a refused key.
    static bool SetString(std::string_view key, std::string_view value);
};

} // namespace Ovix
