#pragma once

#include <any>

#include "engine/math/Vector3.h"
#include "flumo/tween/TweenBaseProvider.h"

namespace Flumo {

enum class TypeShake { Position = 0, Rotation = 1, Scale = 2 };

// Random jolts of the root transform's position, rotation or scale. Every
// play first puts the root back on its stored pose, so repeated shakes never
// drift; the pose is stored when the provider is enabled.
class ShakeProvider : public TweenBaseProvider {
    ENGINE_OBJECT(ShakeProvider, TweenBaseProvider, "Flumo", 0)

public:
    ShakeProvider() = default;
    ShakeProvider(const ShakeProvider& other) = default;

    TypeShake typeShake = TypeShake::Position;
    bool isRandom = false;
    engine::Vector3 strength = engine::Vector3(1.0f, 1.0f, 1.0f);
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    engine::Vector3 originalPosition;
    engine::Vector3 originalRotation;
    engine::Vector3 originalScale = engine::Vector3(1.0f, 1.0f, 1.0f);

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override { return {}; }
    std::any GetEndValue() const override { return {}; }

protected:
    void OnEnable() override;

private:
    void StorePose();
    void RestorePose();

    // Set once a pose was stored: before that there is nothing to put back.
    engine::Transient<bool> _hasOriginals;
};

} // namespace Flumo
