#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Kivo {

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
    virtual void OnExit() = 0;
    // The colour the editor draws the machine with while this state is current.
    virtual engine::Color GizmoState() { return engine::Color(0.0f, 0.0f, 0.0f, 0.0f); }
};

// States and condition-guarded transitions, from one state or from any
// state. The owner ticks the machine; each Tick takes at most one
// transition: the first any-state transition whose condition holds and
// whose target is not the current state, else the first transition of the
// current state's list whose condition holds (a transition to the current
// state exits and enters it again). Conditions are evaluated in that order,
// only until one holds.
class StateMachine {
public:
    using State = std::shared_ptr<IState>;
    using Predicate = std::function<bool()>;

    struct Transition {
        Transition(State from, Predicate condition, State to)
            : From(std::move(from)), Condition(std::move(condition)), To(std::move(to)) {}
        const State From;  // none for an any-state transition
        const Predicate Condition;
        const State To;
    };
    using TransitionList = std::vector<Transition>;

    void Add(const State& state);
    void Add(const std::vector<State>& states);
    void At(const State& from, const State& to, Predicate predicate);
    void Any(const State& state, Predicate predicate);
    // Drops the state with its transitions; the current state and list stay.
    void Remove(const State& state);
    // Empties the machine; the current state is dropped without OnExit.
    void RemoveAll();

    void Init(const State& state) { Set(state); }
    // Exits the current state (also when it is `state`) and enters `state`.
    void Set(const State& state);
    void Tick();
    void FixedTick();
    // Exits the current state and leaves none; its list stays current, so a
    // later Tick can still follow one of its transitions.
    void Exit();

    std::vector<State> GetStates() const;
    State GetCurrentState() const { return _currentState; }
    // The class name of the current state, or "No State".
    std::string GetCurrentStateName() const;
    // The current state's gizmo colour, or opaque black.
    engine::Color GetGizmoColor() const;

private:
    struct StateEntry {
        State state;
        std::shared_ptr<TransitionList> transitions;
    };

    // The one shared empty list of states that have none.
    static const std::shared_ptr<TransitionList>& EmptyTransitions();
    StateEntry* Find(const IState* state);
    StateEntry& Register(const State& state);
    const Transition* FindTransition() const;

    std::vector<StateEntry> _transitions;
    TransitionList _anyTransitions;
    std::shared_ptr<TransitionList> _currentTransitions = EmptyTransitions();
    State _currentState;
};

} // namespace Kivo
