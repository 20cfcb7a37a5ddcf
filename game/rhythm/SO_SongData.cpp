/*
 * Loads the song catalogue, checks it for faults and answers which song has an id or follows a
 * makeover. GetSongInfor turns a count into an id through songConfig, and GetSongWithId turns the
 * id into a song.
 */
#include "game/rhythm/SO_SongData.h"

#include <string>

#include "engine/base/Console.h"

ENGINE_CONFIG_ASSET(Game::SO_SongData);

namespace Game {

void SO_SongData::Read(const engine::JsonFields& fields) {
    fields.ReadObjects("ListSong", ListSong);
    fields.Read("songConfig", songConfig);
    // Comes after both reads because it looks up the ids of songConfig in ListSong. Faults are
    // only logged; loading goes on.
    CheckCatalogue();
}

const SongInfor* SO_SongData::GetSongInfor(int lv) const {
    if (songConfig.empty()) {
        engine::Console::LogError("SO_SongData: songConfig is empty, no song follows makeover " + std::to_string(lv));
        return nullptr;
    }
    // Signed, so that a negative lv keeps its sign in the remainder. With 20 entries, lv 21 gives
    // slot 1 and lv -1 gives slot 19.
    const int count = static_cast<int>(songConfig.size());
    // A negative count (a makeover count read before any was finished) wraps
    // to the end of the list instead of reading before it.
    const int slot = ((lv % count) + count) % count;
    return GetSongWithId(songConfig[static_cast<size_t>(slot)]);
}

// The pointer leads into ListSong, so it must not be kept across a change to that list.
const SongInfor* SO_SongData::GetSongWithId(int id) const {
    for (const SongInfor& song : ListSong)
        if (song.SongId == id) return &song;
    return nullptr;
}

int SO_SongData::CheckCatalogue() const {
    int faults = 0;
    auto report = [this, &faults](const std::string& problem) {
        engine::Console::LogError("SO_SongData '" + path() + "': " + problem);
        ++faults;
    };
    if (songConfig.empty()) report("songConfig is empty");
    for (size_t i = 0; i < songConfig.size(); ++i)
        if (!GetSongWithId(songConfig[i]))
            report("songConfig[" + std::to_string(i) + "] names song " + std::to_string(songConfig[i]) +
                   ", which the list does not hold");
    // One song can count twice, once for its chart and once for its NoteCount.
    for (const SongInfor& song : ListSong) {
        const std::string which = "song " + std::to_string(song.SongId) + " '" + song.SongName + "'";
        if (!song.JsonData) report(which + " has no chart");
        if (song.NoteCount <= 0) report(which + " has a NoteCount of " + std::to_string(song.NoteCount));
    }
    return faults;
}

} // namespace Game
