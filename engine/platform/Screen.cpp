/*
 * Keeps the display's size, density, safe area and orientation in one process-wide record behind a
 * mutex. Each getter and setter locks for its own call only, so a width and a height read one
 * after the other can come from two different resolutions. Setters that check their input do so
 * before taking the lock and leave the old values in place when they refuse. A runtime reset puts
 * the defaults back through Screen::Reset.
 */
#include "engine/platform/Screen.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 420.0f;

struct ScreenState {
    std::mutex mutex;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    std::optional<Rect> safeArea;  // none = the whole screen
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

// The record is built on the first call, so code running during static initialisation in another
// file can already use it.
ScreenState& State() {
    static ScreenState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { Screen::Reset(); }};

} // namespace

int Screen::width() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.width;
}

int Screen::height() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.height;
}

float Screen::dpi() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.dpi;
}

Rect Screen::safeArea() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Nothing is stored for the default: at 1080 x 1920 it is (0, 0, 1080, 1920), and after
    // SetResolution(720, 1280) it is (0, 0, 720, 1280).
    if (state.safeArea) return *state.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height));
}

ScreenOrientation Screen::orientation() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.orientation;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Console::LogError("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                          " refused: both sides must be positive");
        return;
    }
    auto& state = State();
    // Both sides change under one lock, so safeArea() cannot pair a new width with an old height.
    std::lock_guard lock(state.mutex);
    state.width = width;
    state.height = height;
}

void Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi)) {
        Console::LogError("Screen dpi refused: it must be a finite number");
        return;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    // NaN compares false with < 0, so the sign tests alone would let it through.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height) || area.width < 0.0f || area.height < 0.0f) {
        Console::LogError("Screen safe area refused: it needs finite coordinates and a size of at least zero");
        return;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.safeArea = area;
}

void Screen::ClearSafeArea() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.safeArea.reset();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.orientation = orientation;
}

void Screen::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.width = kDefaultWidth;
    state.height = kDefaultHeight;
    state.dpi = kDefaultDpi;
    state.safeArea.reset();
    state.orientation = ScreenOrientation::Portrait;
}

} // namespace engine
