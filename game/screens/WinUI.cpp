#include "game/screens/WinUI.h"

namespace Game {

void WinUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    if (data.empty()) return;
    if (auto coins = data.Get<int>(0)) rewardValue = *coins;
    if (auto inHome = data.Get<bool>(1)) isPlayInHome = *inHome;
}

} // namespace Game
