#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::TemplateBuild {

// Small helpers that let a template builder read like a picture of what it builds.

inline engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// A UI object of `size` centred on `position` (from the parent's centre).
engine::GameObject* Box(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                        engine::Vector2 size);

// A world object at `position` in its parent.
engine::GameObject* Child(std::string_view name, engine::Transform* parent, engine::Vector3 position);

// A box trigger of `size` on `object`.
engine::BoxCollider2D* Trigger(engine::GameObject* object, engine::Vector2 size);

// An inactive one-shot burst of `count` sparks that turns itself off when it
// ends: the body of the modes' pooled effects.
engine::GameObject* Burst(std::string_view name, engine::Transform* parent, int count);

// A frame of one of the game's atlases ("Sprites/<atlas>/<frame>"); null with an error line when missing.
std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view frame);

inline std::shared_ptr<engine::Sprite> UiSprite(std::string_view frame) { return AtlasSprite("UI", frame); }
// An image of a UI atlas frame on `object`.
engine::Image* Picture(engine::GameObject* object, std::string_view frame);

inline std::shared_ptr<engine::Sprite> GameplaySprite(std::string_view frame) { return AtlasSprite("Gameplay", frame); }

} // namespace Game::TemplateBuild
