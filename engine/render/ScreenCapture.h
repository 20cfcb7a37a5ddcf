#pragma once

#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

class RenderSurface;

// Read-back of finished frames.
class ScreenCapture {
public:
    // Writes the frame being made to `path` as a PNG (RGB, top row first) once it is
    // finished, at the end of this frame. A headless run draws that frame for it.
    // False when no surface can draw it.
    static bool CaptureScreenshot(const std::string& path);

    // A block of the frame drawn last (origin lower left, rows bottom up).
    // False, with the one error line, when nothing is drawn in this run.
    static bool ReadScreen(int x, int y, int width, int height, std::vector<Color32>& out);

    // The scene renderer's call once a frame is finished: writes the requested screenshots.
    static void FinishFrame(RenderSurface& surface);
};

} // namespace engine
