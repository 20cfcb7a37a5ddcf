#pragma once

#include "framework/kernel/GameFrameworkComponent.h"

namespace Kivo {

// The native module (slot Main::Native()): the device services the game may
// call, a screenshot of the screen, one store-page rating request per run
// and a vibration tied to the stored switch "Vibration".
class NativeManager : public GameFrameworkComponent {
    ENGINE_OBJECT(NativeManager, GameFrameworkComponent, "Kivo", 0)

public:
    NativeManager() = default;

    void OnInit() override {}

    // Saves the screen at the end of this frame (ScreenShot, hosted here).
    void CaptureScreenshot();
    // Opens the store page, once per run (AppRate).
    void Rating();
    // One medium pulse when the stored switch "Vibration" is 1; else nothing.
    void Vibrate();
};

} // namespace Kivo
