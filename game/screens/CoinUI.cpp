/*
 * Shows the coin balance and animates it when coins are added. Start subscribes to the coin event;
 * OnAddCoinEvent then starts CountUp for the number and, separately, the flying coins. Both the
 * count and each opening end in RefreshData, so the text settles on the balance stored in GameData
 * and not on the event's figures.
 */
#include "game/screens/CoinUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/particle/UIParticle.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/Const.h"
#include "game/core/GameData.h"

namespace Game {

namespace {

constexpr float kJitterMin = 1.0f;
constexpr float kJitterMax = 1.2f;

void SetScale(engine::Component* component, float scale) {
    if (component) component->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

} // namespace

void CoinUI::Start() {
    // Bound to this component: a destroyed counter is skipped, never called.
    if (Kivo::EventBusManager* bus = Kivo::Main::Event()) bus->Subscribe<&CoinUI::OnAddCoinEvent>(this);
    RefreshData();
}

// Coins added while the counter was inactive started no count, so the text may be out of date and
// is read again here.
void CoinUI::Open(const engine::Args& data) {
    Kivo::View::Open(data);
    RefreshData();
}

void CoinUI::RefreshData() {
    if (engine::Text* text = _coinText.Get()) {
        text->SetText(std::to_string(GameData::Coin()));
        SetScale(text, 1.0f);
    }
    if (engine::Transform* root = _coinRoot.Get()) root->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

int CoinUI::CountValue(int from, int to, float t) {
    const double share = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double value = std::nearbyint(from + (static_cast<double>(to) - from) * share);  // halves to even
    return value < 0.0 ? 0 : static_cast<int>(value);
}

void CoinUI::OnAddCoinEvent(AddCoinGameEvent& e) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(CountUp(e.preCoin, e.targetCoin));
    if (!e.AddCoinEffect) return;
    Kivo::UIManager* ui = Kivo::Main::UI();
    Kivo::UIParticle* particles = ui ? ui->UIParticle() : nullptr;
    if (!particles) return;
    particles->Spawn(Kivo::UIParticle::ETypeSpawn::UIToUI, std::string(Const::KeyVFX::CoinUI), _objCoin.Get(),
                     e.PointSpawm.Get(), _coinRoot.Get(), e.numCoin);
}

// Lasts about one second of game time. With frames of 0.25 s it draws at t 0, 0.25, 0.5 and 0.75,
// then leaves the loop; the final RefreshData shows the end value and undoes the random text
// scale.
engine::Routine CoinUI::CountUp(int from, int to) {
    float t = 0.0f;
    while (true) {
        if (engine::Text* text = _coinText.Get()) {
            text->SetText(std::to_string(CountValue(from, to, t)));
            SetScale(text, engine::Random::Range(kJitterMin, kJitterMax));
        }
        t += engine::Time::deltaTime();
        co_yield nullptr;
        if (t >= 1.0f) break;
    }
    RefreshData();
}

} // namespace Game
