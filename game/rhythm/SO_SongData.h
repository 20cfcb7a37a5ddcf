#pragma once

#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "game/rhythm/SongInfor.h"

namespace Game {

// The song catalogue (assets/Game/SO_SongData.json): every song, and the order
// in which songs follow finished makeovers.
class SO_SongData : public engine::ConfigAsset {
    ENGINE_OBJECT(SO_SongData, engine::ConfigAsset, "Game", 0)

public:
    SO_SongData() = default;

    std::vector<SongInfor> ListSong;
    // Song ids in the order they follow finished makeovers; kept unless the
    // asset stores another list.
    std::vector<int> songConfig = {0, 1, 8, 2, 1, 8, 2, 4, 9, 3, 6, 9, 3, 8, 5, 7, 5, 6, 7, 5};

    // Reads the fields, then checks the catalogue.
    void Read(const engine::JsonFields& fields) override;

    // The song that follows the makeover counted by `lv`: the first song whose
    // id is songConfig[lv mod length], the remainder taken non-negative. Null
    // when no song has that id, or (with an error) when songConfig is empty.
    const SongInfor* GetSongInfor(int lv) const;
    // The first song with that id; null when none has it.
    const SongInfor* GetSongWithId(int id) const;

    // Logs one error for every fault the queries and the modes would trip on
    // (an empty songConfig, an id in it that no song has, a song without a
    // chart or with a NoteCount of 0 or less); returns how many it found.
    int CheckCatalogue() const;
};

} // namespace Game
