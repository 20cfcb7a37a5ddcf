#pragma once

namespace player {

// The keys a person at the desktop has beyond the game's own: F12 saves a
// screenshot into the application's screenshot folder, through the native
// module when the game selected it, else straight from the screen.
void InstallDesktopKeys();

} // namespace player
