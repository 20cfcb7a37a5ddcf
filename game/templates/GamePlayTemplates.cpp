// The mode templates not laid out yet ("GamePlay/{mode}"): the root object carrying the mode.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"

namespace Game {

namespace {

template <class Mode>
engine::GameObject* BuildMode(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<Mode>();
    return root;
}

} // namespace


} // namespace Game
