#pragma once

#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class RenderSurface;

struct DesktopWindowSettings {
    // The window in points; the default is shrunk (keeping its shape) to fit
    // 90 % of the display's usable height.
    int width = 540;
    int height = 960;
    bool fitToDisplay = true;
    std::string title;  // empty: the product name
    // Above 0: the dpi Screen reports instead of the display's, so a run can
    // be the same on any display.
    float dpi = 0.0f;
};

// The player's window: resizable, high-DPI aware, with an OpenGL ES 3 context
// (vsync off: the frame pacer sets the rate) whose surface it attaches for the
// renderer. It keeps Screen's resolution at the drawable size and its dpi at
// the display's (or the settings'), from the start and on every resize.
// Minimised, it keeps the last size, detaches its surface (nothing is drawn)
// and raises the application pause; restored, it attaches again and lifts the
// pause. Focus changes raise the application focus; closing it asks the
// application to quit.
// Without a GL context (a driver with no OpenGL ES) it says so once and the
// run goes on without drawing.
class DesktopWindow {
public:
    // Starts SDL's video and opens the window; null, with SDL's reason in
    // `error`, when there is no display to open it on.
    static std::shared_ptr<DesktopWindow> Open(const DesktopWindowSettings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    uint32_t windowId() const { return _windowId; }
    SDL_Window* handle() const { return _window; }
    // The drawable in pixels, as Screen has it.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    // Drawable pixels per window point.
    float pixelScale() const { return _pixelScale; }
    bool minimized() const { return _minimized; }
    bool hasGraphics() const { return _surface != nullptr; }
    // True while frames are drawn: a GL context and not minimised.
    bool drawing() const { return hasGraphics() && !_minimized; }

    // Takes the events meant for the window (its window events, quit); false
    // for every other event.
    bool HandleEvent(const SDL_Event& event);

private:
    DesktopWindow() = default;
    bool CreateGraphics(std::string& reason);
    void RefreshSize();
    void SetMinimized(bool minimized);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    uint32_t _windowId = 0;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    float _pixelScale = 1.0f;
    float _fixedDpi = 0.0f;
    bool _minimized = false;
    std::shared_ptr<RenderSurface> _surface;
};

} // namespace engine
