#include "game/screens/Rotator.h"

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_ENUM(Game::Rotator::Asix, "Asix", "Game",
            {{"X", Game::Rotator::Asix::X}, {"Y", Game::Rotator::Asix::Y}, {"Z", Game::Rotator::Asix::Z}});

namespace Game {

namespace {

engine::Vector3 AxisOf(Rotator::Asix asix) {
    switch (asix) {
    case Rotator::Asix::Y: return engine::Vector3(0.0f, 1.0f, 0.0f);
    case Rotator::Asix::Z: return engine::Vector3(0.0f, 0.0f, 1.0f);
    case Rotator::Asix::X: break;
    }
    return engine::Vector3(1.0f, 0.0f, 0.0f);
}

} // namespace

void Rotator::Update() {
    // Both directions turn by the frame's time, so the rate never depends on
    // the frame rate and a pause at time scale 0 holds the spin.
    const float degrees = (isInvert ? -speed : speed) * engine::Time::deltaTime();
    transform()->Rotate(AxisOf(asix), degrees);
}

} // namespace Game
