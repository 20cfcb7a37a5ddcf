#pragma once

#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/services/events/GameEvent.h"

namespace Game {

// Announces a visible change of the coin balance to the coin counter. The
// publisher changes the stored balance itself; the event changes nothing.
class AddCoinGameEvent : public Kivo::GameEvent {
public:
    // Balance shown when the count-up starts and when it ends.
    int preCoin = 0;
    int targetCoin = 0;
    // Coins fly to the counter from PointSpawm.
    bool AddCoinEffect = false;
    engine::Ref<engine::Transform> PointSpawm;
    int numCoin = 20;
};

} // namespace Game
