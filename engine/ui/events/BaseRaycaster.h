#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class PointerEventData;
struct RaycastResult;

// Something that finds what lies under a pointer: the UI's graphic raycaster,
// or a raycaster over scene objects. Every enabled raycaster takes part in the
// event system's RaycastAll.
class BaseRaycaster : public UIBehaviour {
    ENGINE_OBJECT(BaseRaycaster, UIBehaviour, "engine", 0)

public:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) = default;

    // Appends the hits under the pointer to results.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera the raycaster sees through; null for screen space (overlay).
    virtual Camera* eventCamera() const = 0;
    // Order between raycasters: higher values are hit first.
    virtual int sortOrderPriority() const { return 0; }
    virtual int renderOrderPriority() const { return 0; }
    // The raycaster on the root of this one's tree (itself when it is the root).
    BaseRaycaster* rootRaycaster() const;

    // The enabled raycasters, in the order they were enabled.
    static std::vector<BaseRaycaster*> AllRaycasters();
    // The same into a list the caller keeps (emptied first).
    static void CollectRaycasters(std::vector<BaseRaycaster*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
