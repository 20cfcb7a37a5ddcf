#pragma once

#include <string>
#include <string_view>

namespace Game {

// The end-of-run analytics of the music modes, shared by the pause screen's
// Home and Replay and by the result screens. A mini-game logs its mode, song
// and the mode's play count; a song after a makeover logs the makeover count
// and the base.
class RunTracking {
public:
    // "mini_end" or "level_end" with the status ("win", "lose", "quit").
    static void LogEnd(bool isMiniGame, std::string_view status);
    // The end, then "mini_win"/"mini_lose" or "level_win"/"level_lose".
    static void LogResult(bool isMiniGame, bool isWin);
    // The selected song's name as analytics send it; "" with an error line
    // when the catalogue has no song of that id.
    static std::string MusicName();
};

} // namespace Game
