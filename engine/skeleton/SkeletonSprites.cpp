#include "engine/skeleton/SkeletonSprites.h"

#include "engine/base/RuntimeReset.h"
#include "engine/render/SpriteReference.h"

namespace engine {

namespace {

// The default source: the project's sprite atlases, once their loader is part
// of the build. Until then no reference resolves.
std::shared_ptr<Sprite> FromAtlases(std::string_view reference) { return SpriteReference::Resolve(reference).sprite; }

SkeletonSprites::Resolver& Current() {
    static SkeletonSprites::Resolver resolver;
    return resolver;
}

const RuntimeResetRegistrar kReset{[] { Current() = nullptr; }};

} // namespace

std::shared_ptr<Sprite> SkeletonSprites::Find(std::string_view reference) {
    const Resolver& resolver = Current();
    return resolver ? resolver(reference) : FromAtlases(reference);
}

void SkeletonSprites::SetResolver(Resolver resolver) { Current() = std::move(resolver); }

} // namespace engine
