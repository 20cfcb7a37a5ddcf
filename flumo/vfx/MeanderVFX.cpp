/*
 * Start records the resting pose and a random clock value; Update builds each pose from that
 * record, not from the previous frame, so no error adds up. Later moves made by other code are
 * overwritten.
 */
#include "flumo/vfx/MeanderVFX.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace Flumo {

void MeanderVFX::Start() {
    time = engine::Random::Range(0.0f, 10.0f);
    startRotation = transform()->rotation();
    startPosition = transform()->localPosition();
}

void MeanderVFX::Update() {
    time.get() += engine::Time::deltaTime();
    const float w = std::sin(time.get() * speed);
    transform()->SetRotation(startRotation.get() * engine::Quaternion::Euler(0.0f, 0.0f, angle * w));
    transform()->SetLocalPosition(startPosition.get() + engine::Vector3(pos * w, 0.0f, 0.0f));
}

} // namespace Flumo
