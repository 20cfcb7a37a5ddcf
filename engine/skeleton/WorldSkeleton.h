#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

// An animated skeleton drawn in the scene: skeleton units become world units
// by the data's pixelsPerUnit, placed by the object's transform. It advances
// in Update (on scaled time unless unscaledTime) and rebuilds its quads only
// when the pose changed.
class WorldSkeleton : public Renderer {
    ENGINE_OBJECT(WorldSkeleton, Renderer, "engine", 0)

public:
    WorldSkeleton() = default;
    WorldSkeleton(const WorldSkeleton& other) = default;

    const std::string& skeletonDataPath() const { return _instance.skeletonDataPath; }
    // Changing the data at run time builds the skeleton anew from the settings.
    void SetSkeletonDataPath(std::string path);
    const std::string& initialSkinName() const { return _instance.initialSkinName; }
    void SetInitialSkinName(std::string name) { _instance.initialSkinName = std::move(name); }
    const std::string& startingAnimation() const { return _instance.startingAnimation; }
    void SetStartingAnimation(std::string name) { _instance.startingAnimation = std::move(name); }
    bool startingLoop() const { return _instance.startingLoop; }
    void SetStartingLoop(bool loop) { _instance.startingLoop = loop; }
    float timeScale() const { return _instance.timeScale; }
    void SetTimeScale(float scale) { _instance.timeScale = scale; }
    bool unscaledTime() const { return _instance.unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _instance.unscaledTime = unscaled; }

    // Built on first use; null without data.
    Skeleton* skeleton();
    SkeletonAnimator* animator();
    // Counts rebuilds of the drawn quads.
    int meshVersion() const { return _meshVersion; }

    Bounds bounds() const override;
    void AppendBatches(std::vector<DrawBatch>& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 ToWorld(Vector2 skeletonPoint) const;

    SkeletonInstance _instance;
    Transient<int> _meshVersion;
};

} // namespace engine
