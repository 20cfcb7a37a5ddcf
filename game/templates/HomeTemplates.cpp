// The home flow's screens:
//
//   "Screens/HomeUI"           the character in the middle, Play below it, settings
//                              (top left), mini-games and collection (bottom corners),
//                              the first-run hint over Play and the blocking layer
//   "Screens/CoinUI"           the balance with its coin icon at the top right and
//                              the template of one flying coin
//   "Screens/SettingUI"        a popup of three switch rows, the version, Close and
//                              the Home and Replay pair of the pause form
//   "Screens/SelectMiniGameUI" two mode cards with their scores and Close

#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/rhythm/BaseTutorial.h"
#include "game/screens/CoinUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/SelectMiniGameUI.h"
#include "game/screens/SettingUI.h"
#include "game/templates/ScreenBuild.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using engine::Vector2;
using ScreenBuild::GameButton;
using ScreenBuild::Label;
using ScreenBuild::Picture;
using TemplateBuild::Box;

// Each switch row: knob and label sit at the "on" x of their row.
constexpr float kKnobOnX = 60.0f;
constexpr float kLabelOnX = -50.0f;

engine::UISkeleton* Character(engine::Transform* parent, Vector2 position) {
    auto* skeleton = Box("Skel", parent, position, Vector2(600.0f, 800.0f))->AddComponent<engine::UISkeleton>();
    skeleton->SetSkeletonDataPath("Skeletons/char");
    return skeleton;
}

engine::GameObject* BuildHomeUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("HomeUI");
    auto* home = root->AddComponent<HomeUI>();
    engine::Transform* canvas = root->transform();
    home->skel = Character(canvas, Vector2(0.0f, 250.0f));
    home->_btnSetting = GameButton("BtnSetting", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f),
                                   "icon_settings");
    home->_btnMiniGame = GameButton("BtnMiniGame", canvas, Vector2(-380.0f, -780.0f), Vector2(200.0f, 200.0f),
                                    "icon_minigame");
    home->_btnCollection = GameButton("BtnCollection", canvas, Vector2(380.0f, -780.0f), Vector2(200.0f, 200.0f),
                                      "icon_collection");
    engine::GameObject* block = Box("ObjBlock", canvas, Vector2(0.0f, 0.0f), Vector2(1080.0f, 1920.0f));
    block->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    home->objBlock = block;
    // Play and its hint stay above the blocking layer.
    home->_btnPlay = GameButton("BtnPlay", canvas, Vector2(0.0f, -300.0f), Vector2(420.0f, 160.0f), "btn_green",
                                "PLAY");
    engine::GameObject* hint = Box("Tutorial", canvas, Vector2(120.0f, -380.0f), Vector2(200.0f, 200.0f));
    auto* tutorial = hint->AddComponent<BaseTutorial>();
    engine::Image* hand = Picture("Content", hint->transform(), Vector2(0.0f, 0.0f), Vector2(160.0f, 160.0f),
                                  "tutorial_hand");
    hand->gameObject()->SetActive(false);
    tutorial->objContent = hand->gameObject();
    home->BaseTutorial = tutorial;
    return root;
}

engine::GameObject* BuildCoinUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("CoinUI");
    auto* coins = root->AddComponent<CoinUI>();
    engine::GameObject* panel = Box("CoinRoot", root->transform(), Vector2(330.0f, 860.0f), Vector2(320.0f, 100.0f));
    panel->AddComponent<engine::Image>()->SetSprite(TemplateBuild::UiSprite("panel"));
    coins->_coinRoot = panel->transform();
    Picture("Icon", panel->transform(), Vector2(-110.0f, 0.0f), Vector2(80.0f, 80.0f), "coin");
    coins->_coinText = Label("TxtCoin", panel->transform(), Vector2(40.0f, 0.0f), Vector2(200.0f, 80.0f), "0", 52);
    engine::Image* flying = Picture("Coin", root->transform(), Vector2(0.0f, 0.0f), Vector2(64.0f, 64.0f), "coin");
    flying->gameObject()->SetActive(false);
    coins->_objCoin = flying->gameObject();
    return root;
}

void SwitchRow(SettingUI* screen, size_t index, engine::Transform* popup, float y, std::string_view icon,
               engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& label) {
    Picture("Icon", popup, Vector2(-250.0f, y), Vector2(100.0f, 100.0f), icon);
    ButtonCustomize* toggle = GameButton("BtnSwitch", popup, Vector2(150.0f, y), Vector2(240.0f, 100.0f), "switch_on");
    button = toggle;
    screen->imgBg[index] = toggle->GetComponent<engine::Image>();
    engine::Image* knob = Picture("Knob", toggle->transform(), Vector2(kKnobOnX, 0.0f), Vector2(90.0f, 90.0f), "knob");
    screen->objTogle[index] = knob->gameObject();
    label = Label("Label", toggle->transform(), Vector2(kLabelOnX, 0.0f), Vector2(110.0f, 70.0f), "ON", 36);
}

engine::GameObject* BuildSettingUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("SettingUI");
    auto* screen = root->AddComponent<SettingUI>();
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::GameObject* stack = Box("Stack", root->transform(), Vector2(0.0f, 0.0f), Vector2(1080.0f, 1920.0f));
    stack->AddComponent<engine::VerticalLayoutGroup>();
    engine::Image* popupImage = Picture("Popup", stack->transform(), Vector2(0.0f, 0.0f), Vector2(825.0f, 855.0f),
                                        "popup");
    engine::Transform* popup = popupImage->transform();
    screen->rtPopup = TemplateBuild::RectOf(popupImage->gameObject());
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack->transform(), 200.0f);
    Label("Title", popup, Vector2(0.0f, 340.0f), Vector2(600.0f, 90.0f), "SETTINGS", 60);
    screen->BtnClose = GameButton("BtnClose", popup, Vector2(360.0f, 380.0f), Vector2(100.0f, 100.0f), "icon_back");
    screen->spr2Bg.Sprite_1 = TemplateBuild::UiSprite("switch_on");
    screen->spr2Bg.Sprite_2 = TemplateBuild::UiSprite("switch_off");
    SwitchRow(screen, 0, popup, 200.0f, "icon_music", screen->BtnMusic, screen->txtMusic);
    SwitchRow(screen, 1, popup, 60.0f, "icon_sound", screen->BtnSound, screen->txtSound);
    SwitchRow(screen, 2, popup, -80.0f, "icon_vibrate", screen->BtnVibrate, screen->txtVibrate);
    screen->txtVersion = Label("TxtVersion", popup, Vector2(0.0f, -190.0f), Vector2(400.0f, 50.0f), "", 30);
    engine::GameObject* pair = Box("ObjButton", popup, Vector2(0.0f, -320.0f), Vector2(700.0f, 140.0f));
    screen->BtnHome = GameButton("BtnHome", pair->transform(), Vector2(-170.0f, 0.0f), Vector2(300.0f, 120.0f),
                                 "btn_blue", "HOME");
    screen->BtnReplay = GameButton("BtnReplay", pair->transform(), Vector2(170.0f, 0.0f), Vector2(300.0f, 120.0f),
                                   "btn_green", "REPLAY");
    screen->objButton = pair;
    return root;
}

engine::GameObject* BuildSelectMiniGameUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("SelectMiniGameUI");
    auto* screen = root->AddComponent<SelectMiniGameUI>();
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::GameObject* stack = Box("Stack", root->transform(), Vector2(0.0f, 0.0f), Vector2(1080.0f, 1920.0f));
    stack->AddComponent<engine::VerticalLayoutGroup>();
    engine::Transform* popup =
        Picture("Popup", stack->transform(), Vector2(0.0f, 0.0f), Vector2(900.0f, 900.0f), "popup")->transform();
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack->transform(), 560.0f);
    screen->BtnClose = GameButton("BtnClose", popup, Vector2(390.0f, 390.0f), Vector2(100.0f, 100.0f), "icon_back");
    screen->BtnPlay1 = GameButton("BtnPlay1", popup, Vector2(0.0f, 180.0f), Vector2(600.0f, 160.0f), "btn_pink",
                                  "DANCE");
    screen->txtScore1 = Label("TxtScore1", popup, Vector2(0.0f, 60.0f), Vector2(600.0f, 60.0f), "", 40);
    screen->BtnPlay2 = GameButton("BtnPlay2", popup, Vector2(0.0f, -140.0f), Vector2(600.0f, 160.0f), "btn_blue",
                                  "PIANO");
    screen->txtScore2 = Label("TxtScore2", popup, Vector2(0.0f, -260.0f), Vector2(600.0f, 60.0f), "", 40);
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/HomeUI", BuildHomeUI);
ENGINE_PREFAB("Screens/CoinUI", BuildCoinUI);
ENGINE_PREFAB("Screens/SettingUI", BuildSettingUI);
ENGINE_PREFAB("Screens/SelectMiniGameUI", BuildSelectMiniGameUI);

} // namespace Game
