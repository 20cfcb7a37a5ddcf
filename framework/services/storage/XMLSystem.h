#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/services/storage/IFile.h"
#include "framework/services/storage/XmlSerializer.h"

namespace Kivo {

// The .xml store: `<name>.xml` in the persistent-data folder holding the XML
// object serializer's document of the data, optionally enciphered with
// FileSecurity. Failures are logged, never thrown; a failed load returns the
// default of T.
class XMLSystem : public IFile {
public:
    template <class T>
    void Save(std::string_view fileName, const T& data, bool isEncrypt) {
        SaveText(
            fileName, [&data](std::string& text, std::string& error) { return XmlSerializer::Serialize(data, text, error); },
            isEncrypt);
    }

    template <class T>
    T Load(std::string_view fileName, bool isDecrypt) {
        T result{};
        LoadText(fileName, isDecrypt,
                 [&result](std::string_view text, std::string& error) { return XmlSerializer::Deserialize(text, result, error); });
        return result;
    }

    void Delete(std::string_view fileName) override;

    template <class T>
    T Query(std::string_view fileName, bool condition) {
        if (!condition) return T{};
        return Load<T>(fileName, false);
    }

    void RefreshEditor() {}

private:
    void SaveText(std::string_view fileName, const std::function<bool(std::string&, std::string&)>& build,
                  bool isEncrypt);
    void LoadText(std::string_view fileName, bool isDecrypt,
                  const std::function<bool(std::string_view, std::string&)>& read);
};

} // namespace Kivo
