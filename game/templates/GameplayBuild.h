#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace Game::GameplayBuild {

// A frame of the gameplay atlas ("Sprites/Gameplay/<frame>"); null with the
// engine's error line when missing. Given a pivot, a sprite over the same
// pixels standing on that pivot instead (a trail that grows from its foot).
std::shared_ptr<engine::Sprite> GameplaySprite(std::string_view frame,
                                               std::optional<engine::Vector2> pivot = std::nullopt);

} // namespace Game::GameplayBuild
