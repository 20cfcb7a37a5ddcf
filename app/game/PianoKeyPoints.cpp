// Where the desktop's keys 1, 2 and 3 press: the centres of the piano's key
// colliders on screen, while a piano runs.

#include <optional>

#include "app/KeyFingers.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/rhythm/KeyBoard.h"
#include "game/rhythm/Piano.h"

namespace player {

namespace {

std::optional<engine::Vector2> PianoKeyPoint(int keyIndex) {
    const Game::Piano* piano = engine::Object::FindObjectOfType<Game::Piano>();
    const engine::Camera* camera = engine::Camera::main();
    if (!piano || !camera) return std::nullopt;
    for (const engine::Ref<Game::KeyBoard>& keyRef : piano->keyBoards) {
        const Game::KeyBoard* key = keyRef.Get();
        if (!key || key->Index() != keyIndex || !key->collider2D) continue;
        const engine::Vector3 centre = camera->WorldToScreenPoint(key->collider2D->bounds().center);
        return engine::Vector2(centre.x, centre.y);
    }
    return std::nullopt;
}

const bool kInstalled = [] {
    SetKeyFingerPoints(PianoKeyPoint);
    return true;
}();

} // namespace

} // namespace player
