#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "game/rhythm/DataSong.h"

namespace Game {

// Holds the chart of the song a mode plays: the spawner sets `jsonFile`, then
// `ConvertData` parses it anew into `dataSong`.
class LoadSongData : public engine::Behaviour {
    ENGINE_OBJECT(LoadSongData, engine::Behaviour, "Game", 0)

public:
    engine::Ref<engine::TextAsset> jsonFile;

    // `dataSong` = the chart parsed from `jsonFile`. A missing or invalid chart
    // logs one error naming the song and leaves the empty chart, so the run
    // carries on with silent lanes instead of ending the program.
    void ConvertData();

    const DataSong& dataSong() const { return *_dataSong; }
    void SetDataSong(DataSong data) { *_dataSong = std::move(data); }

private:
    engine::Transient<DataSong> _dataSong;
};

} // namespace Game
