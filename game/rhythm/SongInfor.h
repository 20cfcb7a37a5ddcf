#pragma once

#include <memory>
#include <string>

#include "engine/assets/JsonFields.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/SoundID.h"
#include "game/rhythm/UnLockType.h"

namespace Game {

// One song of the catalogue: its card, price, sound, chart and reward settings.
struct SongInfor {
    int SongId = 0;
    int SongIndex = 0;  // place in the song list, sorted ascending
    std::shared_ptr<engine::Sprite> SprSongIcon;
    std::string SongName;
    Game::UnLockType UnLockType = Game::UnLockType::Free;
    int SongPrice = 0;  // coins, when unlocked with gold
    Game::SoundID SoundID{};  // its member name is the sound-list id of the song
    float StartTry = 0.0f;     // start of the card's preview, seconds into the song
    float TryDuration = 0.0f;  // length of the preview, seconds
    engine::Ref<engine::TextAsset> JsonData;  // the chart
    int BarCount = 0;
    int NoteCount = 0;  // length of the run in grid steps
    int NoteDelay = 0;
    int NoteToPerfect = 0;  // every NoteToPerfect-th hit in a row is a perfect
    int BaseReward = 0;     // coins of a finished run before bonuses
    int Star = 0;

    void Read(const engine::JsonFields& fields);

    // The song's name as analytics send it: lower case, spaces as "_".
    std::string MusicName() const;
};

} // namespace Game
