#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// Where skeletons find the pictures their region attachments name
// ("<atlas path>/<frame>"). Everything that resolves a skeleton's sprite goes
// through Find, so the source of sprites is chosen in one place.
class SkeletonSprites {
public:
    using Resolver = std::function<std::shared_ptr<Sprite>(std::string_view reference)>;

    // The sprite of the reference; null when there is none.
    static std::shared_ptr<Sprite> Find(std::string_view reference);

    // Replaces the source of sprites for this run (tests and tools that make
    // their sprites in code); an empty resolver restores the default.
    static void SetResolver(Resolver resolver);
};

} // namespace engine
