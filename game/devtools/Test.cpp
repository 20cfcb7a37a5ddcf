/*
 * Wires the panel's buttons to its methods, adds coins to the stored total and flips the auto-play
 * flag with its label. AddGold tells the coin counter through an event first and stores the coins
 * afterwards.
 */
#include "game/devtools/Test.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"
#include "game/screens/CoinUI.h"

namespace Game {

void Test::Start() {
    // The listeners copy this Ref instead of capturing the raw pointer and look it up on each
    // click, so a click does nothing once the panel is gone.
    const engine::Ref<Test> self = this;
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (Test::*action)()) {
        if (engine::Button* target = button.Get()) {
            target->onClick().AddListener([self, action] {
                if (Test* panel = self.Get()) (panel->*action)();
            });
        }
    };
    bind(btnAddGold, &Test::AddGold);
    bind(btnAddGoldWithUI, &Test::AddGoldUI);
    bind(btnAutoPlay, &Test::ClickAuto);
}

void Test::AddGold() {
    Kivo::UIManager* ui = Kivo::Main::UI();
    CoinUI* counter = ui ? ui->Get<CoinUI>(true) : nullptr;
    Kivo::EventBusManager* events = Kivo::Main::Event();
    if (counter && counter->gameObject()->activeInHierarchy() && events) {
        AddCoinGameEvent added;
        // Both totals are read before AddCoin below: with 200 stored and goldCount 500 the event
        // carries 200 and 700.
        added.preCoin = GameData::Coin();
        added.targetCoin = GameData::Coin() + goldCount;
        added.AddCoinEffect = false;
        added.PointSpawm = transform();
        events->Publish(added);
    }
    GameData::AddCoin(goldCount);
}

void Test::ClickAuto() {
    isAutoPlay = !isAutoPlay;
    if (engine::Text* label = txtOn.Get()) label->SetText(isAutoPlay ? Const::GameText::On : Const::GameText::Off);
}

} // namespace Game
