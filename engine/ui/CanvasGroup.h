#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Transform;

// Settings shared by a subtree: an alpha multiplied into every graphic below,
// and switches for interaction and raycast blocking. Groups cascade up the
// hierarchy until a group with ignoreParentGroups (which counts itself but
// not those above it). Disabled groups count as absent.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_OBJECT(CanvasGroup, UIBehaviour, "engine", 0)

public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float alpha() const { return _alpha; }
    // Kept within 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    // The product of the alphas of the groups on the transform and above it.
    static float EffectiveAlpha(const Transform* transform);
    // Every group on the transform and above it is interactable.
    static bool EffectiveInteractable(const Transform* transform);
    // Every group on the transform and above it blocks raycasts.
    static bool EffectiveBlocksRaycasts(const Transform* transform);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifySubtree();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine
