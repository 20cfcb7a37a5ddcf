#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace Game {

// Two looks of one thing: the first the selected or active one, the second
// the normal one (the piano notes use them as two random variants).
struct Sprite2 {
    std::shared_ptr<engine::Sprite> Sprite_1;
    std::shared_ptr<engine::Sprite> Sprite_2;
};

// Two colours: selected, then normal.
struct Color2 {
    engine::Color Color_1;
    engine::Color Color_2;
};

} // namespace Game
