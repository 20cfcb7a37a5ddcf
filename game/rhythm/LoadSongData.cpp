/*
 * Replaces the held chart on every call, with an empty one if jsonFile is unset, so no earlier
 * song's notes remain.
 */
#include "game/rhythm/LoadSongData.h"

#include <string>

#include "engine/base/Console.h"

namespace Game {

void LoadSongData::ConvertData() {
    if (!jsonFile) {
        engine::Console::LogError("Chart of '" + name() + "': no chart to read, the song plays with no notes");
        *_dataSong = DataSong{};
        return;
    }
    *_dataSong = DataSong::Parse(jsonFile->text(), jsonFile->name());
}

} // namespace Game
