#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// An image file of the assets folder as a loaded asset:
// Resources::Load<TextureAsset>("Sprites/UI") decodes assets/Sprites/UI.png
// (or .jpg, .jpeg; the bytes decide the format) once and answers the same
// asset for the path from then on. The texture is named after the file,
// without its extension. A file that does not decode logs one error naming it
// and loads as null.
class TextureAsset : public Object {
    ENGINE_OBJECT(TextureAsset, Object, "engine", 0)

public:
    TextureAsset() = default;
    TextureAsset(std::shared_ptr<Texture2D> texture, std::string path);

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    // The whole texture as one sprite (pivot in the centre, 100 pixels per
    // unit, named like the texture), made on first use and shared after.
    const std::shared_ptr<Sprite>& sprite() const;
    // The resource path it was loaded from.
    const std::string& path() const { return _path; }

    // The file extensions an image asset may have, in the order they are tried.
    static const std::vector<std::string>& FileExtensions();

private:
    std::shared_ptr<Texture2D> _texture;
    std::string _path;
    mutable std::shared_ptr<Sprite> _sprite;
};

} // namespace engine
