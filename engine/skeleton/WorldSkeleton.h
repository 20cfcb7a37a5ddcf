#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// An animated skeleton drawn in the scene: skeleton units become world units
// by the data's pixelsPerUnit, placed by the object's transform. It advances
// in Update (on scaled time unless unscaledTime) and rebuilds its quads only
// when the pose changed.
class WorldSkeleton : public SkeletonComponent<Renderer> {
    ENGINE_OBJECT(WorldSkeleton, Renderer, "engine", 0)

public:
    WorldSkeleton() = default;
    WorldSkeleton(const WorldSkeleton& other) = default;

    // Counts rebuilds of the drawn quads.
    int meshVersion() const { return _meshVersion; }

    Bounds bounds() const override;
    void AppendBatches(DrawBatchList& out) const override;

protected:
    void OnSkeletonChanged() override { ++*_meshVersion; }

private:
    Vector3 ToWorld(Vector2 skeletonPoint) const;

    Transient<int> _meshVersion;
};

} // namespace engine
