/*
 * Moves XML text to and from files, leaving name checks and failure lines to StoreSupport and the
 * object mapping to the callbacks from the header's templates. A save builds the text, enciphers
 * it if asked, writes and logs; a load reads, deciphers if asked, logs and then parses. The caller
 * must load with the same cipher switch used for saving, since the load goes by that switch alone
 * and does not examine the file to choose.
 */
#include "framework/services/storage/XMLSystem.h"

#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/platform/Files.h"
#include "framework/kernel/Logg.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/IOUtility.h"
#include "framework/services/storage/StorageKey.h"
#include "framework/services/storage/StorageTexts.h"
#include "framework/services/storage/StoreSupport.h"

namespace Kivo {

namespace {

using StoreSupport::kSuccessColor;
using StoreSupport::RequireKey;
using StoreSupport::StepFailure;
using StoreSupport::StoredFile;

// With readPathOf left null, loads look where saves write. Loading an absent "slot" logs "[Load
// File Error]: slot.xml NOT found at " followed by the path.
constexpr StoreSupport::StoreFormat kFormat{.extension = ".xml",
                                            .pathOf = &IOUtility::GetPath,
                                            .failureGap = " ",
                                            .notFound = Texts::kNotFoundAt,
                                            .notFoundNamesPath = true,
                                            .deleteOfMissingIsError = true};

} // namespace

void XMLSystem::SaveText(std::string_view fileName, const std::function<bool(std::string&, std::string&)>& build,
                         bool isEncrypt) {
    // Capturing by reference works because StoreSupport::Save runs the lambda before it returns.
    StoreSupport::Save(kFormat, fileName, [&](const StoredFile& file) {
        // A document that would not be well-formed is never written, so the
        // earlier file stays as it was.
        std::string text;
        std::string error;
        if (!build(text, error)) throw StepFailure(error);
        engine::FileStatus written;
        if (isEncrypt) {
            // The key lookup and the enciphering finish before the file is touched, so a missing
            // key or a cipher error also leaves the earlier file in place.
            const engine::CryptoResult cipher = FileSecurity::Encrypt(engine::Crypto::AsBytes(text), RequireKey());
            if (!cipher) throw StepFailure(cipher.error);
            written = engine::Files::WriteBytes(file.path, cipher.bytes);
        } else {
            written = engine::Files::WriteText(file.path, text);
        }
        // One check covers both kinds of write, and throwing here skips the success line.
        if (!written) throw StepFailure(written.error);
        RefreshEditor();
        Logg::Log(std::string(Texts::kSaveFileSuccess) + file.name + " \n " + file.path + " ", kSuccessColor);
    });
}

void XMLSystem::LoadText(std::string_view fileName, bool isDecrypt,
                         const std::function<bool(std::string_view, std::string&)>& read) {
    StoreSupport::Load(kFormat, fileName, [&](const StoredFile& file) {
        // Throws when the file cannot be read or deciphered, so the success line below means only
        // that the bytes were obtained.
        const engine::Bytes bytes = StoreSupport::ReadStoredBytes(file.path, isDecrypt);
        // The success line comes before the document is read, as it always has.
        Logg::Log(std::string(Texts::kLoadFileSuccess) + file.name + " \n " + file.path, kSuccessColor);
        // The callback gets a view into this local string, so it must not keep the view after it
        // returns.
        const std::string text(bytes.begin(), bytes.end());
        std::string error;
        // A document that cannot be mapped therefore logs two lines, the success line and then the
        // load exception line.
        if (!read(text, error)) throw StepFailure(error);
    });
}

void XMLSystem::Delete(std::string_view fileName) { StoreSupport::Delete(kFormat, fileName); }

} // namespace Kivo
