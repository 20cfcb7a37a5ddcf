#include "engine/render/ScreenCapture.h"

#include "engine/base/Console.h"

namespace engine {

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    Console::LogError("no screen to capture '" + path + "': this build has no GPU renderer");
    return false;
}

} // namespace engine
