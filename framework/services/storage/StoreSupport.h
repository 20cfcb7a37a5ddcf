#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/platform/Crypto.h"

namespace Kivo::StoreSupport {

// The colour of the stores' success lines.
constexpr engine::Color kSuccessColor{0.0f, 1.0f, 0.0f, 1.0f};

// A name from data must stay a plain name inside its folder, with and
// without its extension.
bool IsSafeName(std::string_view fileName, const std::string& name);

// Ends a save or load step; the store turns it into its failure line.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The cipher key from the configuration, or a StepFailure naming why there is none.
std::string RequireKey();

// The stored bytes of a file, deciphered when asked; a StepFailure names what
// went wrong (unreadable file, no key, bytes that do not decipher).
engine::Bytes ReadStoredBytes(const std::string& path, bool isDecrypt);

} // namespace Kivo::StoreSupport
