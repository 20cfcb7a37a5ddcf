/*
 * Turns image files into cached texture assets through a loader that registers itself with
 * Resources during static initialisation. A request goes from the cache to a file search, then
 * through reading and decoding, and only a decoded image is stored. Failures return null before
 * anything is cached, and the sprite waits until it is asked for.
 */
#include "engine/render/TextureAsset.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/assets/detail/AssetCache.h"
#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageConversion.h"

namespace engine {

namespace {

AssetCache<TextureAsset>& Cache() {
    // Built on first call, so static initialisers can use it whatever their order.
    static AssetCache<TextureAsset> cache;
    return cache;
}

const RuntimeResetRegistrar kReset{[] { Cache().Clear(); }};

// "Sprites/UI" gives "UI"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Object* LoadTexture(std::string_view path, const TypeInfo& /*requested*/) {
    if (TextureAsset* cached = Cache().Find(path)) return cached;
    const std::string file = Resources::FindAssetFile(path, TextureAsset::FileExtensions());
    if (file.empty()) return nullptr;
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file, &error);
    if (!bytes) {
        Console::LogError("Resources: can't read the image '" + file + "': " + error + ".");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->name = LastPart(path);
    // An empty string means success here, so the earlier error text is overwritten.
    error = ImageConversion::TryLoadImage(*texture, *bytes);
    if (!error.empty()) {
        Console::LogError("Resources: the image '" + file + "' can't be loaded: " + error + ".");
        return nullptr;
    }
    auto asset = std::make_unique<TextureAsset>(std::move(texture), std::string(path));
    return Cache().Keep(path, std::move(asset));
}

const bool kLoader = [] {
    Resources::AddLoader(TextureAsset::StaticType(), &LoadTexture);
    return true;
}();

} // namespace

// The base is initialised before the members, so the name is read before the texture pointer is
// moved from.
TextureAsset::TextureAsset(std::shared_ptr<Texture2D> texture, std::string path)
    : Object(texture ? texture->name : std::string()), _texture(std::move(texture)), _path(std::move(path)) {}

const std::vector<std::string>& TextureAsset::FileExtensions() {
    static const std::vector<std::string> extensions{".png", ".jpg", ".jpeg"};
    return extensions;
}

const std::shared_ptr<Sprite>& TextureAsset::sprite() const {
    // Without a texture the result stays null.
    if (!_sprite && _texture) _sprite = Sprite::Create(_texture);
    return _sprite;
}

} // namespace engine
