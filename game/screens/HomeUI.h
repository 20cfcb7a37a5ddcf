#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "game/rhythm/BaseTutorial.h"

namespace Game {

// The home screen: the selected character dancing, the menu music, the way to
// the makeover, the mini-games, the collection and the settings; the first-run
// hint; the home ads once the splash has handed over; and the rating prompt a
// second after opening when its schedule says so.
class HomeUI : public Kivo::View {
    ENGINE_OBJECT(HomeUI, Kivo::View, "Game", 0)

public:
    HomeUI() = default;
    HomeUI(const HomeUI& other) = default;

    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::Button> _btnSetting;
    engine::Ref<engine::Button> _btnMiniGame;
    engine::Ref<engine::Button> _btnCollection;
    engine::Ref<engine::UISkeleton> skel;
    engine::Ref<engine::GameObject> objBlock;
    engine::Ref<Game::BaseTutorial> BaseTutorial;

    // Home ads are allowed; the splash sets it once it has handed over.
    bool IsCanShowAd = false;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    void OnClickPlay();
    void OnClickSetting();
    void OnClickMiniGame();
    void OnClickCollection();
    void RefreshAnim();
    void ShowTuttorial();
    void UpdateUI();
    // The delayed rating check; nothing once the home screen has been left.
    void ShowRate();
    // The rating schedule: reads the remote level when none is stored and
    // answers whether the makeover count has reached it.
    static bool IsRateDue();

    // A remote level outside the int range, kept at the nearest end of the range.
    static int ClampLevel(std::int64_t remoteLevel);

    // The Play button's y for a screen height and the banner switch.
    static float PlayButtonY(bool isRemoveBanner, int screenHeight, float authoredY);

private:
    void OpenRatingHost();

    engine::Transient<engine::Ref<engine::RectTransform>> _btnPlayRect;
    engine::Transient<engine::Vector2> _btnPlayPosOrg;
};

} // namespace Game
