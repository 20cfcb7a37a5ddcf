/*
 * Looks up the cameras behind a pointer's current and press hits, and describes the pointer's
 * state as text for logging or debugging.
 */
#include "engine/ui/events/PointerEventData.h"

#include <sstream>

#include "engine/ui/events/BaseRaycaster.h"

namespace engine {

namespace {

// Null when the hit has no raycaster or its raycaster is gone, so callers must handle a missing
// camera.
Camera* CameraOf(const RaycastResult& hit) {
    BaseRaycaster* module = hit.module.Get();
    return module ? module->eventCamera() : nullptr;
}

// Prints "Null" for an empty reference, so ToString works on an idle pointer.
std::string NameOf(const Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    return go ? go->name() : std::string("Null");
}

} // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

std::string PointerEventData::ToString() const {
    std::ostringstream text;
    text << "pointer " << pointerId << " at (" << position.x << ", " << position.y << ") moved (" << delta.x << ", "
         << delta.y << ")";
    text << "; over " << NameOf(pointerEnter) << ", pressed " << NameOf(pointerPress) << ", dragging "
         << NameOf(pointerDrag);
    text << "; click " << (eligibleForClick ? "eligible" : "not eligible");
    return text.str();
}

} // namespace engine
