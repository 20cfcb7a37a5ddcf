/*
 * Runs the steps the file stores share: it adds the extension, rejects unsafe names before a path
 * is built, and hands the store's callback a StoredFile. Callbacks report failure by throwing, and
 * Save and Load turn anything derived from std::exception into one log line, so their callers get
 * no status back. RequireKey and ReadStoredBytes throw as well and are meant to run inside such a
 * callback. Nothing is kept between calls.
 */
#include "framework/services/storage/StoreSupport.h"

#include <exception>
#include <optional>

#include "engine/platform/Files.h"
#include "framework/kernel/Logg.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/Obfuscator.h"
#include "framework/services/storage/StorageKey.h"
#include "framework/services/storage/StorageTexts.h"

namespace Kivo::StoreSupport {

namespace {

std::string NameOf(const StoreFormat& format, std::string_view fileName) {
    return std::string(fileName) + std::string(format.extension);
}

void LogFailure(std::string_view prefix, const std::string& name, std::string_view gap, std::string_view message) {
    Logg::LogError(std::string(prefix) + name + std::string(gap) + std::string(message));
}

} // namespace

// Both forms are tested because the extension can hide a special name: ".." with ".xml" becomes
// "...xml", which no longer means the parent folder.
bool IsSafeName(std::string_view fileName, const std::string& name) {
    return engine::Files::IsSafeFileName(fileName) && engine::Files::IsSafeFileName(name);
}

void Save(const StoreFormat& format, std::string_view fileName, const std::function<void(const StoredFile&)>& write) {
    const std::string name = NameOf(format, fileName);
    if (!IsSafeName(fileName, name)) {
        LogFailure(Texts::kSaveFileException, name, format.failureGap, Texts::kUnsafeFileName);
        return;
    }
    try {
        // The path is built inside the try, so an exception from pathOf also ends as the save
        // exception line.
        write(StoredFile{name, format.pathOf(name)});
    } catch (const std::exception& ex) {
        LogFailure(Texts::kSaveFileException, name, format.failureGap, ex.what());
    }
}

void Load(const StoreFormat& format, std::string_view fileName, const std::function<void(const StoredFile&)>& read) {
    const std::string name = NameOf(format, fileName);
    if (!IsSafeName(fileName, name)) {
        LogFailure(Texts::kLoadFileException, name, format.failureGap, Texts::kUnsafeFileName);
        return;
    }
    // A format without readPathOf is read from where it was saved. Delete uses pathOf alone.
    StoredFile file{name, (format.readPathOf ? format.readPathOf : format.pathOf)(name)};
    // A missing file gets the error prefix, not the exception one, and read never runs, so
    // whatever the callback would fill keeps its starting value.
    if (!engine::Files::Exists(file.path)) {
        Logg::LogError(std::string(Texts::kLoadFileError) + name + std::string(format.notFound) +
                       (format.notFoundNamesPath ? file.path : std::string()));
        return;
    }
    try {
        read(file);
    } catch (const std::exception& ex) {
        LogFailure(Texts::kLoadFileException, name, format.failureGap, ex.what());
    }
}

void Delete(const StoreFormat& format, std::string_view fileName) {
    const std::string name = NameOf(format, fileName);
    if (!IsSafeName(fileName, name)) {
        LogFailure(Texts::kDeleteFileError, name, " ", Texts::kUnsafeFileName);
        return;
    }
    const std::string path = format.pathOf(name);
    const bool exists = engine::Files::Exists(path);
    // Without this flag a missing file falls through to the success line, so deleting the same
    // name twice logs success twice; with it the second delete logs only the error.
    if (!exists && format.deleteOfMissingIsError) {
        Logg::LogError(std::string(Texts::kDeleteFileError) + name + std::string(Texts::kNotFound));
        return;
    }
    if (exists) engine::Files::Delete(path);
    Logg::Log(std::string(Texts::kDeleteFileSuccess) + name);
}

std::string RequireKey() {
    std::string error;
    std::optional<std::string> key = StorageKey::Get(error);
    // Throwing carries the reason from StorageKey up to the store's catch, where it becomes the
    // message of the failure line.
    if (!key) throw StepFailure(error);
    return *key;
}

engine::Bytes ReadStoredBytes(const std::string& path, bool isDecrypt, StoreCipher cipher) {
    std::string error;
    auto bytes = engine::Files::ReadBytes(path, &error);
    if (!bytes) throw StepFailure(error);
    // Plain reads return before RequireKey is called, so they work without a configured key.
    if (!isDecrypt) return std::move(*bytes);
    if (cipher == StoreCipher::Obfuscator) {
        engine::CryptoResult plain = Obfuscator::Decrypt(*bytes, RequireKey());
        if (!plain) throw StepFailure(plain.error);
        return std::move(plain.bytes);
    }
    auto plain = FileSecurity::Decrypt(*bytes, RequireKey());
    if (!plain) throw StepFailure(std::string(Texts::kNoDecipheredData));
    return std::move(*plain);
}

} // namespace Kivo::StoreSupport
