/*
 * Reads pixels back from the attached surface's GL framebuffer. CaptureScreenshot only queues a
 * path; the files are written when the scene renderer calls FinishFrame on a drawn frame, while
 * ReadScreen reads at once. A queued request waits through frames that draw nothing, and a runtime
 * reset discards it.
 */
#include "engine/render/ScreenCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::vector<std::string>& Requests() {
    static std::vector<std::string> paths;
    return paths;
}

const RuntimeResetRegistrar kReset{[] { Requests().clear(); }};

void ReadFramebuffer(RenderSurface& surface, int x, int y, int width, int height, std::vector<Color32>& out) {
    // Sized first, since glReadPixels writes width times height pixels straight into this memory;
    // rows arrive from the bottom up.
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

void WriteScreenshot(RenderSurface& surface, const std::string& path) {
    Texture2D frame(surface.width(), surface.height(), TextureFormat::RGB24, false);
    std::vector<Color32> pixels;
    ReadFramebuffer(surface, 0, 0, surface.width(), surface.height(), pixels);
    // What a person sees has no transparency.
    for (Color32& p : pixels) p.a = 255;
    frame.SetPixels32(pixels);
    // Written inside the frame: speed over file size.
    const std::vector<std::uint8_t> png = ImageConversion::EncodeToPNG(frame, PngEffort::Fast);
    if (png.empty()) return;
    const FileStatus status = Files::WriteBytes(path, png);
    if (!status.ok) Console::LogError("ScreenCapture: could not write '" + path + "': " + status.error);
}

} // namespace

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (!RenderSurface::Current()) {
        Console::LogError("no screen to capture '" + path + "': nothing is drawn in this run");
        return false;
    }
    Requests().push_back(path);
    return true;
}

bool ScreenCapture::ReadScreen(int x, int y, int width, int height, std::vector<Color32>& out) {
    RenderSurface* surface = RenderSurface::Current();
    // Outside the frame another context may be current, or none, and GL would then read from the
    // wrong place.
    if (!surface || !surface->MakeCurrent()) {
        Console::LogError("no screen to read: nothing is drawn in this run");
        return false;
    }
    ReadFramebuffer(*surface, x, y, width, height, out);
    return true;
}

void ScreenCapture::FinishFrame(RenderSurface& surface) {
    std::vector<std::string>& requests = Requests();
    if (requests.empty()) return;
    const std::vector<std::string> paths = std::move(requests);
    // A moved-from vector has an unspecified state, so it is emptied explicitly. Taking the list
    // first means a request made during writing waits for the next frame, and a failed write is
    // not retried.
    requests.clear();
    for (const std::string& path : paths) WriteScreenshot(surface, path);
}

} // namespace engine
