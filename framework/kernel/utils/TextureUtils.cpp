/*
 * Cuts a readable texture into four equal quarters, each copied into a texture of its own. Both
 * checks run before any pixel is read, so a rejected source yields no partial list.
 */
#include "framework/kernel/utils/TextureUtils.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

std::vector<std::shared_ptr<engine::Texture2D>> TextureUtils::SplitTexture(
    const engine::Texture2D& sourceTexture) const {
    const int halfWidth = sourceTexture.width() / 2;
    const int halfHeight = sourceTexture.height() / 2;
    if (!sourceTexture.isReadable()) {
        Logg::LogError(std::string(UtilsTexts::kTextureNotReadable));
        return {};
    }
    if (halfWidth == 0 || halfHeight == 0) {
        Logg::LogError(std::string(UtilsTexts::kTextureTooSmall));
        return {};
    }
    std::vector<std::shared_ptr<engine::Texture2D>> parts;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto part = engine::Texture2D::Create(halfWidth, halfHeight);
            // A 5x4 source has 2x2 quarters starting at (0,0), (2,0), (0,2) and (2,2); column 4 is
            // never read.
            part->SetPixels(sourceTexture.GetPixels(column * halfWidth, row * halfHeight, halfWidth, halfHeight));
            part->Apply();
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

} // namespace Kivo
