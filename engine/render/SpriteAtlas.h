#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One atlas page and the sprites cut from it. Resources::Load<SpriteAtlas>
// ("Sprites/UI") reads the frames from assets/Sprites/UI.json and the page
// from assets/Sprites/UI.png:
//
//   { "frames": [ { "name": "panel",
//                   "rect": { "x": 0, "y": 0, "width": 96, "height": 96 },
//                   "pivot": { "x": 0.5, "y": 0.5 },
//                   "border": { "left": 24, "bottom": 24, "right": 24, "top": 24 },
//                   "pixelsPerUnit": 100 } ] }
//
// A rect is in page pixels from the page's bottom-left corner, as sprites
// keep it; pivot (default the centre), border (default none) and
// pixelsPerUnit (default 100) may be left out. A sprite's name is its frame
// name. A frame without a name, with a name used before, with a rect outside
// the page or a border wider than its rect logs one error naming the file
// and the frame and is left out; a missing or broken page loads as null.
class SpriteAtlas : public Object {
    ENGINE_OBJECT(SpriteAtlas, Object, "engine", 0)

public:
    SpriteAtlas() = default;
    SpriteAtlas(std::string path, std::shared_ptr<Texture2D> page, std::vector<std::shared_ptr<Sprite>> sprites);

    const std::shared_ptr<Texture2D>& texture() const { return _page; }
    // The sprite of that frame; null when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(_sprites.size()); }
    // In the order of the file.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return _sprites; }
    // The resource path it was loaded from.
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<Texture2D> _page;
    std::vector<std::shared_ptr<Sprite>> _sprites;
    std::map<std::string, size_t, std::less<>> _byName;
};

} // namespace engine
