#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

// A file of the assets folder read as text (song charts, the localization
// table). Resources::Load<TextAsset>("Localization/Languages") reads
// assets/Localization/Languages.csv (or .txt, .json, .xml, .bytes); the asset
// is named after the file, without its extension. One can also be made from
// a text in code.
class TextAsset : public Object {
    ENGINE_OBJECT(TextAsset, Object, "engine", 0)

public:
    TextAsset() = default;
    explicit TextAsset(std::string text, std::string name = {});

    const std::string& text() const { return _text; }
    // The same content as raw bytes (the file as it is, no decoding).
    std::string_view bytes() const { return _text; }
    // The resource path it was loaded from; empty for one made in code.
    const std::string& path() const { return _path; }

    // Internal: set by the loader.
    void SetPath(std::string path) { _path = std::move(path); }

private:
    std::string _text;
    std::string _path;
};

} // namespace engine
