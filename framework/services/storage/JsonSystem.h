#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/services/storage/IFile.h"
#include "framework/services/storage/StorageJson.h"

namespace Kivo {

// The .json store: `<name>.json` as indented JSON (two blanks per level)
// with every decimal number rewritten to four fixed decimals, optionally
// enciphered with Obfuscator under the configuration's key text. Saves and
// deletes use the persistent-data folder; a load reads the saved file there,
// else a packaged one of that name from the assets folder, which is never
// written. Failures are logged, never thrown: a failed load returns the
// default of T.
class JsonSystem : public IFile {
public:
    template <class T>
    void Save(std::string_view fileName, const T& data, bool ableEncrypt) {
        SaveJson(fileName, [&data] { return StorageJson<T>::To(data); }, ableEncrypt);
    }

    template <class T>
    T Load(std::string_view fileName, bool ableEncrypt) {
        T result{};
        LoadJson(fileName, ableEncrypt, [&result](const nlohmann::json& json) { result = StorageJson<T>::From(json); });
        return result;
    }

    void Delete(std::string_view fileName) override;

    // Condition true: a plain load (never deciphers); false: the default of T.
    template <class T>
    T Query(std::string_view fileName, bool condition) {
        if (!condition) return T{};
        return Load<T>(fileName, false);
    }

    // Every "digits.digits" outside the text's strings becomes that number
    // with exactly `decimalPlaces` decimals (ties to even, invariant form);
    // keys and text values stay as they are, and so does a match that does
    // not parse as a number.
    static std::string FormatJsonDecimals(std::string_view json, int decimalPlaces);
    static bool IsValidJson(std::string_view json);

    void RefreshEditor() {}

private:
    void SaveJson(std::string_view fileName, const std::function<nlohmann::json()>& build, bool ableEncrypt);
    void LoadJson(std::string_view fileName, bool ableEncrypt, const std::function<void(const nlohmann::json&)>& read);
};

} // namespace Kivo
