#include "framework/services/storage/JsonSystem.h"

#include <charconv>
#include <cctype>
#include <system_error>

#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "framework/kernel/Logg.h"
#include "framework/services/storage/IOUtility.h"
#include "framework/services/storage/Obfuscator.h"
#include "framework/services/storage/StorageKey.h"
#include "framework/services/storage/StorageTexts.h"
#include "framework/services/storage/StoreSupport.h"

namespace Kivo {

namespace {

using StoreSupport::kSuccessColor;
using StoreSupport::RequireKey;
using StoreSupport::StepFailure;
using StoreSupport::StoreCipher;
using StoreSupport::StoredFile;

// A saved file wins over a packaged one of the same name; without either
// the path is the data folder's, where a save would put it.
std::string SavedOrPackagedPath(std::string_view name) {
    std::string saved = engine::Files::Join(engine::Application::persistentDataPath(), name);
    if (engine::Files::Exists(saved)) return saved;
    return IOUtility::FilePath(name);
}

// Saves and deletes touch the data folder only: the packaged file is part of
// the installed game and stays as shipped.
constexpr StoreSupport::StoreFormat kFormat{.extension = ".json",
                                            .pathOf = &IOUtility::GetPath,
                                            .readPathOf = &SavedOrPackagedPath,
                                            .failureGap = "  ",
                                            .notFound = Texts::kNotFound};
constexpr int kDecimals = 4;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position just past the string that opens with the quote at `open`
// (past its closing quote; the end of the text when it is never closed). A
// backslash escapes the character after it.
std::size_t StringEnd(std::string_view json, std::size_t open) {
    std::size_t i = open + 1;
    while (i < json.size()) {
        if (json[i] == '\\') {
            i += 2;
            continue;
        }
        if (json[i] == '"') return i + 1;
        ++i;
    }
    return json.size();
}

} // namespace

std::string JsonSystem::FormatJsonDecimals(std::string_view json, int decimalPlaces) {
    std::string out;
    out.reserve(json.size() + json.size() / 4);
    std::size_t i = 0;
    while (i < json.size()) {
        if (json[i] == '"') {
            // A string (a key or a text value) is copied as it stands: only
            // numbers are rewritten.
            const std::size_t end = StringEnd(json, i);
            out.append(json.substr(i, end - i));
            i = end;
            continue;
        }
        if (!IsDigit(json[i])) {
            out += json[i++];
            continue;
        }
        // A maximal run of digits; it starts a match only when a point and a
        // digit follow it (any later start in the run would end the same way).
        std::size_t end = i;
        while (end < json.size() && IsDigit(json[end])) ++end;
        if (end + 1 >= json.size() || json[end] != '.' || !IsDigit(json[end + 1])) {
            out.append(json.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t matchEnd = end + 1;
        while (matchEnd < json.size() && IsDigit(json[matchEnd])) ++matchEnd;
        const std::string_view match = json.substr(i, matchEnd - i);
        double value = 0.0;
        const auto parsed = std::from_chars(match.data(), match.data() + match.size(), value, std::chars_format::fixed);
        char buffer[400];
        std::to_chars_result printed{};
        bool ok = parsed.ec == std::errc() && parsed.ptr == match.data() + match.size();
        if (ok) {
            printed = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimalPlaces);
            ok = printed.ec == std::errc();
        }
        if (ok)
            out.append(buffer, printed.ptr);
        else
            out.append(match);
        i = matchEnd;
    }
    return out;
}

bool JsonSystem::IsValidJson(std::string_view json) { return nlohmann::json::accept(json); }

void JsonSystem::SaveJson(std::string_view fileName, const std::function<nlohmann::json()>& build, bool ableEncrypt) {
    StoreSupport::Save(kFormat, fileName, [&](const StoredFile& file) {
        const std::string text = FormatJsonDecimals(build().dump(2), kDecimals);
        engine::FileStatus written;
        if (ableEncrypt) {
            const engine::CryptoResult cipher = Obfuscator::Encrypt(engine::Crypto::AsBytes(text), RequireKey());
            if (!cipher) throw StepFailure(cipher.error);
            written = engine::Files::WriteBytes(file.path, cipher.bytes);
        } else {
            written = engine::Files::WriteText(file.path, text);
        }
        if (!written) throw StepFailure(written.error);
        RefreshEditor();
        Logg::Log(std::string(Texts::kSaveFileSuccess) + file.name + " \n " + file.path, kSuccessColor);
    });
}

void JsonSystem::LoadJson(std::string_view fileName, bool ableEncrypt,
                          const std::function<void(const nlohmann::json&)>& read) {
    StoreSupport::Load(kFormat, fileName, [&](const StoredFile& file) {
        const engine::Bytes bytes = StoreSupport::ReadStoredBytes(file.path, ableEncrypt, StoreCipher::Obfuscator);
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // A plain file may open with a byte-order mark; it is no part of the JSON.
        if (!ableEncrypt && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        if (!IsValidJson(text)) {
            Logg::LogError(std::string(Texts::kLoadFileError) + file.name + std::string(Texts::kContainsInvalidJson));
            return;
        }
        read(nlohmann::json::parse(text));
        Logg::Log(std::string(Texts::kLoadFileSuccess) + file.name + " \n " + file.path, kSuccessColor);
    });
}

void JsonSystem::Delete(std::string_view fileName) { StoreSupport::Delete(kFormat, fileName); }

} // namespace Kivo
