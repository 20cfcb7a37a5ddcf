#pragma once

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace Kivo {

// A handle to a routine that runs without a host, on the one hidden driver
// object. It can be paused, resumed and stopped, and reports its completion
// with the stopped flag. Copies of a handle share one routine; the driver
// keeps the running routine alive until it ends, whoever keeps the handle.
class LazyRoutine {
public:
    // A missing routine is a programming error (std::invalid_argument).
    explicit LazyRoutine(engine::Routine routine);

    // Starts the stepping on the driver when not running and a routine is
    // held; otherwise nothing.
    void Start();
    // Takes effect at the next step: the routine is not advanced again and
    // the listeners receive true.
    void Stop();
    // Take effect at the next step.
    void Pause();
    void Resume();
    // The listener receives the stopped flag when the routine finishes. A
    // listener added after that is never called.
    void OnComplete(std::function<void(bool)> listener);

    bool IsRunning() const;
    bool IsPaused() const;
    bool IsStopped() const;
    // True once the listeners have been called.
    bool IsFinished() const;

    // The hidden component that hosts every host-less routine. Its object,
    // "[CoroutineDriver]", survives scene loads; a second driver destroys
    // its own object.
    class RoutineDriver : public engine::Behaviour {
        ENGINE_OBJECT(RoutineDriver, engine::Behaviour, "Kivo", 0)

    public:
        // Starts a routine on the driver, creating the driver when none exists.
        static engine::RoutineHandle Run(engine::Routine target);
        // The driver, or null while none exists.
        static RoutineDriver* instance();

    protected:
        void Awake() override;
    };

private:
    struct State {
        engine::Routine _routine;
        bool _paused = false;
        bool _running = false;
        bool _stopped = false;
        bool _stepping = false;  // a step routine is live on the driver
        bool _finished = false;
        engine::Event<bool> _completed;
    };

    // Lives in the step routine's frame: when the frame dies unfinished it
    // settles the handle (see LazyRoutine.cpp).
    class StepGuard {
    public:
        explicit StepGuard(std::shared_ptr<State> state) : _state(std::move(state)) {}
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;
        ~StepGuard();

    private:
        std::shared_ptr<State> _state;
    };

    static engine::Routine Step(std::shared_ptr<State> state);
    static void Finish(State& state);

    std::shared_ptr<State> _state;
};

} // namespace Kivo
