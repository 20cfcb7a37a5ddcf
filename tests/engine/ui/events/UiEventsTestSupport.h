/*
 * Supplies the recorders and scene builders shared by the UI event tests. The Make functions build
 * an event system, a canvas and boxes placed in pixels, and Record attaches a recorder to such a
 * box and points it at the caller's log. Recorders on different objects can write to the same log,
 * which then shows the order of events across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/PointerEventData.h"

namespace uievents {

// Writes every pointer event it gets into a shared log as "kind:object".
class EventRecorder : public engine::Behaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
    ENGINE_OBJECT(EventRecorder, engine::Behaviour, "UiEventsTest", 0)

public:
    // Not owned. It stays null until Record sets it, and the vector must live as long as events
    // can still reach this component.
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(engine::PointerEventData&) override { Write("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Write("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }

private:
    void Write(const char* kind) {
        // A recorder added without a log stays silent instead of failing.
        if (log) log->push_back(std::string(kind) + ":" + name());
    }
};

// Records the drag family of events.
class DragRecorder : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler {
    ENGINE_OBJECT(DragRecorder, engine::Behaviour, "UiEventsTest", 0)

public:
    std::vector<std::string>* log = nullptr;
    // Sum of the deltas of the drag events received. It is not reset when a drag begins, so
    // several drags add up.
    engine::Vector2 dragged;

    void OnInitializePotentialDrag(engine::PointerEventData&) override { Write("potential"); }
    void OnBeginDrag(engine::PointerEventData&) override { Write("begin"); }
    void OnDrag(engine::PointerEventData& data) override {
        dragged += data.delta;
        Write("drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { Write("end"); }
    void OnDrop(engine::PointerEventData&) override { Write("drop"); }

private:
    void Write(const char* kind) {
        if (log) log->push_back(std::string(kind) + ":" + name());
    }
};

inline engine::EventSystem* MakeEventSystem(const std::string& name = "EventSystem") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* system = go->AddComponent<engine::EventSystem>();
    // The input module sits on the same object as the event system; it is what turns input into
    // events.
    go->AddComponent<engine::StandaloneInputModule>();
    return system;
}

// A screen-space overlay canvas with a raycaster: its world space is screen pixels.
inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<engine::GraphicRaycaster>();
    // Comes after the render mode is set and gives the canvas its rect at once, so children can be
    // placed before the first step.
    canvas->UpdateCanvasRect();
    return canvas;
}

// A rect under `parent` anchored at the parent's bottom-left corner, centred
// at `center` (pixels from that corner) with the given size.
inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                                       engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rect = engine::EnsureRectTransform(go);
    // With both anchors on the same corner the size delta is the size itself, and the position is
    // an offset from that corner. Under a parent whose corner is at (300, 300), a center of (200,
    // 200) lands at (500, 500).
    rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    return rect;
}

// A rect with a graphic that takes raycasts.
inline engine::GameObject* MakeBox(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                                   engine::Vector2 size) {
    engine::RectTransform* rect = MakeRect(name, parent, center, size);
    rect->gameObject()->AddComponent<engine::Graphic>();
    return rect->gameObject();
}

// Works for a component type with a public log pointer. The address of the log is kept, so the
// caller's vector must stay in place; the component is returned so that a test can read or disable
// it later.
template <class Recorder>
Recorder* Record(engine::GameObject* go, std::vector<std::string>& log) {
    auto* recorder = go->AddComponent<Recorder>();
    recorder->log = &log;
    return recorder;
}

} // namespace uievents
