/*
 * Loads sprite atlases: a JSON list of frames and a page image under the same resource path become
 * one SpriteAtlas. The loader is registered with Resources during static initialisation. LoadAtlas
 * looks in the cache, reads the frames, loads the page, has CutSprites turn the valid frames into
 * sprites, and gives the finished atlas to the cache. A bad frame costs only itself, while an
 * unreadable file or page fails the whole load. The sprites share ownership of the page texture,
 * so a sprite still held keeps it alive.
 */
#include "engine/render/SpriteAtlas.h"

#include <optional>

#include "engine/assets/JsonFields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/detail/AssetCache.h"
#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureAsset.h"

namespace engine {

namespace {

// --- the frames file ---

struct RectRecord {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    void Read(const JsonFields& f) {
        f.Read("x", x);
        f.Read("y", y);
        f.Read("width", width);
        f.Read("height", height);
    }
};

struct BorderRecord {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    void Read(const JsonFields& f) {
        f.Read("left", left);
        f.Read("bottom", bottom);
        f.Read("right", right);
        f.Read("top", top);
    }
};

struct FrameRecord {
    std::string name;
    // A frame with no rect keeps the 0 x 0 default, which FrameProblem then rejects.
    RectRecord rect;
    Vector2 pivot{0.5f, 0.5f};
    BorderRecord border;
    float pixelsPerUnit = 100.0f;
    void Read(const JsonFields& f) {
        f.Read("name", name);
        f.ReadObject("rect", rect);
        f.Read("pivot", pivot);
        f.ReadObject("border", border);
        f.Read("pixelsPerUnit", pixelsPerUnit);
    }
};

struct FramesFile {
    std::vector<FrameRecord> frames;
    void Read(const JsonFields& f) { f.ReadObjects("frames", frames); }
};

// Why a frame can't be cut from the page; empty when it can.
std::string FrameProblem(const FrameRecord& frame, const Texture2D& page) {
    const RectRecord& r = frame.rect;
    // The tests are written as negated comparisons so that NaN is refused too. Touching the page's
    // edge is allowed: x 32 with width 96 ends at 128 and passes on a page 128 wide.
    if (!(r.width > 0.0f && r.height > 0.0f) || !(r.x >= 0.0f && r.y >= 0.0f) ||
        r.x + r.width > static_cast<float>(page.width()) || r.y + r.height > static_cast<float>(page.height()))
        return "its rect lies outside the " + std::to_string(page.width()) + " x " + std::to_string(page.height()) +
               " page";
    const BorderRecord& b = frame.border;
    // The border may use up the whole rect: 48 + 48 in a width of 96 passes and leaves an empty
    // middle.
    if (!(b.left >= 0.0f && b.bottom >= 0.0f && b.right >= 0.0f && b.top >= 0.0f) || b.left + b.right > r.width ||
        b.bottom + b.top > r.height)
        return "its border does not fit its rect";
    if (!(frame.pixelsPerUnit > 0.0f)) return "its pixelsPerUnit should be above 0";
    return {};
}

// Keeps the order of the file. The page is dereferenced for each named, unrepeated frame, so it
// must not be null.
std::vector<std::shared_ptr<Sprite>> CutSprites(const std::vector<FrameRecord>& frames,
                                                const std::shared_ptr<Texture2D>& page, const std::string& label) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::map<std::string, bool, std::less<>> seen;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameRecord& frame = frames[i];
        std::string problem;
        // The name is checked first because the other messages quote it; a nameless frame is
        // reported by its index, counted from 0.
        if (frame.name.empty())
            problem = "frame " + std::to_string(i) + " has no name";
        else if (seen.count(frame.name))
            problem = "frame '" + frame.name + "' is listed twice";
        else if (std::string why = FrameProblem(frame, *page); !why.empty())
            problem = "frame '" + frame.name + "': " + why;
        if (!problem.empty()) {
            Console::LogError(label + ": " + problem + "; it is left out.");
            continue;
        }
        // Marked only once the frame has passed, so a rejected frame does not use up its name and
        // a later valid frame may still take it.
        seen[frame.name] = true;
        const RectRecord& r = frame.rect;
        const BorderRecord& b = frame.border;
        auto sprite = Sprite::Create(page, Rect(r.x, r.y, r.width, r.height), frame.pivot, frame.pixelsPerUnit,
                                     Vector4(b.left, b.bottom, b.right, b.top));
        // Create gave the sprite the page's name. The frame name must replace it before the atlas
        // is built, since the atlas indexes its sprites by this field.
        sprite->name = frame.name;
        sprite->packed = true;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// --- the loader ---

AssetCache<SpriteAtlas>& Cache() {
    static AssetCache<SpriteAtlas> cache;
    return cache;
}

const RuntimeResetRegistrar kReset{[] { Cache().Clear(); }};

Object* LoadAtlas(std::string_view path, const TypeInfo& /*requested*/) {
    if (SpriteAtlas* cached = Cache().Find(path)) return cached;
    const std::string file = Resources::FindAssetFile(path, {".json"});
    // Without a JSON file the result is null and this loader logs nothing.
    if (file.empty()) return nullptr;
    const std::string label = "Atlas '" + std::string(path) + "'";
    std::string error;
    const std::optional<std::string> text = Files::ReadText(file, &error);
    if (!text) {
        Console::LogError(label + ": can't read '" + file + "': " + error + ".");
        return nullptr;
    }
    FramesFile frames;
    if (!JsonFields::ReadDocument(*text, label, [&frames](const JsonFields& fields) { frames.Read(fields); }))
        return nullptr;
    // The page is asked for under the atlas's own path; only the requested type and the file
    // extension differ.
    const TextureAsset* page = Resources::Load<TextureAsset>(path);
    if (!page) {
        // A page that exists but does not decode has said why already.
        if (Resources::FindAssetFile(path, TextureAsset::FileExtensions()).empty())
            Console::LogError(label + ": the page image '" + std::string(path) + ".png' is missing.");
        return nullptr;
    }
    std::vector<std::shared_ptr<Sprite>> sprites = CutSprites(frames.frames, page->texture(), label);
    auto atlas = std::make_unique<SpriteAtlas>(std::string(path), page->texture(), std::move(sprites));
    // Failed loads return before this point and are not kept, so the next run of this loader for
    // the path starts again from the files.
    return Cache().Keep(path, std::move(atlas));
}

// The variable exists for its initialiser, which registers the loader as a side effect.
const bool kLoader = [] {
    Resources::AddLoader(SpriteAtlas::StaticType(), &LoadAtlas);
    return true;
}();

} // namespace

// The base class is initialised before the members, so page->name is read before `page` is moved
// into _page.
SpriteAtlas::SpriteAtlas(std::string path, std::shared_ptr<Texture2D> page, std::vector<std::shared_ptr<Sprite>> sprites)
    : Object(page ? page->name : std::string()), _path(std::move(path)), _page(std::move(page)), _sprites(std::move(sprites)) {
    // emplace leaves an existing entry alone, so of two sprites with one name the first is found
    // by name, though both stay in the list. The indexes hold as long as _sprites is not
    // reordered.
    for (size_t i = 0; i < _sprites.size(); ++i) _byName.emplace(_sprites[i]->name, i);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : _sprites[it->second];
}

} // namespace engine
