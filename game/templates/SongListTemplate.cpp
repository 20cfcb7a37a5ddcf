// "Screens/SelectMusicUI": the song list of a music mode.
//
//   top:     back button
//   middle:  a vertical stack of song cards (the card template is a hidden child)
//   bottom:  the spacer kept free for the MREC
//
// A card: background, selection frame, icon, name, five stars, price; Try on the
// left, and on the right one of Play, unlock for coins or unlock for an ad.

#include "engine/scenes/Prefabs.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/screens/ItemSong.h"
#include "game/screens/SelectMusicUI.h"
#include "game/templates/ScreenBuild.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using engine::Vector2;
using ScreenBuild::GameButton;
using ScreenBuild::Label;
using ScreenBuild::Picture;

constexpr int kStars = 5;
constexpr Vector2 kCardSize{960.0f, 260.0f};

ItemSong* BuildItemSong(engine::Transform* parent) {
    engine::GameObject* card = TemplateBuild::Box("ItemSong", parent, Vector2(0.0f, 0.0f), kCardSize);
    auto* item = card->AddComponent<ItemSong>();
    engine::Transform* face = card->transform();
    item->sprSelect.Sprite_1 = TemplateBuild::UiSprite("btn_pink");
    item->sprSelect.Sprite_2 = TemplateBuild::UiSprite("panel");
    item->imgBg = Picture("Bg", face, Vector2(0.0f, 0.0f), kCardSize, "panel");
    engine::Image* selected = Picture("Selected", face, Vector2(0.0f, 0.0f), kCardSize, "frame_select");
    selected->gameObject()->SetActive(false);
    item->imgSelected = selected;
    item->imgIcon = Picture("Icon", face, Vector2(-370.0f, 0.0f), Vector2(180.0f, 180.0f), "icon_music");
    item->txtName = Label("Name", face, Vector2(-80.0f, 60.0f), Vector2(380.0f, 70.0f), "", 48);
    for (int i = 0; i < kStars; ++i) {
        const float x = -230.0f + 60.0f * static_cast<float>(i);
        item->imgStar.emplace_back(Picture("Star", face, Vector2(x, -50.0f), Vector2(52.0f, 52.0f), "star_off"));
        item->sprStar.push_back(TemplateBuild::UiSprite("star_on"));
    }
    item->btnTry = GameButton("BtnTry", face, Vector2(170.0f, 0.0f), Vector2(160.0f, 110.0f), "btn_blue", "TRY");
    item->btnPlay = GameButton("BtnPlay", face, Vector2(350.0f, 0.0f), Vector2(180.0f, 110.0f), "btn_green", "PLAY",
                               SoundID::ui_song_play);
    ButtonCustomize* coin = GameButton("BtnUnlockCoin", face, Vector2(350.0f, 0.0f), Vector2(180.0f, 110.0f),
                                       "btn_green", {}, SoundID::ui_purchase);
    Picture("Coin", coin->transform(), Vector2(-50.0f, 0.0f), Vector2(56.0f, 56.0f), "coin");
    item->txtPrice = Label("Price", coin->transform(), Vector2(30.0f, 0.0f), Vector2(100.0f, 60.0f), "", 40);
    item->btnUnlockCoin = coin;
    ButtonCustomize* ads = GameButton("BtnUnlockAds", face, Vector2(350.0f, 0.0f), Vector2(180.0f, 110.0f),
                                      "btn_blue");
    Picture("Ad", ads->transform(), Vector2(0.0f, 0.0f), Vector2(70.0f, 70.0f), "icon_ad");
    item->btnUnlockAds = ads;
    return item;
}

engine::GameObject* BuildSelectMusicUI() {
    engine::GameObject* root = ScreenBuild::ScreenRoot("SelectMusicUI");
    auto* screen = root->AddComponent<SelectMusicUI>();
    engine::Transform* canvas = root->transform();
    Picture("Bg", canvas, Vector2(0.0f, 0.0f), Vector2(1080.0f, 1920.0f), "popup");
    screen->BtnBack = GameButton("BtnBack", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f), "icon_back");

    engine::GameObject* stack = TemplateBuild::Box("Stack", canvas, Vector2(0.0f, -60.0f), Vector2(1080.0f, 1680.0f));
    auto* layout = stack->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(20.0f);
    engine::GameObject* contain = TemplateBuild::Box("SongContain", stack->transform(), Vector2(0.0f, 0.0f),
                                                     Vector2(1080.0f, 1300.0f));
    auto* cards = contain->AddComponent<engine::VerticalLayoutGroup>();
    cards->SetSpacing(16.0f);
    screen->songContain = contain->transform();
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack->transform(), 360.0f);

    ItemSong* prototype = BuildItemSong(canvas);
    prototype->gameObject()->SetActive(false);
    screen->prefItemSong = prototype;
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/SelectMusicUI", BuildSelectMusicUI);

} // namespace Game
