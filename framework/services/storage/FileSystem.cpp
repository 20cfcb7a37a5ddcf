/*
 * Turns JSON values into counted binary files and back, and writes lists of lines as plain text.
 * SaveJson and LoadJson hand their work as a lambda to StoreSupport, together with the shared
 * kFormat, and get back the resolved name and path as a StoredFile. Inside the lambda a thrown
 * StepFailure abandons the remaining steps. Both directions must agree on the layout Frame
 * produces, since LoadJson takes it apart by hand. WriteAllLines stays outside this scheme and
 * returns its status instead.
 */
#include "framework/services/storage/FileSystem.h"

#include <ctime>
#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "framework/kernel/Logg.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/IOUtility.h"
#include "framework/services/storage/StorageKey.h"
#include "framework/services/storage/StorageTexts.h"
#include "framework/services/storage/StoreSupport.h"

namespace Kivo {

namespace {

using StoreSupport::IsSafeName;
using StoreSupport::kSuccessColor;
using StoreSupport::RequireKey;
using StoreSupport::StepFailure;
using StoreSupport::StoredFile;

constexpr StoreSupport::StoreFormat kFormat{
    .extension = ".dat", .pathOf = &IOUtility::GetPath, .failureGap = " ", .notFound = Texts::kNotFound};

// The local date and time in the invariant general form.
std::string LocalNow() {
    // localtime_r fills the caller's own struct, so concurrent saves don't share localtime's
    // static one. The pattern gives 19 characters for a four-digit year, well inside the 32-byte
    // buffer.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof(buffer), "%m/%d/%Y %H:%M:%S", &local);
    return std::string(buffer, n);
}

} // namespace

// Shifts the count out lowest byte first, so the layout doesn't depend on the machine's byte
// order: 300 bytes of text (0x12C) start with 2C 01 00 00 and make 304 bytes in all. The count is
// narrowed to 32 bits, so a caller has to limit the size first, as SaveJson does.
std::vector<std::uint8_t> FileSystem::Frame(std::string_view text) {
    const auto count = static_cast<std::uint32_t>(text.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() + 4);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>((count >> shift) & 0xFF));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

void FileSystem::SaveJson(std::string_view fileName, const std::function<nlohmann::json()>& build, bool isEncrypt) {
    StoreSupport::Save(kFormat, fileName, [&](const StoredFile& file) {
        // The value is converted here, inside the step, so an exception from the conversion or
        // from dump() (text that is not valid UTF-8) comes up before the file is touched.
        const std::string text = build().dump();
        // LoadJson refuses a count with the top bit set, so a larger text could be written but
        // never read back.
        if (text.size() > 0x7FFFFFFFu) throw StepFailure("The data is too large for the file's byte count.");
        std::vector<std::uint8_t> bytes = Frame(text);
        // The file is enciphered before anything is written, so an enciphered
        // save never leaves its plain form on disk.
        if (isEncrypt) {
            engine::CryptoResult cipher = FileSecurity::Encrypt(bytes, RequireKey());
            if (!cipher) throw StepFailure(cipher.error);
            bytes = std::move(cipher.bytes);
        }
        const engine::FileStatus written = engine::Files::WriteBytes(file.path, bytes);
        if (!written) throw StepFailure(written.error);
        RefreshEditor();
        Logg::Log(engine::Format(Texts::kDatSaveSuccessFormat, file.name, LocalNow(), file.path), kSuccessColor);
    });
}

void FileSystem::LoadJson(std::string_view fileName, bool isDecrypt,
                          const std::function<void(const nlohmann::json&)>& read) {
    StoreSupport::Load(kFormat, fileName, [&](const StoredFile& file) {
        const engine::Bytes bytes = StoreSupport::ReadStoredBytes(file.path, isDecrypt);
        if (bytes.size() < 4) throw StepFailure(std::string(Texts::kDataTooShort));
        // Each byte is widened to unsigned 32 bits before its shift; a plain byte would promote to
        // int, and 0x80 or more shifted by 24 would run into the sign bit.
        const std::uint32_t raw = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                  (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
        if (raw > 0x7FFFFFFFu) throw StepFailure(std::string(Texts::kNegativeCount));
        // Fewer bytes than counted: the text is what is there.
        const std::size_t count = std::min<std::size_t>(raw, bytes.size() - 4);
        // Bytes beyond the count are ignored. With a count of 300 in a 100-byte file, the text is
        // the 96 bytes after the count, and parse then throws if the JSON is cut off.
        const std::string text(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(count));
        read(nlohmann::json::parse(text));
    });
}

void FileSystem::Delete(std::string_view fileName) { StoreSupport::Delete(kFormat, fileName); }

engine::FileStatus FileSystem::WriteAllLines(std::string_view fileName, const std::vector<std::string>& json) {
    const std::string name = std::string(fileName) + ".txt";
    // The name is checked before GetPath, because joining uses a full path alone and would leave
    // the data folder.
    if (!IsSafeName(fileName, name)) {
        Logg::LogError(std::string(Texts::kSaveFileException) + name + " " + std::string(Texts::kUnsafeFileName));
        return engine::FileStatus::Failure(std::string(Texts::kUnsafeFileName));
    }
    const std::string path = IOUtility::GetPath(name);
    Logg::Log(std::string(Texts::kPathSave) + path);
    // Every line gets a break, the last included: "a" and "b" give four bytes, and an empty list
    // gives an empty file.
    std::string text;
    for (const std::string& line : json) {
        text += line;
        text += '\n';
    }
    return engine::Files::WriteText(path, text);
}

} // namespace Kivo
