/*
 * Holds the message pieces that the stores, ciphers and preference helpers build into log lines
 * and error texts. Many are prefixes or middles with their own spaces and colons, because callers
 * join them by plain concatenation; trimming one would run words together.
 */
#pragma once

#include <string_view>

// The storage module's own texts, verbatim, so code and tests agree on them.
namespace Kivo::Texts {

// File stores (through Logg).
inline constexpr std::string_view kSaveFileSuccess = "[Save File Success]: ";
inline constexpr std::string_view kSaveFileException = "[Save File Exception]: ";
inline constexpr std::string_view kLoadFileSuccess = "[Load File Success]: ";
inline constexpr std::string_view kLoadFileError = "[Load File Error]: ";
inline constexpr std::string_view kLoadFileException = "[Load File Exception]: ";
inline constexpr std::string_view kDeleteFileSuccess = "[Delete File Success]: ";
inline constexpr std::string_view kDeleteFileError = "[Delete File Error]: ";
// The leading space parts it from the file name, as in "[Delete File Error]: a.xml NOT found".
inline constexpr std::string_view kNotFound = " NOT found";
// Ends in a space because a path can follow directly, as it does for the XML store.
inline constexpr std::string_view kNotFoundAt = " NOT found at ";
inline constexpr std::string_view kContainsInvalidJson = " contains invalid JSON";
// Has numbered slots to be filled by a formatter, not joined like the prefixes. Its opening
// repeats kSaveFileSuccess, so the two must change together to stay alike.
inline constexpr std::string_view kDatSaveSuccessFormat = "[Save File Success]: {0} {1}\n{2}";
inline constexpr std::string_view kPathSave = "Path Save: ";

// Ciphers.
inline constexpr std::string_view kDecryptionError = "[Decryption Error]: ";
inline constexpr std::string_view kCalculateMD5Hash = "CalculateMD5Hash";

// Preference utilities (straight to the engine console).
inline constexpr std::string_view kPrettyJsonString = "Pretty JSON String: ";
inline constexpr std::string_view kValueIsNull = "Value is null!";

// Our own failure messages.
inline constexpr std::string_view kUnsafeFileName = "The file name must be a plain name inside the data folder.";
// StorageKey::Get checks for this and the next two cases in this order, so only the first that
// applies is reported.
inline constexpr std::string_view kNoConfigsModule = "The storage key is unavailable: no configuration module.";
inline constexpr std::string_view kNoConfigAsset = "The storage key is unavailable: no configuration asset.";
inline constexpr std::string_view kNoKeyText = "The storage key is unavailable: the key text is empty.";
// Used when FileSecurity::Decrypt returns no bytes, since its empty result brings no reason along.
inline constexpr std::string_view kNoDecipheredData = "Value cannot be null. (No deciphered data.)";
inline constexpr std::string_view kDataTooShort = "Unable to read beyond the end of the stream.";
inline constexpr std::string_view kNegativeCount = "The byte count is negative.";
inline constexpr std::string_view kRandomFailed = "The secure random generator failed.";

} // namespace Kivo::Texts
