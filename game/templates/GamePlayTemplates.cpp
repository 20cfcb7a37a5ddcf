// The mode templates ("GamePlay/{mode}") still to be laid out: the root
// object carrying the mode. The dance mode has its own builder.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "game/makeover/MakeOver.h"
#include "game/rhythm/Piano.h"

namespace Game {

namespace {

template <class Mode>
engine::GameObject* BuildMode(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<Mode>();
    return root;
}

} // namespace

ENGINE_PREFAB("GamePlay/MakeOver", [] { return BuildMode<MakeOver>("MakeOver"); });
ENGINE_PREFAB("GamePlay/Piano", [] { return BuildMode<Piano>("Piano"); });

} // namespace Game
