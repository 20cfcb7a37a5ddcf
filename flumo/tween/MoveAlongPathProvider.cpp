/*
 * Collects path points and runs the transform along them. ProgressTween optionally overwrites the
 * first point with the current pose, copies the positions into a plain list, closes the loop if
 * asked and hands the list to a local or world path tween. Point rotations are stored but not
 * passed to the tween.
 */
#include "flumo/tween/MoveAlongPathProvider.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "flumo/core/FlumoTexts.h"

namespace Flumo {

void MoveAlongPathProvider::AddPathPoint() {
    const engine::Transform* own = transform();
    AddPathPoint(own->position(), own->rotation());
}

void MoveAlongPathProvider::AddPathPoint(engine::Vector3 position, engine::Quaternion rotation) {
    // The index is the count before the append, so the third point gets 2.
    paths.emplace_back(static_cast<int>(paths.size()), position, rotation);
}

void MoveAlongPathProvider::RemovePathPoint(const Path& path) {
    // Equality needs index, position and rotation to agree; an unknown point is ignored, and the
    // points left keep their old indices.
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found != paths.end()) paths.erase(found);
}

void MoveAlongPathProvider::ProgressTween(bool isPlayBackwards) {
    if (paths.empty()) {
        engine::Console::LogWarning(Texts::kPathPointsNotDefined, this);
        return;
    }
    engine::Transform* own = transform();
    // The path starts where the object stands, in the space the path runs in.
    if (isStartFirstPoint) {
        paths.front().position = isLocal ? own->localPosition() : own->position();
        paths.front().rotation = isLocal ? own->localRotation() : own->rotation();
    }
    std::vector<engine::Vector3> points;
    points.reserve(paths.size() + 1);
    for (const Path& point : paths) points.push_back(point.position);
    // Repeating the first position closes the loop: three points become four entries, which is why
    // one extra is reserved.
    if (isClosedPath) points.push_back(paths.front().position);

    engine::tween::PathOptions options;
    options.type = typePath == engine::PathType::Linear ? engine::PathType::Linear : engine::PathType::CatmullRom;
    options.mode = engine::PathMode::Full3D;
    options.subdivisionsPerSegment = 10;
    options.orientToPath = isLookAt;
    options.lookAhead = 0.01f;
    if (isLocal)
        tweener = engine::tween::LocalPath(own, std::move(points), settings.duration, options);
    else
        tweener = engine::tween::Path(own, std::move(points), settings.duration, options);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

} // namespace Flumo
