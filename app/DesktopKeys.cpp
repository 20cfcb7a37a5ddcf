/*
 * Connects the desktop window to the engine's input and adds a screenshot key to the frame loop.
 * The window's backend is wrapped in one that turns number keys into touches, and a frame hook
 * polls the screenshot key.
 */
#include "app/DesktopKeys.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/KeyFingers.h"
#include "engine/core/FrameHooks.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "framework/kernel/Main.h"
#include "framework/services/native/NativeManager.h"
#include "framework/services/native/ScreenShot.h"

namespace player {

namespace {

void SaveScreenshot() {
    if (Kivo::NativeManager* native = Kivo::Main::Native()) {
        native->CaptureScreenshot();
        return;
    }
    // An empty path skips both the capture and the message.
    const std::string path = Kivo::ScreenShot::FreePathNow();
    if (!path.empty() && engine::ScreenCapture::CaptureScreenshot(path))
        std::cout << "player: saving a screenshot to " << path << std::endl;
}

} // namespace

void InstallWindowInput(const std::shared_ptr<engine::DesktopWindow>& window) {
    auto desktop = std::make_shared<engine::DesktopInput>(window);
    engine::Input::SetBackend(std::make_shared<KeyFingersBackend>(desktop, [](int key) {
        // Fetched again at each call, not captured once, so points set or replaced after the
        // backend was installed still take effect.
        const KeyFingersBackend::PointOf& points = KeyFingerPoints();
        return points ? points(key) : std::nullopt;
    }));
}

void InstallDesktopKeys() {
    // Read after Update, so the frame the key came down in is the one saved.
    engine::FrameHooks::Add(engine::FramePhase::SceneLoads, [] {
        if (engine::Input::GetKeyDown(engine::KeyCode::F12)) SaveScreenshot();
    });
}

} // namespace player
