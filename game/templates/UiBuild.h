#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Game::UiBuild {

// Small helpers that let a screen builder read like a picture of the screen.

inline engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// A UI object of `size` centred on `position` (from the parent's centre).
engine::GameObject* Box(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                        engine::Vector2 size);

// A sprite of the UI atlas ("Sprites/UI/<frame>"); null with the engine's error line when missing.
std::shared_ptr<engine::Sprite> UiSprite(std::string_view frame);

} // namespace Game::UiBuild
