/*
 * Shakes the root around a stored local pose. A play restores that pose, stores it again when no
 * tween is active, builds the shake for the chosen property and hands it to the base for the
 * shared settings. Stopping kills the shake and puts the same pose back.
 */
#include "flumo/tween/ShakeProvider.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "flumo/core/Extension.h"

namespace Flumo {

void ShakeProvider::StorePose() {
    const engine::Transform* root = RootTransform();
    originalPosition = root->localPosition();
    originalRotation = root->localEulerAngles();
    originalScale = root->localScale();
    _hasOriginals = true;
}

void ShakeProvider::RestorePose() {
    if (!*_hasOriginals) return;
    engine::Transform* root = RootTransform();
    if (!root) return;
    root->SetLocalPosition(originalPosition);
    root->SetLocalEulerAngles(originalRotation);
    root->SetLocalScale(originalScale);
}

void ShakeProvider::OnEnable() {
    TweenBaseProvider::OnEnable();
    // Also covers a provider that does not play on enable: a Stop before its first play then has a
    // pose to restore.
    StorePose();
}

void ShakeProvider::ProgressTween(bool isPlayBackwards) {
    // Back on the stored pose first, so a shake replaced mid-way never leaves
    // the root displaced.
    RestorePose();
    // The base empties the handle before calling this, so its plays store here. On a first play
    // RestorePose did nothing, and this captures the root before the shake is built.
    if (!tweener->IsActive()) StorePose();
    engine::Transform* root = RootTransform();
    engine::Vector3 jolt = strength;
    if (isRandom) {
        // Each axis keeps one component of its own draw, bounded by that axis's strength: 0.5 on x
        // passes -0.5 and 0.5.
        jolt = engine::Vector3(Extension::RandomVector3(-strength.x, strength.x).x,
                               Extension::RandomVector3(-strength.y, strength.y).y,
                               Extension::RandomVector3(-strength.z, strength.z).z);
    }
    switch (typeShake) {
    case TypeShake::Position:
        tweener = engine::tween::ShakePosition(root, settings.duration, jolt, vibrato, randomness, snapping, fadeOut,
                                               engine::ShakeRandomness::Full);
        break;
    case TypeShake::Rotation:
        tweener = engine::tween::ShakeRotation(root, settings.duration, jolt, vibrato, randomness, fadeOut,
                                               engine::ShakeRandomness::Full);
        break;
    case TypeShake::Scale:
        tweener = engine::tween::ShakeScale(root, settings.duration, jolt, vibrato, randomness, fadeOut,
                                            engine::ShakeRandomness::Full);
        break;
    default:
        break;
    }
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void ShakeProvider::Stop() {
    // Killed before the pose goes back, since a live shake would move the root again.
    TweenBaseProvider::Stop();
    RestorePose();
}

} // namespace Flumo

ENGINE_ENUM(Flumo::TypeShake, "TypeShake", "Flumo",
            {{"Position", Flumo::TypeShake::Position},
             {"Rotation", Flumo::TypeShake::Rotation},
             {"Scale", Flumo::TypeShake::Scale}});
