/*
 * Registers the text names of the sounds with the engine's enum registry, and SoundName turns a
 * sound back into its name through that table. The text doubles as the sound list id, so it must
 * match the list letter for letter. A member added to the enum needs its row here too.
 */
#include "game/core/SoundID.h"

#include "engine/core/EnumRegistry.h"

// Each row takes its value from the enum member, so the order of the rows sets nothing.
ENGINE_ENUM(Game::SoundID, "SoundID", "Game",
            {{"Music01", Game::SoundID::Music01},
             {"Music02", Game::SoundID::Music02},
             {"Music03", Game::SoundID::Music03},
             {"Music04", Game::SoundID::Music04},
             {"Music05", Game::SoundID::Music05},
             {"Music06", Game::SoundID::Music06},
             {"Music07", Game::SoundID::Music07},
             {"Music08", Game::SoundID::Music08},
             {"Music09", Game::SoundID::Music09},
             {"Music10", Game::SoundID::Music10},
             {"music_menu_1", Game::SoundID::music_menu_1},
             {"music_menu_2", Game::SoundID::music_menu_2},
             {"music_lose", Game::SoundID::music_lose},
             {"music_win", Game::SoundID::music_win},
             {"ui_click", Game::SoundID::ui_click},
             {"ui_coin_receive", Game::SoundID::ui_coin_receive},
             {"ui_confirm", Game::SoundID::ui_confirm},
             {"ui_next", Game::SoundID::ui_next},
             {"ui_purchase", Game::SoundID::ui_purchase},
             {"ui_select_makeover", Game::SoundID::ui_select_makeover},
             {"ui_song_play", Game::SoundID::ui_song_play},
             {"ui_makeover_finish", Game::SoundID::ui_makeover_finish},
             {"ui_makeover_spin", Game::SoundID::ui_makeover_spin},
             {"ui_not_enough_gold", Game::SoundID::ui_not_enough_gold}});

namespace Game {

// SoundID::music_win gives "music_win".
std::string SoundName(SoundID id) { return engine::Enum<SoundID>::ToString(id); }

} // namespace Game
