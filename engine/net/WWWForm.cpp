/*
 * Joins the escaped fields into one form body; a form without fields gives an empty string.
 */
#include "engine/net/WWWForm.h"

namespace engine {

std::string WWWForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : _fields) {
        // Each field adds at least '=', so only the first one finds the string empty.
        if (!out.empty()) out.push_back('&');
        out += EscapeURL(name);
        out.push_back('=');
        out += EscapeURL(value);
    }
    return out;
}

} // namespace engine
