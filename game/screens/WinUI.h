#pragma once

#include "engine/core/Args.h"
#include "framework/presentation/View.h"

namespace Game {

// The result screen of a won song, opened with [coins, isPlayInHome]. For now
// it keeps what its opening data gives; missing data keeps the last values.
class WinUI : public Kivo::View {
    ENGINE_OBJECT(WinUI, Kivo::View, "Game", 0)

public:
    WinUI() = default;
    WinUI(const WinUI& other) = default;

    int rewardValue = 0;
    bool isPlayInHome = false;

    void Open(const engine::Args& data = {}) override;
};

} // namespace Game
