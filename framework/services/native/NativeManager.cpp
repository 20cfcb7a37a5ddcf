#include "framework/services/native/NativeManager.h"

#include "engine/outside/HapticsService.h"
#include "engine/platform/Prefs.h"
#include "framework/services/native/AppRate.h"
#include "framework/services/native/NativeTexts.h"
#include "framework/services/native/ScreenShot.h"

namespace Kivo {

void NativeManager::CaptureScreenshot() { ScreenShot::CaptureScreenshot(this); }

void NativeManager::Rating() { AppRate::Rate(); }

void NativeManager::Vibrate() {
    // The desktop has no motor: the haptics stand-in records the pulse.
    if (engine::Prefs::GetInt(Texts::kVibrationKey, 0) == 1) engine::outside::HapticsService::Current()->MediumPulse();
}

} // namespace Kivo
