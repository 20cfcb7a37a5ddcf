#pragma once

#include <string>
#include <string_view>

namespace Game {

// The play clock and the names of the game's analytics events and parameters.
class TrackingData {
public:
    // Start of the play clock, in seconds of scaled game time.
    static float Time();
    // Starts the play clock now.
    static void ResetTracking();
    // Whole seconds of game time since ResetTracking, halves to even; time
    // spent at time scale 0 does not count.
    static int TimePlay();
    // `lv` with at least four digits ("0007"); `chapter` is not used.
    static std::string FormatLevel(int lv, int chapter = 0);

    struct Params {
        static constexpr std::string_view LevelId = "level_id";
        static constexpr std::string_view Base = "base";
        static constexpr std::string_view Status = "status";
        static constexpr std::string_view Duration = "duration";
        static constexpr std::string_view Name = "name";
        static constexpr std::string_view MusicName = "music_name";
    };
    struct GameStatus {
        static constexpr std::string_view Win = "win";
        static constexpr std::string_view Lose = "lose";
        static constexpr std::string_view Quit = "quit";
    };
    struct UIHome {
        static constexpr std::string_view btn_minigame_home = "btn_minigame_home";
        static constexpr std::string_view btn_play_home = "btn_play_home";
        static constexpr std::string_view btn_collection_home = "btn_collection_home";
    };
    struct GamePlay {
        static constexpr std::string_view level_start = "level_start";
        static constexpr std::string_view level_makeover_end = "level_makeover_end";
        static constexpr std::string_view level_end = "level_end";
        static constexpr std::string_view level_win = "level_win";
        static constexpr std::string_view level_lose = "level_lose";
        static constexpr std::string_view item_selected = "item_selected";
    };
    struct MiniGame {
        static constexpr std::string_view mini_game_select = "mini_game_select";
        static constexpr std::string_view mini_start = "mini_start";
        static constexpr std::string_view mini_end = "mini_end";
        static constexpr std::string_view mini_win = "mini_win";
        static constexpr std::string_view mini_lose = "mini_lose";
    };
};

} // namespace Game
