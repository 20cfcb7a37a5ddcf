// "Screens/SelectMusicUI": the song list of a music mode.
//
//   top:     back button
//   middle:  a scroll view of song cards, one under the other (the card
//            template is a hidden child of the screen)
//   bottom:  the spacer kept free for the MREC
//
// A card: background, selection frame, icon, name, five stars, price; Try on the
// left, and on the right one of Play, unlock for coins or unlock for an ad.

#include "engine/math/Color.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/controls/ScrollRect.h"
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
// The gap between two cards and above the first and below the last one.
constexpr float kCardGap = 24.0f;
constexpr engine::Color kNameColor{0.29f, 0.16f, 0.35f, 1.0f};
// What the bottom MREC covers: 250 dp on the reference phone (1080 wide at 420 dpi), and a little air.
constexpr float kMrecSpace = 680.0f;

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
    item->txtName->SetColor(kNameColor);  // dark, to read on the white card and on the pink selected one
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

// The list's scroll view: it takes the height the stack leaves (all of it when
// the MREC's spacer is ignored) and clips the cards to it; its content grows
// with the cards, which keep their own size, one under the other. Returns the
// content, the parent of the cards.
engine::Transform* BuildSongScroll(engine::Transform* stack) {
    engine::GameObject* view = TemplateBuild::Box("SongList", stack, Vector2(0.0f, 0.0f), Vector2(1080.0f, 1000.0f));
    view->AddComponent<engine::LayoutElement>()->SetFlexibleHeight(1.0f);
    // Clear, but a raycast target, so a drag that starts between two cards scrolls too.
    view->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    view->AddComponent<engine::RectMask2D>();

    engine::GameObject* contain = engine::GameObject::CreateUI("SongContain", view->transform());
    engine::RectTransform* content = TemplateBuild::RectOf(contain);
    content->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    content->SetPivot(Vector2(0.5f, 1.0f));
    content->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    content->SetSizeDelta(Vector2(0.0f, 0.0f));
    auto* cards = contain->AddComponent<engine::VerticalLayoutGroup>();
    const int gap = static_cast<int>(kCardGap);
    cards->SetPadding(engine::RectOffset(0, 0, gap, gap));
    cards->SetSpacing(kCardGap);
    cards->SetChildAlignment(engine::TextAnchor::UpperCenter);
    cards->SetChildControlWidth(false);
    cards->SetChildControlHeight(false);
    cards->SetChildForceExpandWidth(false);
    cards->SetChildForceExpandHeight(false);
    contain->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(TemplateBuild::RectOf(view));
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    return content;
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
    layout->SetChildForceExpandHeight(false);
    screen->songContain = BuildSongScroll(stack->transform());
    screen->_adsLayout = ScreenBuild::AdsSpacer(stack->transform(), kMrecSpace);

    ItemSong* prototype = BuildItemSong(canvas);
    prototype->gameObject()->SetActive(false);
    screen->prefItemSong = prototype;
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/SelectMusicUI", BuildSelectMusicUI);

} // namespace Game
