#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "framework/kernel/utils/TimeFormats.h"

namespace engine {
class Behaviour;
}

namespace Kivo {

// Saves the screen as a PNG in the application's screenshot folder
// (engine::Application::screenshotsPath()), at the end of the frame in which
// it was asked for. The name carries the local time to the second on the
// 24-hour clock; a name that exists already gets "_1", "_2", ... so no
// screenshot replaces another. A folder or file that cannot be written is
// one error line naming the path and the reason, and no file.
class ScreenShot {
public:
    ScreenShot() = delete;

    // Starts the saving routine on the host.
    static void CaptureScreenshot(engine::Behaviour* host);

    // "ScreenShotImage_yyyyMMddHHmmss.png" for the given local time.
    static std::string FileName(TimeFormats::LocalDateTime time);
    // Where a screenshot taken now goes: the folder (made when missing) and
    // the first free name. Empty, with the error line, when the folder cannot be made.
    static std::string FreePathNow();

private:
    static engine::Routine SaveAtEndOfFrame();
    static void SaveScreen();
};

} // namespace Kivo
