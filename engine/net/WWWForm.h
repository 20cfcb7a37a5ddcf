#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/UrlText.h"

namespace engine {

// Fields of a form post, in the order they were added, encoded as
// "name=value&name=value" with both sides escaped.
class WWWForm {
public:
    void AddField(std::string name, std::string value) { _fields.emplace_back(std::move(name), std::move(value)); }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return _fields; }

    std::string Encode() const;
    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

} // namespace engine
