/*
 * Creates the objects, triggers, sprites and effects that the template builders assemble. Box
 * makes UI objects with a rect, while Child makes plain ones for the world, and Burst builds on
 * Child. Sprite look-ups all pass through AtlasSprite, which reports a failed look-up and lets the
 * build go on.
 */
#include "game/templates/TemplateBuild.h"

#include <string>

#include "engine/base/Console.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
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

// The position is local to the parent. The object is not created as UI, so do not pass it to
// RectOf, whose cast is unchecked.
engine::GameObject* Child(std::string_view name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::BoxCollider2D* Trigger(engine::GameObject* object, engine::Vector2 size) {
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    return box;
}

engine::GameObject* Burst(std::string_view name, engine::Transform* parent, int count) {
    engine::GameObject* effect = Child(name, parent, engine::Vector3(0.0f, 0.0f, 0.0f));
    // Switched off before the particle system is added, so nothing can play while the effect is
    // still being set up.
    effect->SetActive(false);
    auto* burst = effect->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.duration = 0.3f;
    burst->main.startLifetime = 0.35f;
    burst->main.startSpeed = 3.0f;
    burst->main.startSize = 0.15f;
    // Deactivates the object once the particles are done, returning it to the state it was built
    // in and ready to be activated again.
    burst->main.stopAction = engine::ParticleSystemStopAction::Disable;
    burst->emission.rateOverTime = 0.0f;
    engine::ParticleBurst sparks;
    sparks.minCount = count;
    sparks.maxCount = count;
    burst->emission.bursts.push_back(sparks);
    effect->AddComponent<engine::ParticleSystemRenderer>();
    return effect;
}

std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view atlas, std::string_view frame) {
    // For example, atlas "UI" and frame "heart" give "Sprites/UI/heart".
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
