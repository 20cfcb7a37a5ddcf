#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/JsonFields.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite named in data: "<atlas path>/<frame>" ("Sprites/UI/btn_green")
// for a frame of a sprite atlas, or a lone image path ("Icons/badge") for the
// whole of assets/Icons/badge.png. Atlases and images are loaded through
// Resources, so every reference to one frame gives the same sprite.
class SpriteReference {
public:
    struct Lookup {
        std::shared_ptr<Sprite> sprite;
        std::string problem;  // why there is no sprite; empty when there is one

        explicit operator bool() const { return sprite != nullptr; }
    };

    static Lookup Resolve(std::string_view reference);

    // The JSON field reader for sprites: the field holds a reference text.
    // A missing or null field keeps the value; an empty text means no sprite;
    // a reference to a missing atlas, frame or image logs one error naming
    // the document, the field and the sprite, and keeps the value.
    static bool Read(const JsonFields& fields, std::string_view name, std::shared_ptr<Sprite>& sprite);
};

} // namespace engine
