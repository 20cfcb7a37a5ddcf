#include "framework/kernel/LazyRoutine.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "framework/kernel/KivoTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

namespace {

engine::Ref<LazyRoutine::RoutineDriver>& DriverInstance() {
    static engine::Ref<LazyRoutine::RoutineDriver> instance;
    return instance;
}

const engine::RuntimeResetRegistrar kReset{[] { DriverInstance() = nullptr; }};

} // namespace

// ---- the driver ----

LazyRoutine::RoutineDriver* LazyRoutine::RoutineDriver::instance() { return DriverInstance().Get(); }

void LazyRoutine::RoutineDriver::Awake() {
    RoutineDriver* current = DriverInstance().Get();
    if (current && current != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    DriverInstance() = this;
}

engine::RoutineHandle LazyRoutine::RoutineDriver::Run(engine::Routine target) {
    RoutineDriver* driver = DriverInstance().Get();
    if (!driver) {
        engine::GameObject* owner = engine::GameObject::Create(std::string(Texts::kCoroutineDriverName));
        driver = owner->AddComponent<RoutineDriver>();
        DriverInstance() = driver;
        engine::Object::DontDestroyOnLoad(owner);
    }
    return driver->StartCoroutine(std::move(target));
}

// ---- the handle ----

LazyRoutine::LazyRoutine(engine::Routine routine) : _state(std::make_shared<State>()) {
    if (routine.IsEmpty()) throw std::invalid_argument(std::string(Texts::kMissingRoutine));
    _state->_routine = std::move(routine);
}

void LazyRoutine::Start() {
    State& s = *_state;
    if (s._running || s._stepping || s._routine.IsEmpty()) return;
    s._running = true;
    s._stepping = true;
    const engine::RoutineHandle handle = RoutineDriver::Run(Step(_state));
    if (handle.IsNull()) {
        // The driver could not take it (it is inactive): nothing runs.
        s._running = false;
        s._stepping = false;
    }
}

void LazyRoutine::Stop() {
    _state->_running = false;
    _state->_stopped = true;
}

void LazyRoutine::Pause() { _state->_paused = true; }
void LazyRoutine::Resume() { _state->_paused = false; }

void LazyRoutine::OnComplete(std::function<void(bool)> listener) {
    if (_state->_finished) return;
    _state->_completed.Add(std::move(listener));
}

bool LazyRoutine::IsRunning() const { return _state->_running; }
bool LazyRoutine::IsPaused() const { return _state->_paused; }
bool LazyRoutine::IsStopped() const { return _state->_stopped; }
bool LazyRoutine::IsFinished() const { return _state->_finished; }

void LazyRoutine::Finish(State& s) {
    s._running = false;
    s._stepping = false;
    s._finished = true;
    // Dropped before the listeners run, so that a listener's Start does nothing.
    s._routine = engine::Routine();
    engine::Event<bool> listeners = std::move(s._completed);
    s._completed = engine::Event<bool>();
    listeners.Invoke(s._stopped);
}

LazyRoutine::StepGuard::~StepGuard() {
    State& s = *_state;
    if (!s._stepping) return;
    // The step routine was ended from outside. With the driver still up and
    // active that can only be the engine ending the chain because a nested
    // routine threw (the engine has logged it): the handle finishes as
    // stopped. When the driver itself went away (deactivated, destroyed,
    // torn down) the handle ends silently, as a hosted routine would.
    RoutineDriver* driver = RoutineDriver::instance();
    const bool driverUp = driver && !driver->IsMarkedForDestroy() && driver->gameObject() &&
                          !driver->gameObject()->IsMarkedForDestroy() && driver->gameObject()->activeInHierarchy();
    if (driverUp) {
        s._stopped = true;
        Finish(s);
        return;
    }
    s._running = false;
    s._stepping = false;
    s._finished = true;
    s._routine = engine::Routine();
    s._completed.Clear();
}

engine::Routine LazyRoutine::Step(std::shared_ptr<State> state) {
    StepGuard guard(state);
    co_yield nullptr;
    while (true) {
        if (!state->_running) break;
        if (state->_paused) {
            co_yield nullptr;
            continue;
        }
        bool more = false;
        try {
            more = state->_routine.MoveNext();
        } catch (const std::exception& ex) {
            // A failing routine finishes as stopped instead of hanging.
            Logg::LogException(ex);
            state->_stopped = true;
            break;
        } catch (...) {
            Logg::LogException(std::runtime_error("unknown exception in routine"));
            state->_stopped = true;
            break;
        }
        if (!more) break;
        co_yield state->_routine.Current();
    }
    Finish(*state);
}

} // namespace Kivo
