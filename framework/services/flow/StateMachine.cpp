/*
 * Stores each state with a shared list of its outgoing transitions, plus one list for transitions
 * from any state. Set makes a state current and takes hold of its list; Tick asks FindTransition
 * for a move, applies it through Set and then ticks whichever state is current. States are
 * compared by pointer, so two objects of one class are two states.
 */
#include "framework/services/flow/StateMachine.h"

#include <algorithm>

#include "framework/kernel/ClassNames.h"
#include "framework/services/ServicesTexts.h"

namespace Kivo {

const std::shared_ptr<StateMachine::TransitionList>& StateMachine::EmptyTransitions() {
    // Gives states without transitions a real list, so FindTransition can dereference the current
    // one without a null check.
    static const std::shared_ptr<TransitionList> empty = std::make_shared<TransitionList>();
    return empty;
}

StateMachine::StateEntry* StateMachine::Find(const IState* state) {
    for (StateEntry& entry : _transitions)
        if (entry.state.get() == state) return &entry;
    return nullptr;
}

StateMachine::StateEntry& StateMachine::Register(const State& state) {
    if (StateEntry* entry = Find(state.get())) return *entry;
    // The returned reference holds only until the vector grows or an entry is erased.
    _transitions.push_back({state, std::make_shared<TransitionList>()});
    return _transitions.back();
}

void StateMachine::Add(const State& state) {
    if (state) Register(state);
}

void StateMachine::Add(const std::vector<State>& states) {
    for (const State& state : states) Add(state);
}

void StateMachine::At(const State& from, const State& to, Predicate predicate) {
    if (!from) return;
    // Registers the source state if needed, but not the target. A current state that was
    // unregistered when Set ran keeps the empty list, so transitions added here count for it only
    // after the next Set.
    Register(from).transitions->emplace_back(from, std::move(predicate), to);
}

void StateMachine::Any(const State& state, Predicate predicate) {
    _anyTransitions.emplace_back(nullptr, std::move(predicate), state);
}

void StateMachine::Remove(const State& state) {
    std::erase_if(_transitions, [&state](const StateEntry& entry) { return entry.state == state; });
}

void StateMachine::RemoveAll() {
    _transitions.clear();
    _anyTransitions.clear();
    _currentTransitions = EmptyTransitions();
    _currentState = nullptr;
}

void StateMachine::Set(const State& state) {
    if (_currentState) _currentState->OnExit();
    _currentState = state;
    const StateEntry* entry = Find(state.get());
    // Shares the list rather than copying it: later additions to this state take effect at once,
    // and the list outlives Remove. It is assigned before OnEnter, so a Set made in there is not
    // overwritten afterwards.
    _currentTransitions = entry ? entry->transitions : EmptyTransitions();
    if (_currentState) _currentState->OnEnter();
}

const StateMachine::Transition* StateMachine::FindTransition() const {
    // Skipping the current state as target keeps a condition that stays true from entering it
    // again on every Tick. An empty condition never fires.
    for (const Transition& transition : _anyTransitions)
        if (transition.To != _currentState && transition.Condition && transition.Condition()) return &transition;
    for (const Transition& transition : *_currentTransitions)
        if (transition.Condition && transition.Condition()) return &transition;
    return nullptr;
}

void StateMachine::Tick() {
    if (const Transition* transition = FindTransition()) {
        // Copy the target: entering a state may change the lists.
        const State to = transition->To;
        Set(to);
    }
    // After a transition this ticks the new state in the same call; a null target leaves nothing
    // to tick.
    if (_currentState) _currentState->Tick();
}

void StateMachine::FixedTick() {
    if (_currentState) _currentState->FixedTick();
}

void StateMachine::Exit() {
    // OnExit runs while the state is still current; the pointer is cleared afterwards, even if
    // OnExit set another state.
    if (_currentState) _currentState->OnExit();
    _currentState = nullptr;
}

std::vector<StateMachine::State> StateMachine::GetStates() const {
    std::vector<State> states;
    // Lists states in registration order; one made current by Set alone is not included.
    for (const StateEntry& entry : _transitions) states.push_back(entry.state);
    return states;
}

std::string StateMachine::GetCurrentStateName() const {
    return _currentState ? ClassNames::ShortOf(*_currentState) : std::string(Texts::kNoState);
}

engine::Color StateMachine::GetGizmoColor() const {
    return _currentState ? _currentState->GizmoState() : engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace Kivo
