#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSurface.h"

namespace engine {

namespace {

// One headless context serves every offscreen surface of the process: made on
// first use on Mesa's surfaceless platform (its software driver where there
// is no GPU) and kept to the end, so surfaces come and go without a driver
// start-up each time.
class HeadlessContext {
public:
    static HeadlessContext& Instance() {
        // Never destroyed: the start thread may still be making it while the program exits.
        static HeadlessContext* context = new HeadlessContext();
        return *context;
    }

    bool ready() const { return _context != EGL_NO_CONTEXT; }
    const std::string& error() const { return _error; }
    bool MakeCurrent() const {
        return ready() && eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
    }
    // Leaves the calling thread with no context, so another thread can take it.
    void Release() const {
        if (_display != EGL_NO_DISPLAY) eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }

private:
    HeadlessContext() {
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
            _error = "EGL offers no surfaceless platform (Mesa's libegl-mesa0 is missing)";
            return;
        }
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) {
            _error = "EGL lacks eglGetPlatformDisplayEXT";
            return;
        }
        _display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr)) {
            _error = "the surfaceless EGL display did not start (Mesa's drivers, libgl1-mesa-dri, missing?)";
            _display = EGL_NO_DISPLAY;
            return;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            _error = "EGL does not offer OpenGL ES";
            return;
        }
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(_display, configAttributes, &config, 1, &count) || count == 0) {
            // Surfaceless contexts need no surface type at all.
            const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
            if (!eglChooseConfig(_display, anySurface, &config, 1, &count) || count == 0) {
                _error = "EGL has no OpenGL ES 3 configuration";
                return;
            }
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
        if (_context == EGL_NO_CONTEXT) {
            _error = "EGL could not create an OpenGL ES 3.0 context";
            return;
        }
        if (!MakeCurrent()) {
            _error = "the OpenGL ES context could not be made current without a surface";
            eglDestroyContext(_display, _context);
            _context = EGL_NO_CONTEXT;
        }
    }

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    std::string _error;
};

// An RGBA8 colour target with an 8-bit stencil, as a framebuffer object of the headless context.
class HeadlessSurface final : public RenderSurface {
public:
    HeadlessSurface(int width, int height) : _width(width), _height(height) {
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glGenRenderbuffers(2, _renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _renderbuffers[1]);
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    ~HeadlessSurface() override {
        if (!HeadlessContext::Instance().MakeCurrent()) return;
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(2, _renderbuffers);
    }

    bool complete() const { return _complete; }
    bool MakeCurrent() override { return HeadlessContext::Instance().MakeCurrent(); }
    int width() const override { return _width; }
    int height() const override { return _height; }
    unsigned framebuffer() const override { return _framebuffer; }
    void Present() override {}

private:
    int _width;
    int _height;
    GLuint _framebuffer = 0;
    GLuint _renderbuffers[2] = {0, 0};
    bool _complete = false;
};

// Draws a little with the device a frame draws with, so the driver's one-time
// costs (its compiler's start, its first pipeline) are paid here; what it
// compiles it keeps in its shader cache, where the frame's device finds it.
void WarmDriver() {
    HeadlessSurface target(4, 4);
    if (!target.complete()) return;
    std::string error;
    const std::unique_ptr<GraphicsDevice> device = GraphicsDevice::Create(&error);
    if (!device) return;  // the frame's own device says why
    device->BeginTarget(target.framebuffer(), target.width(), target.height());
    const Color32 black(0, 0, 0, 255);
    device->Clear(PixelRect{0, 0, target.width(), target.height()}, &black, true);
    const GpuVertex quad[4] = {{-1, -1, 0, 1, 0, 0, Color32(255, 255, 255, 128)},
                               {-1, 1, 0, 1, 0, 1, Color32(255, 255, 255, 128)},
                               {1, 1, 0, 1, 1, 1, Color32(255, 255, 255, 128)},
                               {1, -1, 0, 1, 1, 0, Color32(255, 255, 255, 128)}};
    const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    device->Draw(DrawState{}, quad, indices);
    std::vector<Color32> pixel;
    device->ReadPixels(PixelRect{0, 0, 1, 1}, pixel);
}

// The headless context started on a thread of its own, so the driver's
// start-up overlaps the program's own; the first surface waits for it and
// takes the context over.
class HeadlessStart {
public:
    static HeadlessStart& Instance() {
        static HeadlessStart start;
        return start;
    }

    void Begin() {
        const std::lock_guard lock(_mutex);
        if (_begun) return;  // started already, or made on the caller's thread
        _begun = true;
        _thread = std::thread([] {
            const HeadlessContext& context = HeadlessContext::Instance();
            if (!context.ready()) return;
            WarmDriver();
            context.Release();
        });
    }

    // Waits for the start thread, if there is one; after this the context is made here.
    void Finish() {
        const std::lock_guard lock(_mutex);
        _begun = true;
        if (_thread.joinable()) _thread.join();
    }

    ~HeadlessStart() {
        if (_thread.joinable()) _thread.join();
    }

private:
    HeadlessStart() = default;

    std::mutex _mutex;
    std::thread _thread;
    bool _begun = false;
};

} // namespace

void RenderSurface::PrepareHeadless() { HeadlessStart::Instance().Begin(); }

std::shared_ptr<RenderSurface> RenderSurface::CreateHeadless(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "a headless surface needs a positive size";
        return nullptr;
    }
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    HeadlessStart::Instance().Finish();
    HeadlessContext& context = HeadlessContext::Instance();
    if (!context.MakeCurrent()) {
        if (error) *error = context.error().empty() ? "the headless context could not be made current" : context.error();
        return nullptr;
    }
    auto surface = std::make_shared<HeadlessSurface>(width, height);
    if (!surface->complete()) {
        if (error) *error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    return surface;
}

} // namespace engine
