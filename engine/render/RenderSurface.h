#pragma once

#include <memory>
#include <string>

namespace engine {

// Where the scene renderer draws a frame: a window's GL context or an
// offscreen target of a headless context. The desktop backend attaches its
// window's surface; headless runs and tests attach an offscreen one. While no
// surface is attached nothing is drawn and the frame costs nothing.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;

    // Makes the surface's GL context current on the calling (main) thread.
    virtual bool MakeCurrent() = 0;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The GL framebuffer a frame is drawn into (0: the window's own).
    virtual unsigned framebuffer() const = 0;
    // Shows the finished frame (a window swaps; an offscreen target does nothing).
    virtual void Present() = 0;

    // The surface frames are drawn to; null when none is attached.
    static RenderSurface* Current();
    static void Attach(std::shared_ptr<RenderSurface> surface);
    static void Detach();

    // An offscreen surface of the given size on a headless GL context; null,
    // with the reason in `error`, where no such context can be made.
    static std::shared_ptr<RenderSurface> CreateHeadless(int width, int height, std::string* error = nullptr);
    // Starts the headless context and warms the driver on a thread of its
    // own, for a run that will draw headless: its start-up (loading the
    // driver, its compiler's first work) then overlaps the program's. The
    // first CreateHeadless waits for it; errors are reported there. Does
    // nothing once a headless surface was made.
    static void PrepareHeadless();
};

} // namespace engine
