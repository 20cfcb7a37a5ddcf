// The screens that end a song:
//
//   "Screens/ReviveUI"  the countdown over its filled ring, the revive button
//                       below it and No Thanks under that
//   "Screens/WinUI"     the character, the coins won, the triple-reward button,
//                       Home and Next at opposite x
//   "Screens/LoseUI"    the character, the coins, Home, Next and Replay
//
// Each shows the "mrec_top" MREC: a spacer at the top of its stack keeps the
// MREC's place free and the panel stands below it, at its authored size.

#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/UISkeleton.h"
#include "game/screens/LoseUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/WinUI.h"
#include "game/templates/ScreenBuild.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using engine::Vector2;
using ScreenBuild::GameButton;
using ScreenBuild::Label;
using ScreenBuild::Picture;
using TemplateBuild::Box;

using ScreenBuild::kPanelText;

// The dimmed screen with a vertical stack: the MREC spacer, then a panel.
engine::Transform* Panel(engine::GameObject* root, Vector2 size, engine::Ref<engine::LayoutElement>& spacer) {
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::Transform* stack = ScreenBuild::CentredStack(root->transform());
    // `spacer` is a reference to the screen's own `_adsLayout`, so this assignment is what hands
    // the spacer to the screen. The screen component must therefore be added before Panel is
    // called. The spacer is also created before the panel so that it takes the upper place in the
    // stack.
    spacer = ScreenBuild::AdsSpacer(stack, ScreenBuild::kMrecSpace);
    return Picture("Panel", stack, Vector2(0.0f, 0.0f), size, "popup")->transform();
}

// Only the skeleton data is chosen here; skin and animation are left unset, and ResultPanel passes
// the component on as the screen's `skel`. The box, 560 tall about y 180, ends at -100, just above
// the reward row, whose label starts at -115.
engine::UISkeleton* Character(engine::Transform* parent) {
    auto* skeleton = Box("Skel", parent, Vector2(0.0f, 180.0f), Vector2(420.0f, 560.0f))->AddComponent<engine::UISkeleton>();
    skeleton->SetSkeletonDataPath("Skeletons/char");
    return skeleton;
}

// Returns just the text, since the coin picture stays fixed. "0" is the text it holds until the
// amount is written through `txtReward`.
engine::Text* Reward(engine::Transform* parent) {
    Picture("Coin", parent, Vector2(-90.0f, -160.0f), Vector2(80.0f, 80.0f), "coin");
    engine::Text* reward = Label("TxtReward", parent, Vector2(40.0f, -160.0f), Vector2(220.0f, 90.0f), "0", 64);
    reward->SetColor(kPanelText);
    return reward;
}

engine::GameObject* BuildReviveUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("ReviveUI");
    auto* screen = root->AddComponent<ReviveUI>();
    engine::Transform* panel = Panel(root, Vector2(820.0f, 900.0f), screen->_adsLayout);
    Label("Title", panel, Vector2(0.0f, 360.0f), Vector2(600.0f, 90.0f), "CONTINUE?", 60)->SetColor(kPanelText);
    // Ring, fill and number share one centre and are created from back to front, which keeps the
    // number readable over the ring. Ring and fill also need equal sizes, or the filled arc would
    // not cover its track.
    Picture("Ring", panel, Vector2(0.0f, 120.0f), Vector2(320.0f, 320.0f), "progress_back");
    engine::Image* fill = Picture("Fill", panel, Vector2(0.0f, 120.0f), Vector2(320.0f, 320.0f), "progress_fill");
    // The radial method takes effect only on an image of type Filled, so both settings belong
    // together.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    screen->imgFill = fill;
    screen->txtCD = Label("TxtCD", panel, Vector2(0.0f, 120.0f), Vector2(240.0f, 200.0f), "5", 140);
    ButtonCustomize* revive =
        GameButton("BtnReviveAds", panel, Vector2(0.0f, -170.0f), Vector2(420.0f, 140.0f), "btn_green", "REVIVE");
    // Parented to the button so that it moves with it. Its left edge is at -160 - 35 = -195,
    // inside the button's -210.
    Picture("Ad", revive->transform(), Vector2(-160.0f, 0.0f), Vector2(70.0f, 70.0f), "icon_ad");
    screen->btnReviveAds = revive;
    screen->btnNoThanks = GameButton("BtnNoThanks", panel, Vector2(0.0f, -340.0f), Vector2(300.0f, 90.0f), "btn_blue",
                                     "NO THANKS");
    return root;
}

// Works with a screen type that has `_adsLayout`, `skel` and `txtReward`; no common base class is
// needed, and a missing member fails at compile time. The caller adds its own buttons to the
// returned panel.
template <class Screen>
engine::Transform* ResultPanel(engine::GameObject* root, Screen* screen, std::string_view title) {
    engine::Transform* panel = Panel(root, Vector2(860.0f, 1100.0f), screen->_adsLayout);
    Label("Title", panel, Vector2(0.0f, 430.0f), Vector2(700.0f, 100.0f), title, 72)->SetColor(kPanelText);
    screen->skel = Character(panel);
    screen->txtReward = Reward(panel);
    return panel;
}

engine::GameObject* BuildWinUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("WinUI");
    auto* screen = root->AddComponent<WinUI>();
    engine::Transform* panel = ResultPanel(root, screen, "YOU WIN!");
    // "x3" is only the button's text; no multiplier is set here.
    ButtonCustomize* triple =
        GameButton("BtnRewardAds", panel, Vector2(0.0f, -300.0f), Vector2(420.0f, 130.0f), "btn_pink", "x3");
    Picture("Ad", triple->transform(), Vector2(-160.0f, 0.0f), Vector2(70.0f, 70.0f), "icon_ad");
    screen->btnRewardAds = triple;
    screen->btnHome = GameButton("BtnHome", panel, Vector2(-250.0f, -460.0f), Vector2(205.0f, 123.0f), "btn_blue",
                                 "HOME");
    screen->btnNext = GameButton("BtnNext", panel, Vector2(250.0f, -460.0f), Vector2(205.0f, 123.0f), "btn_green",
                                 "NEXT");
    return root;
}

engine::GameObject* BuildLoseUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("LoseUI");
    auto* screen = root->AddComponent<LoseUI>();
    engine::Transform* panel = ResultPanel(root, screen, "YOU LOSE");
    // Three buttons share this row: Home spans x -374.5 to -169.5 and Next -125 to 125, a gap of
    // 44.5 that Replay mirrors on the right. The outer edges stay 55.5 inside the 860 wide panel.
    screen->btnHome = GameButton("BtnHome", panel, Vector2(-272.0f, -460.0f), Vector2(205.0f, 123.0f), "btn_blue",
                                 "HOME");
    ButtonCustomize* next =
        GameButton("BtnNext", panel, Vector2(0.0f, -460.0f), Vector2(250.0f, 123.0f), "btn_green", "NEXT");
    screen->btnNext = next;
    // The button and its rect are stored separately and must come from the same object.
    screen->rectBtnNext = TemplateBuild::RectOf(next->gameObject());
    screen->btnReplay = GameButton("BtnReplay", panel, Vector2(272.0f, -460.0f), Vector2(205.0f, 123.0f), "btn_pink",
                                   "REPLAY");
    return root;
}

} // namespace

// The path is the key a template is loaded by, as with "Notes/NoteDance" in the dance field, so a
// changed path must change at its users too. The builders have internal linkage, which ties these
// registrations to this source file.
ENGINE_PREFAB("Screens/ReviveUI", BuildReviveUI);
ENGINE_PREFAB("Screens/WinUI", BuildWinUI);
ENGINE_PREFAB("Screens/LoseUI", BuildLoseUI);

} // namespace Game
