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

using StoreSupport::IsSafeName;
using StoreSupport::kSuccessColor;
using StoreSupport::RequireKey;
using StoreSupport::StepFailure;

constexpr std::string_view kExtension = ".xml";

} // namespace

void XMLSystem::SaveText(std::string_view fileName, const std::function<std::string()>& build, bool isEncrypt) {
    const std::string name = std::string(fileName) + std::string(kExtension);
    if (!IsSafeName(fileName, name)) {
        Logg::LogError(std::string(Texts::kSaveFileException) + name + " " + std::string(Texts::kUnsafeFileName));
        return;
    }
    try {
        const std::string path = IOUtility::GetPath(name);
        const std::string text = build();
        engine::FileStatus written;
        if (isEncrypt) {
            const engine::CryptoResult cipher = FileSecurity::Encrypt(engine::Crypto::AsBytes(text), RequireKey());
            if (!cipher) throw StepFailure(cipher.error);
            written = engine::Files::WriteBytes(path, cipher.bytes);
        } else {
            written = engine::Files::WriteText(path, text);
        }
        if (!written) throw StepFailure(written.error);
        RefreshEditor();
        Logg::Log(std::string(Texts::kSaveFileSuccess) + name + " \n " + path + " ", kSuccessColor);
    } catch (const std::exception& ex) {
        Logg::LogError(std::string(Texts::kSaveFileException) + name + " " + ex.what());
    }
}

void XMLSystem::LoadText(std::string_view fileName, bool isDecrypt,
                         const std::function<bool(std::string_view, std::string&)>& read) {
    const std::string name = std::string(fileName) + std::string(kExtension);
    if (!IsSafeName(fileName, name)) {
        Logg::LogError(std::string(Texts::kLoadFileException) + name + " " + std::string(Texts::kUnsafeFileName));
        return;
    }
    const std::string path = IOUtility::GetPath(name);
    if (!engine::Files::Exists(path)) {
        Logg::LogError(std::string(Texts::kLoadFileError) + name + std::string(Texts::kNotFoundAt) + path);
        return;
    }
    try {
        std::string error;
        const engine::Bytes stored = StoreSupport::ReadStoredBytes(path, isDecrypt);
        const engine::Bytes* bytes = &stored;
        // The success line comes before the document is read, as it always has.
        Logg::Log(std::string(Texts::kLoadFileSuccess) + name + " \n " + path, kSuccessColor);
        const std::string text(bytes->begin(), bytes->end());
        if (!read(text, error)) throw StepFailure(error);
    } catch (const std::exception& ex) {
        Logg::LogError(std::string(Texts::kLoadFileException) + name + " " + ex.what());
    }
}

void XMLSystem::Delete(std::string_view fileName) {
    const std::string name = std::string(fileName) + std::string(kExtension);
    if (!IsSafeName(fileName, name)) {
        Logg::LogError(std::string(Texts::kDeleteFileError) + name + " " + std::string(Texts::kUnsafeFileName));
        return;
    }
    const std::string path = IOUtility::GetPath(name);
    if (!engine::Files::Exists(path)) {
        Logg::LogError(std::string(Texts::kDeleteFileError) + name + std::string(Texts::kNotFound));
        return;
    }
    engine::Files::Delete(path);
    Logg::Log(std::string(Texts::kDeleteFileSuccess) + name);
}

} // namespace Kivo
