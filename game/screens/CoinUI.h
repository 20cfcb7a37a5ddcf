#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/presentation/View.h"

namespace Game {

class AddCoinGameEvent;

// The coin counter over the home flow. It counts up to a new balance when the
// coin event is published while it shows, and lets coins fly into its place
// whether it shows or not.
class CoinUI : public Kivo::View {
    ENGINE_OBJECT(CoinUI, Kivo::View, "Game", 0)

public:
    CoinUI() = default;
    CoinUI(const CoinUI& other) = default;

    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Transform> _coinRoot;
    engine::Ref<engine::GameObject> _objCoin;

    void Open(const engine::Args& data = {}) override;

    // The stored balance, the scales back to 1.
    void RefreshData();
    void OnAddCoinEvent(AddCoinGameEvent& e);

    // The balance shown `t` of the way from `from` to `to`: halves go to the
    // even neighbour and a negative value shows 0.
    static int CountValue(int from, int to, float t);

protected:
    void Start() override;

private:
    engine::Routine CountUp(int from, int to);
};

} // namespace Game
