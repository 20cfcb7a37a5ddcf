#pragma once

#include <memory>

namespace engine {
class DesktopWindow;
}

namespace player {

// The window's mouse, touch and keys become the game's input, keys 1, 2 and 3
// also the fingers of the piano's keys while a piano runs (KeyFingersBackend).
void InstallWindowInput(const std::shared_ptr<engine::DesktopWindow>& window);

// The keys a person at the desktop has beyond the game's own: F12 saves a
// screenshot into the application's screenshot folder, through the native
// module when the game selected it, else straight from the screen.
void InstallDesktopKeys();

} // namespace player
