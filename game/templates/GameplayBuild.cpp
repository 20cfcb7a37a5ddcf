/*
 * Resolves a frame of the gameplay atlas by name and, on request, builds a second sprite over the
 * same texture area with another pivot.
 */
#include "game/templates/GameplayBuild.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/render/SpriteReference.h"

namespace Game::GameplayBuild {

std::shared_ptr<engine::Sprite> GameplaySprite(std::string_view frame, std::optional<engine::Vector2> pivot) {
    const std::string reference = "Sprites/Gameplay/" + std::string(frame);
    engine::SpriteReference::Lookup found = engine::SpriteReference::Resolve(reference);
    if (!found) {
        engine::Console::LogError(found.problem);
        return nullptr;
    }
    if (!pivot) return found.sprite;
    const engine::Sprite& atlasFrame = *found.sprite;
    // The found sprite is left as it is, since others may hold it; only the new one gets the
    // pivot.
    std::shared_ptr<engine::Sprite> repivoted = engine::Sprite::Create(
        atlasFrame.texture, atlasFrame.rect, *pivot, atlasFrame.pixelsPerUnit, atlasFrame.border);
    repivoted->name = atlasFrame.name;
    return repivoted;
}

} // namespace Game::GameplayBuild
