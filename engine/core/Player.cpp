#include "engine/core/Player.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/FramePacer.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace engine {

void Player::Step(float deltaSeconds) {
    // 1. clocks
    Time::BeginFrame(Time::SecondsToTicks(deltaSeconds));
    // 2. input and the engine's own main-thread hand-offs
    FrameHooks::Run(FramePhase::SampleInput);
    FrameHooks::Run(FramePhase::DrainHandOffs);
    // 3. start pass
    Lifecycle::RunStartPass();
    // 4. fixed steps, driven by scaled time
    while (Time::FixedTicks() + Time::FixedDeltaTicks() <= Time::ScaledTicks()) {
        Time::BeginFixedStep();
        Lifecycle::RunFixedUpdate();
        FrameHooks::Run(FramePhase::FixedTweens);
        FrameHooks::Run(FramePhase::FixedPhysics);
        RoutineScheduler::ResumeFixed();
        Time::EndFixedStep();
    }
    // 5. start pass for what the fixed steps woke
    Lifecycle::RunStartPass();
    // 6. UI events
    FrameHooks::Run(FramePhase::UiEvents);
    // 7. Update, then the particle pass
    Lifecycle::RunUpdate();
    FrameHooks::Run(FramePhase::Particles);
    // 8. routines, delayed calls, delayed destroys
    RoutineScheduler::ResumeMain();
    RoutineScheduler::RunInvokes();
    ObjectLifetime::RunDueDelayedDestroys();
    // 9. tweens
    FrameHooks::Run(FramePhase::Tweens);
    // 10. LateUpdate and late tweens
    Lifecycle::RunLateUpdate();
    FrameHooks::Run(FramePhase::LateTweens);
    // 11. scene loads and activations
    FrameHooks::Run(FramePhase::SceneLoads);
    // 12. layout, mesh rebuild, render
    FrameHooks::Run(FramePhase::Layout);
    FrameHooks::Run(FramePhase::Render);
    // 13. end of frame routines
    RoutineScheduler::ResumeEndOfFrame();
    // 14. deferred destroys
    ObjectLifetime::RunPendingDestroys();
}

void Player::RunFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Player::Run() {
    SteadyFrameClock clock;
    Run(clock);
}

void Player::Run(FrameClock& clock) {
    FramePacer pacer(clock);
    int64_t last = -1;
    while (!Application::IsQuitRequested()) {
        const int64_t start = pacer.WaitForNextFrame(Application::targetFrameRate());
        Step(last < 0 ? 0.0f : static_cast<float>(Time::TicksToSeconds(start - last)));
        last = start;
    }
    RaiseApplicationQuit();
}

void Player::RaiseApplicationFocus(bool hasFocus) { Lifecycle::RaiseApplicationFocus(hasFocus); }
void Player::RaiseApplicationPause(bool paused) { Lifecycle::RaiseApplicationPause(paused); }
void Player::RaiseApplicationQuit() { Lifecycle::RaiseApplicationQuit(); }
void Player::RaiseLowMemory() { Lifecycle::RaiseLowMemory(); }

void Player::Teardown() {
    SceneRegistry::DestroyAll();
    ObjectLifetime::RunPendingDestroys();
    RoutineScheduler::Reset();
    ObjectLifetime::Reset();
    RuntimeReset::ResetAll();
    ObjectLifetime::FreeBuried();
}

} // namespace engine
