#include "game/templates/TemplateBuild.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/render/SpriteReference.h"

namespace Game::TemplateBuild {

engine::GameObject* Box(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                        engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::CreateUI(std::string(name), parent);
    engine::RectTransform* rect = RectOf(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view frame) {
    const std::string reference = "Sprites/" + std::string(atlas) + "/" + std::string(frame);
    engine::SpriteReference::Lookup found = engine::SpriteReference::Resolve(reference);
    if (!found) engine::Console::LogError(found.problem);
    return found.sprite;
}

engine::Image* Picture(engine::GameObject* object, std::string_view frame) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(UiSprite(frame));
    return image;
}

} // namespace Game::TemplateBuild
