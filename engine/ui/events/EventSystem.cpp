#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/events/BaseInputModule.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

namespace {

struct EventSystemState {
    // Enabled event systems, in the order they were enabled; the first is current.
    std::vector<Ref<EventSystem>> enabled;
    // The duplicate warning was given for the present run of several systems.
    bool warnedDuplicate = false;
};

EventSystemState& State() {
    static EventSystemState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { State() = EventSystemState(); }};

const FrameHookRegistrar kFrameHook{FramePhase::UiEvents, [] { EventSystem::RunFrame(); }};

void PruneDead() {
    std::erase_if(State().enabled, [](const Ref<EventSystem>& ref) { return !ref; });
}

} // namespace

EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other),
      _pixelDragThreshold(other._pixelDragThreshold),
      _sendNavigationEvents(other._sendNavigationEvents),
      _firstSelected(other._firstSelected) {}

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& ref : State().enabled)
        if (EventSystem* system = ref.Get()) return system;
    return nullptr;
}

void EventSystem::OnEnable() {
    Behaviour::OnEnable();
    const Ref<EventSystem> self(this);
    auto& list = State().enabled;
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void EventSystem::OnDisable() {
    ChangeInputModule(nullptr);
    const Ref<EventSystem> self(this);
    std::erase_if(State().enabled, [&](const Ref<EventSystem>& ref) { return ref == self || !ref; });
    Behaviour::OnDisable();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    if (_selectionGuard.get()) {
        Console::LogError("Attempting to select " + (selected ? selected->ToString() : std::string("null")) +
                              " while already selecting an object.",
                          this);
        return;
    }
    GameObject* previous = currentSelectedGameObject();
    if (selected == previous) return;

    _selectionGuard = true;
    BaseEventData& data = eventData ? *eventData : (_dummyData.get() = BaseEventData(this));
    ExecuteEvents::Execute<IDeselectHandler>(previous, data, &IDeselectHandler::OnDeselect);
    _currentSelected = Ref<GameObject>(selected);
    ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
    _selectionGuard = false;
}

namespace {

// What the hit order needs of a raycaster, looked up once per raycast.
struct ModuleKey {
    const BaseRaycaster* module = nullptr;
    const Camera* camera = nullptr;
    int sortPriority = 0;
    int renderPriority = 0;
    const BaseRaycaster* root = nullptr;
};

ModuleKey KeyOf(const BaseRaycaster* module) {
    ModuleKey key;
    key.module = module;
    if (!module) return key;
    key.camera = module->eventCamera();
    key.sortPriority = module->sortOrderPriority();
    key.renderPriority = module->renderOrderPriority();
    key.root = module->rootRaycaster();
    return key;
}

bool ComesFirst(const RaycastResult& a, const RaycastResult& b, const ModuleKey& ka, const ModuleKey& kb) {
    if (ka.module != kb.module && ka.module && kb.module) {
        // The camera drawn last is on top.
        if (ka.camera && kb.camera && ka.camera->depth() != kb.camera->depth())
            return ka.camera->depth() > kb.camera->depth();
        if (ka.sortPriority != kb.sortPriority) return ka.sortPriority > kb.sortPriority;
        if (ka.renderPriority != kb.renderPriority) return ka.renderPriority > kb.renderPriority;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth only orders hits within one tree of raycasters.
    if (a.depth != b.depth && ka.module && kb.module && (ka.module == kb.module || ka.root == kb.root))
        return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

} // namespace

bool EventSystem::RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
    return ComesFirst(a, b, KeyOf(a.module.Get()), KeyOf(b.module.Get()));
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Scratch kept between calls (emptied after each) so a raycast allocates nothing once warm.
    static std::vector<BaseRaycaster*> raycasters;
    static std::vector<BaseRaycaster*> hitModules;
    static std::vector<ModuleKey> keys;
    static std::vector<std::uint32_t> order;
    static std::vector<RaycastResult> sorted;
    hitModules.clear();
    // A raycaster may enable or disable others: the walk is over a copy.
    std::vector<BaseRaycaster*> walked;
    walked.swap(raycasters);
    BaseRaycaster::CollectRaycasters(walked);
    for (BaseRaycaster* raycaster : walked) {
        if (!raycaster->IsActive()) continue;
        const size_t before = results.size();
        raycaster->Raycast(eventData, results);
        if (results.size() != before) hitModules.push_back(raycaster);
    }
    walked.clear();
    walked.swap(raycasters);
    if (results.size() < 2) return;

    // One raycaster's hits compare by their own values; the priorities
    // between raycasters are looked up only when several were hit.
    keys.clear();
    for (BaseRaycaster* module : hitModules) {
        ModuleKey key;
        if (hitModules.size() > 1)
            key = KeyOf(module);
        else
            key.module = module;
        keys.push_back(key);
    }
    const auto keyOf = [](const RaycastResult& hit) -> const ModuleKey& {
        const BaseRaycaster* module = hit.module.Get();
        for (const ModuleKey& key : keys)
            if (key.module == module) return key;
        return keys.front();
    };
    // A stable sort by positions (hits that compare equal keep their order),
    // in buffers kept between calls: std::stable_sort takes a heap buffer.
    order.resize(results.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&](std::uint32_t i, std::uint32_t j) {
        const RaycastResult& a = results[i];
        const RaycastResult& b = results[j];
        if (ComesFirst(a, b, keyOf(a), keyOf(b))) return true;
        if (ComesFirst(b, a, keyOf(b), keyOf(a))) return false;
        return i < j;
    };
    // One raycaster's hits usually come in order already: then the sort
    // would give them back as they are (the order is total), so one look
    // along them serves.
    if (std::is_sorted(order.begin(), order.end(), before)) {
        order.clear();
        keys.clear();
        hitModules.clear();
        return;
    }
    std::sort(order.begin(), order.end(), before);
    sorted.clear();
    for (std::uint32_t i : order) sorted.push_back(std::move(results[i]));
    results.swap(sorted);
    sorted.clear();
    order.clear();
    keys.clear();
    hitModules.clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = currentInputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeInputModule(BaseInputModule* module) {
    BaseInputModule* previous = currentInputModule();
    if (previous == module) return;
    if (previous) previous->DeactivateModule();
    _currentInputModule = Ref<BaseInputModule>(module);
    if (module) module->ActivateModule();
}

void EventSystem::Tick() {
    if (!_firstSelectionDone.get()) {
        _firstSelectionDone = true;
        if (!currentSelectedGameObject() && _firstSelected) SetSelectedGameObject(_firstSelected.Get());
    }

    // The list is kept from frame to frame; taken out while in use, so a
    // tick reached from a module's update would fill a list of its own.
    std::vector<BaseInputModule*> modules = std::move(_modules.get());
    modules.clear();
    if (const GameObject* owner = gameObject()) owner->GetComponents(modules);
    for (BaseInputModule* module : modules)
        if (module->IsActive()) module->UpdateModule();

    BaseInputModule* chosen = nullptr;
    for (BaseInputModule* module : modules) {
        if (module->IsActive() && module->IsModuleSupported() && module->ShouldActivateModule()) {
            chosen = module;
            break;
        }
    }
    if (!chosen) {
        BaseInputModule* active = currentInputModule();
        if (active && active->IsActive() && active->gameObject() == gameObject()) chosen = active;
    }
    _modules = std::move(modules);
    ChangeInputModule(chosen);
    if (chosen) chosen->Process();
}

void EventSystem::RunFrame() {
    PruneDead();
    EventSystemState& state = State();
    if (state.enabled.size() > 1) {
        if (!state.warnedDuplicate) {
            state.warnedDuplicate = true;
            Console::LogWarning(Format(kDuplicateWarning, static_cast<int>(state.enabled.size())),
                                state.enabled[1].Get());
        }
    } else {
        state.warnedDuplicate = false;
    }

    EventSystem* system = current();
    if (!system) return;
    try {
        system->Tick();
    } catch (const std::exception& error) {
        Console::LogException(error, system);
    }
}

} // namespace engine
