/*
 * Finds the sprite that a text reference in data names. Resolve tries an atlas frame first and a
 * lone image second, and returns either the sprite or the reason there is none. Read wraps it for
 * JSON fields and turns that reason into an error on the field.
 */
#include "engine/render/SpriteReference.h"

#include "engine/assets/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureAsset.h"

namespace engine {

namespace {

SpriteReference::Lookup Missing(std::string problem) { return SpriteReference::Lookup{nullptr, std::move(problem)}; }

} // namespace

SpriteReference::Lookup SpriteReference::Resolve(std::string_view reference) {
    const std::string quoted = "'" + std::string(reference) + "'";
    if (!Resources::IsValidPath(reference)) return Missing(quoted + " is not a resource path");
    // The last slash divides the text: "Sprites/UI/btn_green" gives the atlas "Sprites/UI" and the
    // frame "btn_green". A frame whose own name holds a slash can't be reached this way.
    const size_t slash = reference.rfind('/');
    if (slash != std::string_view::npos) {
        const std::string_view atlasPath = reference.substr(0, slash);
        const std::string_view frame = reference.substr(slash + 1);
        // The presence of the JSON file decides. Once it exists, a failed load or an unknown frame
        // is reported and no image is tried.
        if (!Resources::FindAssetFile(atlasPath, {".json"}).empty()) {
            const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>(atlasPath);
            if (!atlas) return Missing("the atlas '" + std::string(atlasPath) + "' of " + quoted + " can't be loaded");
            if (std::shared_ptr<Sprite> sprite = atlas->GetSprite(frame)) return Lookup{std::move(sprite), {}};
            return Missing("the atlas '" + std::string(atlasPath) + "' has no frame '" + std::string(frame) +
                           "' (sprite " + quoted + ")");
        }
    }
    if (const TextureAsset* image = Resources::Load<TextureAsset>(reference)) return Lookup{image->sprite(), {}};
    return Missing("neither an atlas nor an image holds the sprite " + quoted);
}

bool SpriteReference::Read(const JsonFields& fields, std::string_view name, std::shared_ptr<Sprite>& sprite) {
    std::string reference;
    if (!fields.Read(name, reference)) return false;
    // Empty text is a valid value that clears the sprite, so it returns true; the failing paths
    // return false and leave `sprite` untouched.
    if (reference.empty()) {
        sprite = nullptr;
        return true;
    }
    Lookup found = Resolve(reference);
    if (!found) {
        fields.Error(fields.FieldName(name), "names a missing sprite: " + found.problem);
        return false;
    }
    sprite = std::move(found.sprite);
    return true;
}

} // namespace engine
