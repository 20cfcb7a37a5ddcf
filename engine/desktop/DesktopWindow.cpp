#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Console.h"
#include "engine/core/Player.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSurface.h"

namespace engine {

namespace {

constexpr float kDisplayShare = 0.9f;

// The window's GL context as the renderer's target: the window's own
// framebuffer, swapped when a frame is finished.
class WindowSurface : public RenderSurface {
public:
    WindowSurface(SDL_Window* window, SDL_GLContext context, const DesktopWindow& owner)
        : _window(window), _context(context), _owner(owner) {}

    bool MakeCurrent() override { return SDL_GL_MakeCurrent(_window, _context) == 0; }
    int width() const override { return _owner.pixelWidth(); }
    int height() const override { return _owner.pixelHeight(); }
    unsigned framebuffer() const override { return 0; }
    void Present() override { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
    const DesktopWindow& _owner;
};

// The default size shrunk, keeping its shape, to a share of the usable display height.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const float limit = kDisplayShare * static_cast<float>(usable.h);
    if (static_cast<float>(height) <= limit) return;
    const float scale = limit / static_cast<float>(height);
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

// SDL falls back to its offscreen driver when no display answers; a window
// there is seen by nobody, so it counts as no display unless it was asked for
// by name (SDL_VIDEODRIVER, as the tests do).
bool SeesADisplay(std::string& error) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && driver == asked) return true;
    error = "no X11 or Wayland display answered, SDL started only its " + driver + " driver";
    return false;
}

} // namespace

std::shared_ptr<DesktopWindow> DesktopWindow::Open(const DesktopWindowSettings& settings, std::string& error) {
    // The same EGL path as the headless renderer, on X11 as on Wayland.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!SeesADisplay(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int width = settings.width;
    int height = settings.height;
    if (settings.fitToDisplay) FitToDisplay(width, height);
    const std::string title = settings.title.empty() ? Application::productName() : settings.title;

    std::shared_ptr<DesktopWindow> window(new DesktopWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       flags | SDL_WINDOW_OPENGL);
    if (!window->_window) {
        // A video driver without OpenGL still gives a window to take input.
        window->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, flags);
    }
    if (!window->_window) {
        error = SDL_GetError();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->_windowId = SDL_GetWindowID(window->_window);
    window->_fixedDpi = settings.dpi;
    std::string reason;
    if (!window->CreateGraphics(reason))
        Console::LogError("DesktopWindow: no OpenGL ES 3.0 context (" + reason + "); the window shows nothing.");
    window->RefreshSize();
    if (window->_surface) RenderSurface::Attach(window->_surface);
    return window;
}

DesktopWindow::~DesktopWindow() {
    if (_surface && RenderSurface::Current() == _surface.get()) RenderSurface::Detach();
    _surface.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::CreateGraphics(std::string& reason) {
    if ((SDL_GetWindowFlags(_window) & SDL_WINDOW_OPENGL) == 0) {
        reason = "the video driver has no OpenGL";
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(_window);
    if (!context) {
        reason = SDL_GetError();
        return false;
    }
    _context = context;
    // The frame pacer keeps the game's rate; a swap never waits for the display.
    SDL_GL_SetSwapInterval(0);
    _surface = std::make_shared<WindowSurface>(_window, context, *this);
    return true;
}

void DesktopWindow::RefreshSize() {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(_window, &pointsWide, &pointsHigh);
    SDL_GetWindowSizeInPixels(_window, &pixelsWide, &pixelsHigh);
    // A minimised window may report no size at all: the last one stands.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pointsWide <= 0) return;
    // The settings' dpi, else the display the window is on now (0 where it reports none).
    float dpi = _fixedDpi;
    if (dpi <= 0.0f &&
        SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(_window), 0), &dpi, nullptr, nullptr) != 0)
        dpi = 0.0f;
    Screen::SetDpi(dpi);
    _pixelScale = static_cast<float>(pixelsWide) / static_cast<float>(pointsWide);
    if (pixelsWide == _pixelWidth && pixelsHigh == _pixelHeight) return;
    _pixelWidth = pixelsWide;
    _pixelHeight = pixelsHigh;
    Screen::SetResolution(pixelsWide, pixelsHigh);
}

void DesktopWindow::SetMinimized(bool minimized) {
    if (minimized == _minimized) return;
    _minimized = minimized;
    if (_surface) {
        if (minimized && RenderSurface::Current() == _surface.get())
            RenderSurface::Detach();
        else if (!minimized)
            RenderSurface::Attach(_surface);
    }
    if (!minimized) RefreshSize();
    Player::RaiseApplicationPause(minimized);
}

bool DesktopWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Application::Quit();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != _windowId) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        if (!_minimized) RefreshSize();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetMinimized(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        SetMinimized(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Player::RaiseApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Player::RaiseApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
    return true;
}

} // namespace engine
