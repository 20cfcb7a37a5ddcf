// The home flow's screens:
//
//   "Screens/HomeUI"           the character in the middle, settings (top left), and
//                              one row of mini-games, Play and collection under the
//                              character, clear of the bottom MREC; the first-run hint
//                              on Play and the blocking layer
//   "Screens/CoinUI"           the balance with its coin icon at the top right and
//                              the template of one flying coin
//   "Screens/SettingUI"        a popup of three switch rows, the version, Close and
//                              the Home and Replay pair of the pause form, above the
//                              spacer of the bottom MREC (from home) or the banner
//   "Screens/SelectMiniGameUI" two mode cards with their scores and Close, below the
//                              spacer of the top MREC

#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/UISkeleton.h"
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

// The bottom row stands above the home MREC (656 units high on every phone
// of the reference width), with Play at its authored y on screens 1400 pixels
// high or more; shorter screens and screens without banners move Play only.
constexpr float kHomeRowY = -190.0f;

engine::GameObject* BuildHomeUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("HomeUI");
    auto* home = root->AddComponent<HomeUI>();
    engine::Transform* canvas = root->transform();
    home->skel = Character(canvas, Vector2(0.0f, 380.0f));
    home->_btnSetting = GameButton("BtnSetting", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f),
                                   "icon_settings");
    home->_btnMiniGame = GameButton("BtnMiniGame", canvas, Vector2(-400.0f, kHomeRowY), Vector2(180.0f, 180.0f),
                                    "icon_minigame");
    home->_btnCollection = GameButton("BtnCollection", canvas, Vector2(400.0f, kHomeRowY), Vector2(180.0f, 180.0f),
                                      "icon_collection");
    engine::GameObject* block = Box("ObjBlock", canvas, Vector2(0.0f, 0.0f), Vector2(1080.0f, 1920.0f));
    block->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    home->objBlock = block;
    // Play and its hint stay above the blocking layer; the hint is Play's child
    // so it follows Play wherever the screen puts it, and lets taps through.
    home->_btnPlay = GameButton("BtnPlay", canvas, Vector2(0.0f, kHomeRowY), Vector2(420.0f, 160.0f), "btn_green",
                                "PLAY");
    engine::GameObject* hint = Box("Tutorial", home->_btnPlay->transform(), Vector2(120.0f, -80.0f),
                                   Vector2(200.0f, 200.0f));
    auto* tutorial = hint->AddComponent<BaseTutorial>();
    engine::Image* hand = Picture("Content", hint->transform(), Vector2(0.0f, 0.0f), Vector2(160.0f, 160.0f),
                                  "tutorial_hand");
    hand->SetRaycastTarget(false);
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
    coins->_coinText->SetColor(ScreenBuild::kPanelText);
    engine::Image* flying = Picture("Coin", root->transform(), Vector2(0.0f, 0.0f), Vector2(64.0f, 64.0f), "coin");
    flying->gameObject()->SetActive(false);
    coins->_objCoin = flying->gameObject();
    return root;
}

// Pins `object` to a point of its parent's edge (an anchor such as (0.5, 1), the
// top centre), `offset` away from it, so it keeps its place there when the
// parent is resized.
template <class Component>
Component* Pinned(Component* component, Vector2 anchor, Vector2 offset) {
    engine::RectTransform* rect = TemplateBuild::RectOf(component->gameObject());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(offset);
    return component;
}

constexpr Vector2 kTopCentre{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kBottomCentre{0.5f, 0.0f};

// One switch row, `fromTop` below the popup's top edge.
void SwitchRow(SettingUI* screen, size_t index, engine::Transform* popup, float fromTop, std::string_view icon,
               engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& label) {
    engine::GameObject* row = Box("Row", popup, Vector2(0.0f, 0.0f), Vector2(700.0f, 110.0f));
    Pinned(TemplateBuild::RectOf(row), kTopCentre, Vector2(0.0f, -fromTop));
    Picture("Icon", row->transform(), Vector2(-250.0f, 0.0f), Vector2(100.0f, 100.0f), icon);
    ButtonCustomize* toggle =
        GameButton("BtnSwitch", row->transform(), Vector2(150.0f, 0.0f), Vector2(240.0f, 100.0f), "switch_on");
    button = toggle;
    screen->imgBg[index] = toggle->GetComponent<engine::Image>();
    engine::Image* knob = Picture("Knob", toggle->transform(), Vector2(kKnobOnX, 0.0f), Vector2(90.0f, 90.0f), "knob");
    screen->objTogle[index] = knob->gameObject();
    label = Label("Label", toggle->transform(), Vector2(kLabelOnX, 0.0f), Vector2(110.0f, 70.0f), "ON", 36);
}

// The popup is 825 x 688 from home and 825 x 855 as the pause form: the title,
// Close, the switches and the version hang from its top edge, the Home and
// Replay pair stands on its bottom edge, so both sizes keep every control inside.
engine::GameObject* BuildSettingUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("SettingUI");
    auto* screen = root->AddComponent<SettingUI>();
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::Transform* stack = ScreenBuild::CentredStack(root->transform());
    engine::Image* popupImage = Picture("Popup", stack, Vector2(0.0f, 0.0f), Vector2(825.0f, 855.0f), "popup");
    engine::Transform* popup = popupImage->transform();
    screen->rtPopup = TemplateBuild::RectOf(popupImage->gameObject());
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack, ScreenBuild::kMrecSpace);
    Pinned(Label("Title", popup, Vector2(0.0f, 0.0f), Vector2(560.0f, 90.0f), "SETTINGS", 60), kTopCentre,
           Vector2(0.0f, -95.0f))
        ->SetColor(ScreenBuild::kPanelText);
    screen->BtnClose = Pinned(GameButton("BtnClose", popup, Vector2(0.0f, 0.0f), Vector2(100.0f, 100.0f), "icon_back"),
                              kTopRight, Vector2(-95.0f, -95.0f));
    screen->spr2Bg.Sprite_1 = TemplateBuild::UiSprite("switch_on");
    screen->spr2Bg.Sprite_2 = TemplateBuild::UiSprite("switch_off");
    SwitchRow(screen, 0, popup, 220.0f, "icon_music", screen->BtnMusic, screen->txtMusic);
    SwitchRow(screen, 1, popup, 350.0f, "icon_sound", screen->BtnSound, screen->txtSound);
    SwitchRow(screen, 2, popup, 480.0f, "icon_vibrate", screen->BtnVibrate, screen->txtVibrate);
    screen->txtVersion = Pinned(Label("TxtVersion", popup, Vector2(0.0f, 0.0f), Vector2(400.0f, 50.0f), "", 30),
                                kTopCentre, Vector2(0.0f, -575.0f));
    screen->txtVersion->SetColor(ScreenBuild::kPanelText);
    engine::GameObject* pair = Box("ObjButton", popup, Vector2(0.0f, 0.0f), Vector2(700.0f, 140.0f));
    Pinned(TemplateBuild::RectOf(pair), kBottomCentre, Vector2(0.0f, 130.0f));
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
    engine::Transform* stack = ScreenBuild::CentredStack(root->transform());
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack, ScreenBuild::kMrecSpace);
    engine::Transform* popup = Picture("Popup", stack, Vector2(0.0f, 0.0f), Vector2(900.0f, 900.0f), "popup")->transform();
    screen->BtnClose = GameButton("BtnClose", popup, Vector2(390.0f, 390.0f), Vector2(100.0f, 100.0f), "icon_back");
    screen->BtnPlay1 = GameButton("BtnPlay1", popup, Vector2(0.0f, 180.0f), Vector2(600.0f, 160.0f), "btn_pink",
                                  "DANCE");
    screen->txtScore1 = Label("TxtScore1", popup, Vector2(0.0f, 60.0f), Vector2(600.0f, 60.0f), "", 40);
    screen->txtScore1->SetColor(ScreenBuild::kPanelText);
    screen->BtnPlay2 = GameButton("BtnPlay2", popup, Vector2(0.0f, -140.0f), Vector2(600.0f, 160.0f), "btn_blue",
                                  "PIANO");
    screen->txtScore2 = Label("TxtScore2", popup, Vector2(0.0f, -260.0f), Vector2(600.0f, 60.0f), "", 40);
    screen->txtScore2->SetColor(ScreenBuild::kPanelText);
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/HomeUI", BuildHomeUI);
ENGINE_PREFAB("Screens/CoinUI", BuildCoinUI);
ENGINE_PREFAB("Screens/SettingUI", BuildSettingUI);
ENGINE_PREFAB("Screens/SelectMiniGameUI", BuildSelectMiniGameUI);

} // namespace Game
