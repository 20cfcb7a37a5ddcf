/*
 * Provides the steps input modules share: picking a hit, turning a vector into a direction and
 * tracking hover. Hover state lives in the PointerEventData, with pointerEnter as the current
 * target and hovered as the objects entered but not left, so calls for one pointer must pass the
 * same event.
 */
#include "engine/ui/events/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& candidate : candidates)
        if (candidate.gameObject) return candidate;
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Comparing squares avoids a square root. With dead zone 0.6, (0.5, 0.3) gives 0.34 < 0.36 and
    // so None, while (0.5, 0.5) passes and, being a tie, goes to the vertical axis as Up.
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Walking up from a in the outer loop makes the first match the nearest shared ancestor.
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnterTarget) {
    // No new target, or nothing entered before: everything hovered is left.
    if (!newEnterTarget || !eventData.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        // Emptied before any handler runs, so the loop walks a list that handlers cannot change
        // through the event.
        hovered.swap(eventData.hovered);
        for (const Ref<GameObject>& go : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(go.Get(), eventData, &IPointerExitHandler::OnPointerExit);
        if (!newEnterTarget) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }

    if (eventData.pointerEnter == newEnterTarget) return;

    // With siblings A and B under Panel, moving from A to B makes Panel the root: A gets exit, B
    // gets enter, and Panel and its ancestors stay hovered. Without a common root both walks run
    // to the top.
    GameObject* commonRoot = FindCommonRoot(eventData.pointerEnter.Get(), newEnterTarget);

    // Leave the old target and its ancestors below the common root.
    if (GameObject* oldEnter = eventData.pointerEnter.Get()) {
        for (Transform* t = oldEnter->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (commonRoot && go == commonRoot) break;
            ExecuteEvents::Execute<IPointerExitHandler>(go, eventData, &IPointerExitHandler::OnPointerExit);
            std::erase(eventData.hovered, Ref<GameObject>(go));
        }
    }

    // Enter the new target and its ancestors below the common root.
    eventData.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go == commonRoot) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, eventData, &IPointerEnterHandler::OnPointerEnter);
        eventData.hovered.push_back(Ref<GameObject>(go));
    }
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    BaseEventData& data = _baseEventData.get();
    // Replacing the whole object clears the used flag, and also changes what a reference from an
    // earlier call shows.
    data = BaseEventData(eventSystem());
    return data;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    AxisEventData& data = _axisEventData.get();
    data = AxisEventData(eventSystem());
    data.moveVector = Vector2(x, y);
    data.moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return data;
}

} // namespace engine
