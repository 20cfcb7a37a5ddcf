#pragma once

#include <string>

namespace engine {

// Read-back of finished frames.
class ScreenCapture {
public:
    // Writes the frame being made to `path` as a PNG (RGB, top row first) once it is
    // finished, at the end of this frame. A headless run draws that frame for it.
    // False when no surface can draw it.
    static bool CaptureScreenshot(const std::string& path);
};

} // namespace engine
