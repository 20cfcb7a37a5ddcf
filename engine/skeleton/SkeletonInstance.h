#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimator.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One drawn attachment of a posed skeleton, in skeleton space: its corners
// counter-clockwise from the bottom-left, their texture coordinates, the
// sprite it comes from and its tint.
struct SkeletonQuad {
    const Sprite* sprite = nullptr;
    Vector2 corners[4];
    Vector2 uvs[4];
    Color color = Color::white;

    friend bool operator==(const SkeletonQuad& a, const SkeletonQuad& b);
};

// What a skeleton component is made of, whichever way it draws: the
// settings (data path, initial skin, starting animation), the skeleton and
// animator built from them, and the drawn quads of the last pose. Copying it
// (as cloning the component does) gives a skeleton and animator of its own
// over the same shared data.
class SkeletonInstance {
public:
    std::string skeletonDataPath;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1.0f;
    bool unscaledTime = false;

    // Loads the data and builds skeleton and animator unless they exist: the
    // initial skin, the setup pose, the starting animation on track 0, posed
    // once. True when it built them now. A load that fails logs its error
    // once and is not tried again until Discard.
    bool EnsureBuilt();
    // Drops what was built, so the next EnsureBuilt starts from the settings.
    void Discard();

    // Null until built (or when the data is gone).
    Skeleton* skeleton();
    SkeletonAnimator* animator();
    const SkeletonData* data() const { return _data.Get(); }

    // Advances by this frame's time (scaled or unscaled, times timeScale),
    // poses, and rebuilds the quads; true when what is drawn changed.
    bool Advance();
    // Poses from the animator at its current time without advancing.
    bool Pose();

    const std::vector<SkeletonQuad>& quads() const { return _quads; }

private:
    bool Live() const;
    // Rebuilds the quads into the scratch list and swaps when they differ.
    bool CaptureQuads();

    Ref<SkeletonData> _data;
    std::optional<Skeleton> _skeleton;
    std::optional<SkeletonAnimator> _animator;
    std::vector<SkeletonQuad> _quads;
    std::vector<SkeletonQuad> _scratch;
    Transient<bool> _failed;
};

} // namespace engine
