#pragma once

namespace engine {

class FrameClock;

// Owns the frame: runs one frame at a time in the engine's fixed order.
// Step() takes the frame's unscaled time step (tests and headless runs use a
// fixed step, so the real clock is simulated too); Run() follows the wall
// clock at the target frame rate until the application quits (see
// FramePacer), each frame's delta the time since the previous one started.
class Player {
public:
    static void Step(float deltaSeconds);
    static void Run();
    // The same against a clock of the caller's (tests).
    static void Run(FrameClock& clock);
    static void RunFrames(int frames, float deltaSeconds);

    static void RaiseApplicationFocus(bool hasFocus);
    static void RaiseApplicationPause(bool paused);
    static void RaiseApplicationQuit();
    static void RaiseLowMemory();

    // Destroys every scene and routine and resets the run-time state.
    static void Teardown();
};

} // namespace engine
