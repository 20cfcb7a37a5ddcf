#pragma once

#include <string>
#include <string_view>

#include "framework/services/storage/XmlFields.h"

namespace Kivo {

// The XML object serializer of the .xml store: a T (a record that describes
// its fields, a number, a switch, a text, or a list of these) as a document
// whose root element is T::kXmlRoot when the record names one, else "Data".
class XmlSerializer {
public:
    // False with the reason in `error` when the data holds a text no XML
    // document can carry; `text` is then untouched.
    template <class T>
    static bool Serialize(const T& data, std::string& text, std::string& error) {
        T copy = data;
        return XmlFields::Write(RootName<T>(), [&copy](XmlFields& root) { root.Value(copy); }, text, error);
    }

    // The read value goes to `out` only when the whole document read.
    template <class T>
    static bool Deserialize(std::string_view text, T& out, std::string& error) {
        T read{};
        if (!XmlFields::Read(text, RootName<T>(), [&read](XmlFields& root) { root.Value(read); }, error)) return false;
        out = std::move(read);
        return true;
    }

    template <class T>
    static std::string_view RootName() {
        if constexpr (requires { T::kXmlRoot; })
            return T::kXmlRoot;
        else
            return "Data";
    }
};

} // namespace Kivo
