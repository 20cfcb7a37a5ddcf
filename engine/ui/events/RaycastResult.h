#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/events/BaseRaycaster.h"

namespace engine {

// One hit of a pointer raycast: what was hit, by which raycaster, and the
// values the event system sorts hits by.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    // Distance from the event camera (0 for an overlay canvas).
    float distance = 0.0f;
    // Position among the hits of its raycaster.
    float index = 0.0f;
    // Draw position of the hit graphic within its root canvas, nested canvases
    // included: higher is drawn later, on top.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    // A hit whose object and raycaster still exist.
    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult(); }
};

} // namespace engine
