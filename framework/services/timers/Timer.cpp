/*
 * Compares a clock with a deadline, ticks when the clock has passed it, counts down and disposes
 * the timer at zero. The deadline is a reading of the clock chosen by useFixedUpdate, unscale and
 * the multiplier. UseFixedUpdate and SetSpeedTime leave the deadline as it stands, so call them
 * before SetTimeOut.
 */
#include "framework/services/timers/Timer.h"

#include "engine/core/Time.h"
#include "framework/kernel/Main.h"
#include "framework/services/timers/TimeManager.h"

namespace Kivo {

float Timer::frameSeconds() const {
    return (unscale ? engine::Time::unscaledTime() : engine::Time::time()) * multiplier;
}

float Timer::fixedSeconds() const {
    return (unscale ? engine::Time::fixedUnscaledTime() : engine::Time::fixedTime()) * multiplier;
}

Timer& Timer::Start(engine::GameObject* newOwner) {
    owner = newOwner;
    count = 1;
    unscale = false;
    isPaused = false;
    isTimeOut = false;
    if (OnStart) OnStart();
    return *this;
}

Timer& Timer::SetTimeOut(float seconds) {
    duration = seconds;
    interval = currentSeconds() + seconds;
    return *this;
}

Timer& Timer::Add(float seconds) {
    interval += multiplier * seconds;
    return *this;
}

Timer& Timer::Loops(int loops) {
    count = loops;
    // An endless timer starts with no wait, which overwrites an earlier SetTimeOut. Loops(-1)
    // followed by SetTimeOut(2) waits two seconds between ticks at multiplier 1; the other order
    // ticks whenever the clock has moved.
    if (loops < 0) SetTimeOut(0.0f);
    return *this;
}

Timer& Timer::UseFixedUpdate(bool isFixedUpdate) {
    useFixedUpdate = isFixedUpdate;
    return *this;
}

Timer& Timer::SetSpeedTime(float speed) {
    multiplier = speed;
    return *this;
}

Timer& Timer::Unscale(bool unScale) {
    unscale = unScale;
    // The two clocks read differently, so the old deadline means nothing on the new one. The full
    // duration starts again, and time given through Add is lost.
    interval = currentSeconds() + duration;
    return *this;
}

Timer& Timer::Pause() {
    if (isPaused) return *this;
    if (OnPause) OnPause();
    isPaused = true;
    pausedTime = currentSeconds();
    return *this;
}

Timer& Timer::Resume() {
    if (!isPaused) return *this;
    if (OnResume) OnResume();
    isPaused = false;
    // Moves the deadline by the length of the pause: paused at 10 with the deadline at 12 and
    // resumed at 15, it becomes 17, still 2 away.
    interval += currentSeconds() - pausedTime;
    return *this;
}

void Timer::Update() { HandleTimer(frameSeconds(), useFixedUpdate); }

void Timer::FixedUpdate() { HandleTimer(fixedSeconds(), useFixedUpdate); }

void Timer::HandleTimer(float currentTime, bool isFixedUpdate) {
    if (!owner) {
        Dispose();
        return;
    }
    // The comparison is strict, so a deadline equal to the current reading waits for a later one.
    if (isPaused || currentTime <= interval) return;

    if (timePerSecond <= 0.0f) {
        timePerSecond = 1.0f;
        if (OnTickPerSecond) OnTickPerSecond();
    } else {
        timePerSecond -= (isFixedUpdate ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime()) * multiplier;
    }

    // Count and deadline change before the tick, so a callback that calls Loops or SetTimeOut has
    // the last word.
    --count;
    interval = duration * multiplier + currentTime;
    const Callback& tick = isFixedUpdate ? OnFixedTick : OnTick;
    if (tick) {
        // A copy: the callback may dispose this very timer.
        const Callback call = tick;
        call();
    }
    if (count == 0 && !isTimeOut) Dispose();
}

void Timer::Dispose() {
    owner = nullptr;
    OnStart = nullptr;
    OnTick = nullptr;
    OnFixedTick = nullptr;
    isTimeOut = true;
    if (OnCompleted) {
        // Moved out before the call, so a Dispose from inside the callback finds nothing to call
        // again.
        const Callback completed = std::move(OnCompleted);
        OnCompleted = nullptr;
        completed();
    }
    // Without a time module there are no lists to tidy.
    if (TimeManager* module = Main::Time()) module->UpdateListTimer();
}

} // namespace Kivo
