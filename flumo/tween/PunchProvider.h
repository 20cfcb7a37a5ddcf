#pragma once

#include <any>

#include "engine/math/Vector3.h"
#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

enum class TypePunch { Position = 0, Rotation = 1, RotationBlend = 2, Scale = 3 };

// A punch of the root transform's position, rotation or scale that swings
// back and settles where it started.
class PunchProvider : public TweenBaseProvider {
    ENGINE_OBJECT(PunchProvider, TweenBaseProvider, "Flumo", 0)

public:
    PunchProvider() = default;
    PunchProvider(const PunchProvider& other) = default;

    TypePunch typeShake = TypePunch::Position;
    // Draw each component of the punch between -strength and +strength.
    bool isRandom = false;
    engine::Vector3 strength = engine::Vector3(1.0f, 1.0f, 1.0f);
    int vibrato = 10;
    float elasticity = 1.0f;
    bool snapping = false;

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override { return 0; }
    std::any GetEndValue() const override { return 0; }

private:
    void ApplyOriginals(engine::Transform& root) const;

    engine::Vector3 _originalPosition;
    engine::Vector3 _originalRotation;
    engine::Vector3 _originalScale;
    engine::Ref<engine::Transform> _root;
    engine::Transient<bool> _hasInitial;
};

} // namespace Flumo
