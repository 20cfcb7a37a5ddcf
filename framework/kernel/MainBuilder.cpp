/*
 * Puts a Main component on a new object, and the order of steps is what matters: create,
 * deactivate, add, fill the fields, activate. The short overload only loads the two assets and
 * passes them on to the long one, which does all the building.
 */
#include "framework/kernel/MainBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "framework/kernel/Main.h"

namespace Kivo {

Main* MainBuilder::CreateHub(engine::Transform* parent, bool isDestroyingOnLoad) {
    return CreateHub(engine::Resources::LoadRequired<MainModules>(kMainModulesPath),
                     engine::Resources::LoadRequired<ConfigInit>(kConfigInitPath), parent, isDestroyingOnLoad);
}

Main* MainBuilder::CreateHub(MainModules* mainModules, ConfigInit* configInit, engine::Transform* parent,
                             bool isDestroyingOnLoad) {
    engine::GameObject* go = engine::GameObject::Create(kHubName, parent);
    // Held inactive while the fields are set: the hub reads them when it wakes.
    go->SetActive(false);
    Main* hub = go->AddComponent<Main>();
    // The pointers are stored as given, without a null check here.
    hub->mainModules = mainModules;
    hub->configInit = configInit;
    hub->isDestroyingOnLoad = isDestroyingOnLoad;
    go->SetActive(true);
    return hub;
}

} // namespace Kivo
