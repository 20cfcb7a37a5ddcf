#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}

namespace Kivo {

class ConfigInit;
class Main;
class MainModules;

// Builds the framework hub for a scene builder: an object carrying Main with
// its assets wired before it wakes, so the modules are created from the
// given selection. The hub wakes at once, or with the scene when the
// builder runs inside a scene build.
class MainBuilder {
public:
    static constexpr const char* kHubName = "Main";
    static constexpr const char* kMainModulesPath = "Kivo/MainModules";
    static constexpr const char* kConfigInitPath = "Kivo/ConfigInit";

    // The hub with the shipped assets (assets/Kivo/MainModules.json and
    // assets/Kivo/ConfigInit.json).
    static Main* CreateHub(engine::Transform* parent = nullptr, bool isDestroyingOnLoad = false);

    static Main* CreateHub(MainModules* mainModules, ConfigInit* configInit, engine::Transform* parent = nullptr,
                           bool isDestroyingOnLoad = false);
};

} // namespace Kivo
