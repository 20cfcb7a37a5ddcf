#pragma once

#include <string>

namespace Game {

// The game's sounds. A sound plays by passing the member's name as the sound
// list id, so every name exists in the sound list.
enum class SoundID {
    Music01 = 0,
    Music02 = 1,
    Music03 = 2,
    Music04 = 3,
    Music05 = 4,
    Music06 = 5,
    Music07 = 6,
    Music08 = 7,
    Music09 = 8,
    Music10 = 9,
    music_menu_1 = 10,
    music_menu_2 = 11,
    music_lose = 12,
    music_win = 13,
    ui_click = 14,
    ui_coin_receive = 15,
    ui_confirm = 16,
    ui_next = 17,
    ui_purchase = 18,
    ui_select_makeover = 19,
    ui_song_play = 20,
    ui_makeover_finish = 21,
    ui_makeover_spin = 22,
    ui_not_enough_gold = 23,
};

// The sound list id of a sound: its member name.
std::string SoundName(SoundID id);

} // namespace Game
