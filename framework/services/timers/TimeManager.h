#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/utils/TimeFormats.h"
#include "framework/services/timers/Timer.h"

namespace engine {
class Component;
class GameObject;
}

namespace Kivo {

// The time module: runs the timers, walking the frame list every frame and
// the physics-step list every physics step, each from its last entry to its
// first. A timer that ends during a pass leaves both lists at once with every
// other finished timer; the walk goes on at the next lower position (or the
// list's new end) and skips timers this pass has handled already. A timer a
// callback creates is first handled in the next pass.
class TimeManager : public GameFrameworkComponent {
    ENGINE_OBJECT(TimeManager, GameFrameworkComponent, "Kivo", 0)

public:
    using TimerList = std::vector<std::shared_ptr<Timer>>;

    TimeManager() = default;
    // Timers are run-time state: a copy starts with none.
    TimeManager(const TimeManager& other) : GameFrameworkComponent(other) {}

    void OnInit() override {}

    // One tick, due in the next frame pass unless the caller sets a time-out.
    std::shared_ptr<Timer> Create(engine::GameObject* owner);
    std::shared_ptr<Timer> Create(engine::Component* owner);
    // An endless timer in the physics-step list (useFixedUpdate) or the frame list.
    std::shared_ptr<Timer> CreateLoops(engine::GameObject* owner, bool useFixedUpdate);
    std::shared_ptr<Timer> CreateLoops(engine::Component* owner, bool useFixedUpdate);
    // An endless timer in both lists, handled in every frame and physics pass.
    std::shared_ptr<Timer> CreateLoops(engine::Component* owner);

    void PauseTimer(Timer& timer) { timer.Pause(); }
    void ResumeTimer(Timer& timer) { timer.Resume(); }
    void PauseAllTimers();
    void ResumeAllTimers();
    // Disposes and removes the timer when a list holds it; otherwise nothing.
    void RemoveTimer(const std::shared_ptr<Timer>& timer);
    // Drops finished timers (count 0, or owner gone) from both lists. One
    // whose owner went away unnoticed is disposed first, so it still gets
    // its OnCompleted.
    void UpdateListTimer();
    // Disposes every timer (one OnCompleted each) and empties both lists.
    void ClearAllTimers();

    // The current date-time of a fresh WorldTimeAPI.
    static TimeFormats::LocalDateTime GetRealTimeWorld();

    const TimerList& updateTimers() const { return _listUpdateTimers; }
    const TimerList& fixedUpdateTimers() const { return _listFixedUpdateTimers; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    std::shared_ptr<Timer> Append(engine::GameObject* owner, TimerList& list);
    void RunPass(TimerList& list, bool fixedClock);

    TimerList _listUpdateTimers;
    TimerList _listFixedUpdateTimers;
    TimerList _disposing;  // scratch of UpdateListTimer, kept for its capacity
    std::uint64_t _pass = 0;
    bool _updatingLists = false;
};

} // namespace Kivo
