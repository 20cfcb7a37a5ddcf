#pragma once

namespace engine {
class GameObject;
class Transform;
}

namespace Kivo {

// Creation of a named child object.
class Extensions {
public:
    // A new object named like `source`, put under `parent` keeping its world
    // placement. Without a parent: the console error "Parent is null" and
    // null. When the parent already has a direct child of that name: the
    // console error naming both, and that existing child.
    static engine::GameObject* CreateGO(const engine::GameObject* source, engine::Transform* parent);
};

} // namespace Kivo
