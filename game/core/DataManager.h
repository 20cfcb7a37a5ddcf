#pragma once

#include "engine/core/Ref.h"
#include "framework/kernel/SingletonComponent.h"

namespace Game {

class SO_PartData;
class SO_AnimData;
class SO_SongData;

// The second hub of the game scene: it holds the game's three catalogues, set
// in the scene. Not the framework's typed data module.
class DataManager : public Kivo::SingletonComponent<DataManager> {
    ENGINE_OBJECT(DataManager, Kivo::SingletonComponent<DataManager>, "Game", 0)

public:
    DataManager() = default;
    DataManager(const DataManager& other) = default;

    engine::Ref<SO_PartData> PartData;
    engine::Ref<SO_AnimData> AnimData;
    engine::Ref<SO_SongData> SongData;
};

} // namespace Game
