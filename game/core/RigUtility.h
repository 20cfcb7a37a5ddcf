#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Skin;
class UISkeleton;
class WorldSkeleton;
} // namespace engine

namespace Game {

// Dresses a character's skeleton and plays its animations, on a skeleton in
// the scene or on a screen alike.
class RigUtility {
public:
    // Builds the skin "newSkin" from the named skins of the skeleton's data,
    // in order (names without a skin are skipped, a later part's attachment
    // replaces an earlier one in the same slot), sets it and puts the rig back
    // to its setup pose. No names, or an empty first name, wears the default
    // skin instead and keeps the pose. Null without a skeleton.
    static std::shared_ptr<engine::Skin> SetSkin(engine::Component* skeleton, const std::vector<std::string>& skinName);

    // Plays `animName` on `track` and returns its duration in seconds; 0 with
    // no skeleton, no name, or a component that is not a skeleton.
    static float PlayAnim(engine::Component* skeleton, std::string_view animName, bool isLoop, int track = 0,
                          float timeScale = 1.0f);
    static float PlaySkelAnim(engine::WorldSkeleton* skeleton, std::string_view animName, bool isLoop, int track = 0,
                              float timeScale = 1.0f);
    static float PlaySkelGrap(engine::UISkeleton* skeleton, std::string_view animName, bool isLoop, int track = 0,
                              float timeScale = 1.0f);
};

} // namespace Game
