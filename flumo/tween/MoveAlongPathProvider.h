#pragma once

#include <any>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

// One point of a moving path.
struct Path {
    Path() = default;
    Path(int index, engine::Vector3 position, engine::Quaternion rotation)
        : index(index), position(position), rotation(rotation) {}

    int index = 0;
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;

    friend bool operator==(const Path& a, const Path& b) {
        return a.index == b.index && a.position == b.position && a.rotation == b.rotation;
    }
};

// Moves its own transform along the points of `paths` (linear or smooth).
class MoveAlongPathProvider : public TweenBaseProvider {
    ENGINE_OBJECT(MoveAlongPathProvider, TweenBaseProvider, "Flumo", 0)

public:
    MoveAlongPathProvider() = default;
    MoveAlongPathProvider(const MoveAlongPathProvider& other) = default;

    std::vector<Path> paths;
    // Linear stays linear; any other type is walked as a smooth curve.
    engine::PathType typePath = engine::PathType::CatmullRom;
    // Kept for the settings; the path always runs in full 3-D.
    engine::PathMode pathMode = engine::PathMode::Full3D;
    bool isClosedPath = false;
    bool isLocal = true;
    // The first point takes the transform's world pose when the path starts.
    bool isStartFirstPoint = true;
    bool isLookAt = false;

    // Appends the own world position and rotation as a point.
    void AddPathPoint();
    void AddPathPoint(engine::Vector3 position, engine::Quaternion rotation);
    void RemovePathPoint(const Path& path);

    void ProgressTween(bool isPlayBackwards) override;
    std::any GetStartValue() const override { return {}; }
    std::any GetEndValue() const override { return {}; }
};

} // namespace Flumo
