#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Kivo {

// A one-shot, counted or endless tick bound to an owner scene object, on the
// frame clock or the physics-step clock, scaled or unscaled, with pause,
// resume and a speed factor. Users set the callbacks directly and chain the
// setters. The time module runs timers; a timer ends by Dispose(): when its
// count reaches 0, when its owner is gone, or when the module removes it.
class Timer {
public:
    using Callback = std::function<void()>;

    int count = 0;  // ticks left; a negative count never reaches 0 (endless)
    bool unscale = false;
    bool isPaused = false;
    float interval = 0.0f;  // the deadline on the timer's clock of the next tick
    float multiplier = 1.0f;
    float timePerSecond = 1.0f;
    float duration = 0.0f;
    float pausedTime = 0.0f;
    bool useFixedUpdate = false;
    bool isTimeOut = false;
    engine::Ref<engine::GameObject> owner;

    Callback OnStart, OnTick, OnFixedTick, OnTickPerSecond, OnCompleted, OnPause, OnResume;

    // The timer's clocks: frame or physics-step time (scaled unless
    // `unscale`), times the multiplier.
    float frameSeconds() const;
    float fixedSeconds() const;
    float currentSeconds() const { return useFixedUpdate ? fixedSeconds() : frameSeconds(); }
    int Second() const { return static_cast<int>(interval); }

    Timer& Start(engine::GameObject* newOwner);
    Timer& SetTimeOut(float seconds);
    Timer& Add(float seconds);
    Timer& Loops(int loops);
    Timer& UseFixedUpdate(bool isFixedUpdate);
    Timer& SetSpeedTime(float speed);
    Timer& Unscale(bool unScale);
    Timer& Pause();
    Timer& Resume();

    // One handling on the frame clock / the physics-step clock, with the
    // timer's own useFixedUpdate, as the module's passes do.
    void Update();
    void FixedUpdate();
    void HandleTimer(float currentTime, bool isFixedUpdate);

    // Ends the timer: clears the owner and the tick callbacks, calls
    // OnCompleted once, then lets the time module drop every finished timer.
    void Dispose();

    // The module's pass that handled this timer last; a pass skips a timer it
    // has handled already.
    std::uint64_t handledInPass = 0;
};

} // namespace Kivo
