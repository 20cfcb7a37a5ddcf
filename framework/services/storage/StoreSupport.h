#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/platform/Crypto.h"

namespace Kivo::StoreSupport {

// The colour of the stores' success lines.
constexpr engine::Color kSuccessColor{0.0f, 1.0f, 0.0f, 1.0f};

// How one store names, places and words its files. The stores print the
// same kinds of lines with small differences of their own (spacing, the
// path after "NOT found"), kept exactly as each store has always printed them.
struct StoreFormat {
    std::string_view extension;                    // ".json", ".dat", ".xml"
    std::string (*pathOf)(std::string_view name);  // where the file of that name is saved and deleted
    std::string (*readPathOf)(std::string_view name) = nullptr;  // where a load reads it, when elsewhere
    std::string_view failureGap;                   // between the file name and a failure's message
    std::string_view notFound;                     // after the file name when a load finds no file
    bool notFoundNamesPath = false;                // the path follows `notFound`
    bool deleteOfMissingIsError = false;           // a delete without a file logs the error line only
};

// One file of a store: its name with the extension, and its path.
struct StoredFile {
    std::string name;
    std::string path;
};

// A name from data must stay a plain name inside its folder, with and
// without its extension.
bool IsSafeName(std::string_view fileName, const std::string& name);

// Ends a save or load step; the store turns it into its failure line.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the name, then runs `write` inside the one catch that turns any
// failure into the save exception line.
void Save(const StoreFormat& format, std::string_view fileName, const std::function<void(const StoredFile&)>& write);
// Checks the name and that the file exists (else the "NOT found" line), then
// runs `read` inside the one catch that turns any failure into the load
// exception line.
void Load(const StoreFormat& format, std::string_view fileName, const std::function<void(const StoredFile&)>& read);
// Checks the name and deletes the file, logging the store's delete line.
void Delete(const StoreFormat& format, std::string_view fileName);

// The cipher key from the configuration, or a StepFailure naming why there is none.
std::string RequireKey();

// The cipher a store's files are enciphered with.
enum class StoreCipher { FileSecurity, Obfuscator };

// The stored bytes of a file, deciphered when asked; a StepFailure names what
// went wrong (unreadable file, no key, bytes that do not decipher).
engine::Bytes ReadStoredBytes(const std::string& path, bool isDecrypt,
                              StoreCipher cipher = StoreCipher::FileSecurity);

} // namespace Kivo::StoreSupport
