/*
 * Sorts one object's components into layout elements, self controllers and other controllers, and
 * serves the result from one shared cache. Of looks up the entry for a transform and hands the
 * cache FillFor, which leads to Fill, to build it. The accessors then read the inline arrays or,
 * once _spilled is set, the spill lists. BeginCaching and EndCaching count nesting, and the
 * outermost begin draws the rebuild number that Of passes along.
 */
#include "engine/ui/LayoutComponents.h"

#include <cstdint>

#include "engine/base/RuntimeReset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRolesCache.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

struct CacheState {
    // Keyed by the object's transform: the layout walks transforms.
    ComponentRolesCache<Transform, LayoutComponents> cache;
    // Brackets may nest: after begin, begin, end the depth is 1, so the same rebuild number still
    // stands.
    int depth = 0;
    std::uint64_t rebuild = 0;  // the current rebuild while depth > 0
};

// Built on the first call, so it does not depend on the order in which globals are initialised.
CacheState& State() {
    static CacheState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    CacheState& s = State();
    s.cache.Clear();
    // The rebuild number is left to count on, so one remembered from before the reset is not given
    // out again.
    s.depth = 0;
}};

void FillFor(const Transform* transform, LayoutComponents& out) {
    out.Fill(transform ? transform->gameObject() : nullptr);
}

} // namespace

std::span<ILayoutElement* const> LayoutComponents::elements() const {
    if (_spilled) return _spill->elements;
    return {_elements, _elementCount};
}

std::span<ILayoutController* const> LayoutComponents::selfControllers() const {
    if (_spilled) return std::span<ILayoutController* const>(_spill->controllers).first(_spill->selfCount);
    return {_controllers, _selfCount};
}

std::span<ILayoutController* const> LayoutComponents::otherControllers() const {
    if (_spilled) return std::span<ILayoutController* const>(_spill->controllers).subspan(_spill->selfCount);
    return {_controllers + _selfCount, _otherCount};
}

bool LayoutComponents::hasControllers() const {
    if (_spilled) return !_spill->controllers.empty();
    return _selfCount + _otherCount > 0;
}

// Copies both lists even if only one is full, because _spilled switches all the accessors at once.
// The inline counts go stale here and are not read again until Fill zeroes them.
void LayoutComponents::Spill() {
    if (!_spill) _spill = std::make_unique<SpillLists>();
    _spill->elements.assign(_elements, _elements + _elementCount);
    _spill->controllers.assign(_controllers, _controllers + _selfCount + _otherCount);
    _spill->selfCount = _selfCount;
    _spilled = true;
}

void LayoutComponents::AddElement(ILayoutElement* element) {
    if (!_spilled && _elementCount == kInlineElements) Spill();
    if (_spilled)
        _spill->elements.push_back(element);
    else
        _elements[_elementCount++] = element;
}

void LayoutComponents::AddController(ILayoutController* controller, bool self) {
    if (!_spilled && _selfCount + _otherCount == kInlineControllers) Spill();
    if (_spilled) {
        // Self controllers stay ahead of the others, each kind in component order.
        std::vector<ILayoutController*>& list = _spill->controllers;
        // The insert lands behind the last self controller: with S1, X held and selfCount 1,
        // adding S2 gives S1, S2, X.
        if (self)
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(_spill->selfCount++), controller);
        else
            list.push_back(controller);
        return;
    }
    if (self) {
        // Shifts the others up one slot, from the back so none is overwritten: with X in slot 0, a
        // new self controller S gives S, X.
        for (std::uint8_t i = _selfCount + _otherCount; i > _selfCount; --i) _controllers[i] = _controllers[i - 1];
        _controllers[_selfCount++] = controller;
    } else {
        _controllers[_selfCount + _otherCount++] = controller;
    }
}

void LayoutComponents::Fill(const GameObject* go) {
    _elementCount = 0;
    _selfCount = 0;
    _otherCount = 0;
    _spilled = false;
    hasGroup = false;
    ignoresLayout = false;
    // Clearing keeps the vectors' memory for the next time this entry spills.
    if (_spill) {
        _spill->elements.clear();
        _spill->controllers.clear();
        _spill->selfCount = 0;
    }
    // Leaves after the resets, so a null or destroyed object gets an empty answer, not the
    // previous one.
    if (!go || go->IsDestroyed()) return;
    for (const auto& component : go->components()) {
        Component* c = component.get();
        if (!c || c->IsDestroyed()) continue;
        // Components that are not a Behaviour have no enabled state to test and are kept.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) AddElement(e);
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) {
            AddController(controller, dynamic_cast<ILayoutSelfController*>(c) != nullptr);
            if (dynamic_cast<ILayoutGroup*>(c)) hasGroup = true;
        }
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c); ignorer && ignorer->ignoreLayout()) ignoresLayout = true;
    }
}

const LayoutComponents& LayoutComponents::Of(const Transform* transform) {
    CacheState& state = State();
    // Within one rebuild an answer, once given, holds to its end: a
    // controller may change components while the rebuilder walks the lists.
    return state.cache.Get(transform, FillFor, state.depth > 0 ? state.rebuild : 0);
}

const LayoutComponents& LayoutComponents::Of(const GameObject* gameObject) {
    return Of(gameObject && !gameObject->IsDestroyed() ? gameObject->transform() : nullptr);
}

void LayoutComponents::BeginCaching() {
    CacheState& state = State();
    if (state.depth++ == 0) ++state.rebuild;
}

std::uint64_t LayoutComponents::CurrentRebuild() {
    const CacheState& state = State();
    return state.depth > 0 ? state.rebuild : 0;
}

void LayoutComponents::EndCaching() {
    CacheState& state = State();
    // A reset can zero the depth inside a bracket. Going below 0 here would keep the next
    // BeginCaching from drawing a new number.
    if (state.depth > 0) --state.depth;
}

} // namespace engine
