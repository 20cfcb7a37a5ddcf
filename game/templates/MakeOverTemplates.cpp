// The makeover's templates: the mode ("GamePlay/MakeOver") and its five
// screens ("Screens/MakeOverUI", "SelectBaseUI", "CompleteUI",
// "CollectionUI", "DeleteCharacterUI").
//
//   makeover screen: home (top left), the list of item cards (centre), the
//                    tab bar of six categories with Prev, Prev for an ad,
//                    Next and Done (bottom), the input blocker on top
//   base chooser:    three base cards in a row, each with its selection ring,
//                    and Make Now
//   completion:      the finished character over a turning sunburst, Play
//   collection:      back, the grid of saved characters, delete
//   confirmation:    the character, Cancel and Delete

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/controls/ScrollRect.h"
#include "game/core/Const.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/DeleteCharacterUI.h"
#include "game/makeover/ItemBase.h"
#include "game/makeover/ItemCollection.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/ItemTab.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/SelectBaseUI.h"
#include "game/makeover/TabsPart.h"
#include "game/templates/ScreenBuild.h"
#include "game/screens/ButtonCustomize.h"
#include "game/screens/Rotator.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using TemplateBuild::Box;
using TemplateBuild::Picture;
using TemplateBuild::RectOf;
using TemplateBuild::UiSprite;
using engine::Vector2;

// Positions in this file count from the centre of the parent, so on a root of this size x runs
// from -540 to 540 and y from -960 to 960.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
// The text colours of an item card, handed over as a pair in BuildItemPartCard, selected first.
const engine::Color kSelectedText{1.0f, 0.85f, 0.2f, 1.0f};
const engine::Color kNormalText{1.0f, 1.0f, 1.0f, 1.0f};

// --- building blocks ---

template <class Screen>
Screen* ScreenRoot(const char* name, engine::GameObject*& root) {
    // Two results are needed: the root goes out through the reference for adding children and
    // returning from the builder, the screen component is returned for filling its fields.
    root = engine::GameObject::CreateUI(name);
    RectOf(root)->SetSizeDelta(Vector2(kScreenWidth, kScreenHeight));
    return root->AddComponent<Screen>();
}

// Text centred both ways in its box. The component is returned so that a caller can recolour it or
// keep it in a field.
engine::Text* Label(std::string_view name, engine::Transform* parent, Vector2 position, Vector2 size,
                    std::string_view text, int fontSize) {
    engine::GameObject* object = Box(name, parent, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// A picture and a button on one object, with the sound set per button. It has no caption of its
// own; callers that want one add a Label as a child, which then moves and hides with the button.
ButtonCustomize* SoundButton(std::string_view name, engine::Transform* parent, Vector2 position, Vector2 size,
                             std::string_view frame, SoundID sound = SoundID::ui_click) {
    engine::GameObject* object = Box(name, parent, position, size);
    Picture(object, frame);
    auto* button = object->AddComponent<ButtonCustomize>();
    button->soundID = sound;
    return button;
}

// The character as a canvas element, set to the base skin and the "idle_1" animation, the same
// start as the mode's world character. Screens that show a particular character have to change the
// skin afterwards.
engine::UISkeleton* UiCharacter(engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::GameObject* object = Box("Character", parent, position, size);
    auto* skel = object->AddComponent<engine::UISkeleton>();
    skel->SetSkeletonDataPath("Skeletons/char");
    skel->SetInitialSkinName(std::string(Const::KeyData::BaseSkins));
    skel->SetStartingAnimation("idle_1");
    return skel;
}

// Switches the object off and hands it back, so a builder can hide a part and store it in one
// statement.
engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

// At 30 degrees per second a full turn takes 12 seconds, at 20 it takes 18.
Rotator* GentleTurn(engine::GameObject* object, float degreesPerSecond) {
    auto* rotator = object->AddComponent<Rotator>();
    rotator->speed = degreesPerSecond;
    return rotator;
}

// --- the mode ---

engine::GameObject* WorldChild(const char* name, engine::Transform* parent, engine::Vector3 position) {
    // For objects of the world, placed in world units under the mode's root; screen parts are made
    // with Box instead and measured in canvas units.
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// The character stands high enough for its head and outfit to show above the
// list of cards.
constexpr float kCharacterY = -0.2f;

// Both rigs of the mode come from here, so they share position, sorting layer and order, and the
// cat can stand exactly where the character does. Give them different values and a swap between
// them would show as a jump.
engine::WorldSkeleton* WorldRig(const char* name, engine::Transform* parent, const char* data, const char* skin,
                                const char* animation) {
    engine::GameObject* object = WorldChild(name, parent, engine::Vector3(0.0f, kCharacterY, 0.0f));
    auto* skel = object->AddComponent<engine::WorldSkeleton>();
    skel->SetSkeletonDataPath(data);
    skel->SetInitialSkinName(skin);
    skel->SetStartingAnimation(animation);
    skel->SetSortingLayerName("Gameplay");
    skel->SetSortingOrder(5);
    return skel;
}

// Builds an effect that fires once per play. It neither starts by itself nor loops, so nothing is
// seen until some code plays it through the field that holds it.
engine::ParticleSystem* Sparkle(const char* name, engine::Transform* parent, engine::Vector3 position, int count,
                                float speed) {
    engine::GameObject* object = WorldChild(name, parent, position);
    auto* burst = object->AddComponent<engine::ParticleSystem>();
    burst->main.playOnAwake = false;
    burst->main.loop = false;
    burst->main.duration = 0.5f;
    burst->main.startLifetime = 0.8f;
    burst->main.startSpeed = speed;
    burst->main.startSize = 0.2f;
    // No steady stream: the burst below is the only source of particles.
    burst->emission.rateOverTime = 0.0f;
    engine::ParticleBurst sparks;
    // Equal bounds make the number exact, so a count of 24 gives 24 sparks and not a random number
    // up to it.
    sparks.minCount = count;
    sparks.maxCount = count;
    burst->emission.bursts.push_back(sparks);
    object->AddComponent<engine::ParticleSystemRenderer>();
    return burst;
}

// The fields of MakeOver are filled here, while the template is built; each part is a child of the
// root, so the mode is moved and removed as a whole.
engine::GameObject* BuildMakeOverMode() {
    engine::GameObject* root = engine::GameObject::Create("MakeOver");
    auto* mode = root->AddComponent<MakeOver>();
    engine::Transform* at = root->transform();
    // The rig takes a C string, so BaseSkins must stay a zero-terminated literal; a view into the
    // middle of a longer string would carry the rest along.
    mode->skel = WorldRig("Character", at, "Skeletons/char", Const::KeyData::BaseSkins.data(), "idle_1");
    engine::WorldSkeleton* cat = WorldRig("CatRig", at, "Skeletons/uia", "uia/1", "uia");
    // Both rigs stand on one spot, so the cat starts switched off and only the character shows.
    cat->gameObject()->SetActive(false);
    mode->skelCat = cat;
    // Around the character: a ring as it turns, a shower as it settles, a
    // burst above it as the last step starts.
    mode->VfxTranform = Sparkle("VfxTranform", at, engine::Vector3(0.0f, kCharacterY + 0.5f, 0.0f), 24, 3.0f);
    // With the character at -0.2 the three effects sit at y 0.3, 1.3 and 2.3; they follow if
    // kCharacterY changes.
    mode->VfxFinish = Sparkle("VfxFinish", at, engine::Vector3(0.0f, kCharacterY + 1.5f, 0.0f), 30, 2.0f);
    mode->VfxEndGame = Sparkle("VfxEndGame", at, engine::Vector3(0.0f, kCharacterY + 2.5f, 0.0f), 40, 4.0f);
    return root;
}

// --- makeover screen ---

constexpr int kCardColumns = 3;
// Three columns take 900 of the 960 units of the content's width, before any spacing. A wider card
// or a fourth column would no longer fit.
const Vector2 kCardSize{300.0f, 300.0f};

// Builds the one card that the screen keeps as its template. The card is switched off as soon as
// it exists, so the template itself is not seen; a copy made from it has to be switched on.
ItemPart* BuildItemPartCard(engine::Transform* parent) {
    engine::GameObject* card = Box("ItemPart", parent, Vector2(0.0f, 0.0f), kCardSize);
    Hidden(card);
    auto* item = card->AddComponent<ItemPart>();
    // This sprite and the icon's "panel" only fill the places; both images are kept in fields so
    // they can be changed for each item.
    item->imgBG = Picture(card, "bg_rarity_0");
    item->btnItem = card->AddComponent<engine::Button>();
    item->imgIcon = Picture(Box("Icon", card->transform(), Vector2(0.0f, 20.0f), Vector2(220.0f, 220.0f)), "panel");
    // Price, select caption and ad icon share the spot at y -115 and would overlap if shown
    // together. Move one and the other two must move with it.
    item->txtPrice = Label("Price", card->transform(), Vector2(0.0f, -115.0f), Vector2(260.0f, 60.0f), "0", 40);
    item->txtSelect = Label("Select", card->transform(), Vector2(0.0f, -115.0f), Vector2(260.0f, 60.0f),
                            Const::GameText::Select, 40);
    engine::GameObject* ads = Box("Ads", card->transform(), Vector2(0.0f, -115.0f), Vector2(80.0f, 60.0f));
    Picture(ads, "icon_ad");
    item->objAds = Hidden(ads);
    // As large as the card and added last, so the frame is drawn over the icon and the texts.
    engine::GameObject* frame = Box("Selected", card->transform(), Vector2(0.0f, 0.0f), kCardSize);
    Picture(frame, "frame_select");
    item->objSelected = Hidden(frame);
    // The order matters: the first colour is the selected one, the second the normal one.
    item->color2 = Color2{kSelectedText, kNormalText};
    return item;
}

// One tab of the bar: its category and the names of its sprites when chosen and when not.
struct TabLook {
    PartType type;
    const char* on;
    const char* off;
};

// The order here is the order on screen, from left to right, and also the index order of the lists
// filled in BuildTabBar.
constexpr TabLook kTabs[] = {
    {PartType::Body, "tab_body_on", "tab_body_off"}, {PartType::Head, "tab_head_on", "tab_head_off"},
    {PartType::Arm, "tab_arm_on", "tab_arm_off"},    {PartType::Leg, "tab_leg_on", "tab_leg_off"},
    {PartType::Hat, "tab_hat_on", "tab_hat_off"},    {PartType::Wing, "tab_wing_on", "tab_wing_off"},
};

// The banner strip takes the bottom of the screen (a 50 dp banner is 262
// units on the narrowest phones, 540 pixels wide at 420 dpi): the tab bar and
// its buttons stand above it, their lowest edge 310 units off the bottom.
constexpr float kTabBarY = -500.0f;

// Builds the six tabs in the upper half of the bar and the step buttons in the lower half. The
// buttons come in two pairs, and each pair shares one place: Prev with its ad version on the left,
// Next with Done on the right. The second of each pair starts hidden, so whoever shows it must
// hide the first.
TabsPart* BuildTabBar(engine::Transform* canvas) {
    engine::GameObject* bar = Box("TabsPart", canvas, Vector2(0.0f, kTabBarY), Vector2(1040.0f, 420.0f));
    auto* tabs = bar->AddComponent<TabsPart>();
    engine::Transform* at = bar->transform();
    const float tabStep = 160.0f;
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        // Centres the row: 2.5 is half of the five steps between six tabs, so x runs from -400 to
        // 400. Tabs 140 wide on a step of 160 leave gaps of 20. A different number of tabs needs a
        // different middle value.
        const float x = (static_cast<float>(i) - 2.5f) * tabStep;
        engine::GameObject* tabObject = Box("Tab", at, Vector2(x, 120.0f), Vector2(140.0f, 140.0f));
        auto* tab = tabObject->AddComponent<ItemTab>();
        // Every tab starts with its "off" picture; none is marked as chosen in the template.
        tab->imgIconTab = Picture(tabObject, kTabs[i].off);
        tab->partType = kTabs[i].type;
        // The three lists grow together, so index i means the same tab in each of them. Add to one
        // without the others and tabs would get the wrong category or sprites.
        tabs->itemTabs.emplace_back(tab);
        tabs->partTypes.push_back(kTabs[i].type);
        // The chosen look goes first, the other one second.
        tabs->spr2PartType.push_back(Sprite2{UiSprite(kTabs[i].on), UiSprite(kTabs[i].off)});
    }
    ButtonCustomize* prev = SoundButton("BtnPrev", at, Vector2(-300.0f, -90.0f), Vector2(300.0f, 120.0f), "btn_blue");
    tabs->btnPrev = prev;
    // The only caption of the bar that is kept in a field, so its number can be changed later; the
    // text here is just the starting one.
    tabs->txtPrev = Label("Text", prev->transform(), Vector2(0.0f, 0.0f), Vector2(280.0f, 100.0f), "PREV(3)", 44);
    ButtonCustomize* prevAds =
        SoundButton("BtnPrevAds", at, Vector2(-300.0f, -90.0f), Vector2(300.0f, 120.0f), "btn_pink");
    // Shifted 20 to the right and 40 narrower than the caption of Prev, to make room for the ad
    // icon at the left end.
    Label("Text", prevAds->transform(), Vector2(20.0f, 0.0f), Vector2(240.0f, 100.0f), "PREV (+10)", 40);
    Picture(Box("Ad", prevAds->transform(), Vector2(-115.0f, 0.0f), Vector2(60.0f, 50.0f)), "icon_ad");
    prevAds->gameObject()->SetActive(false);
    tabs->btnPrevAds = prevAds;
    ButtonCustomize* next = SoundButton("BtnNext", at, Vector2(300.0f, -90.0f), Vector2(300.0f, 120.0f), "btn_green");
    Label("Text", next->transform(), Vector2(0.0f, 0.0f), Vector2(280.0f, 100.0f), "NEXT", 44);
    tabs->btnNext = next;
    // Same place, size and picture as Next; only the caption and the sound differ, so the change
    // on the last step looks like a change of words.
    ButtonCustomize* done = SoundButton("BtnDone", at, Vector2(300.0f, -90.0f), Vector2(300.0f, 120.0f), "btn_green",
                                        SoundID::ui_makeover_finish);
    Label("Text", done->transform(), Vector2(0.0f, 0.0f), Vector2(280.0f, 100.0f), "DONE", 44);
    done->gameObject()->SetActive(false);
    tabs->btnDone = done;
    return tabs;
}

// Children are added from back to front: Home, the card list, the hidden card template, the tab
// bar and last the blocker. A new part belongs before the blocker, or it would stay above it and
// could still be tapped.
engine::GameObject* BuildMakeOverUI() {
    engine::GameObject* root = nullptr;
    auto* screen = ScreenRoot<MakeOverUI>("MakeOverUI", root);
    engine::Transform* canvas = root->transform();
    screen->btnHome = SoundButton("BtnHome", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f), "icon_home");

    // The frame spans y -300 to 340. The tabs reach up to -500 + 120 + 70 = -310, which leaves 10
    // units between them, so a taller list or a higher bar would make the two overlap.
    engine::GameObject* list = Box("PartList", canvas, Vector2(0.0f, 20.0f), Vector2(1000.0f, 640.0f));
    Picture(list, "panel");
    engine::GameObject* contains = Box("PartContains", list->transform(), Vector2(0.0f, 0.0f), Vector2(960.0f, 600.0f));
    auto* grid = contains->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kCardSize);
    // With the columns fixed, more cards mean more rows: seven cards need three rows, 900 units
    // without spacing, which is more than the frame's 640 and so has to scroll.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(kCardColumns);
    // The cards scroll up and down inside the list's frame; the content grows with them.
    auto* fitter = contains->AddComponent<engine::ContentSizeFitter>();
    // Only the height follows the cards; the width keeps its 960 units for the three columns.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // Cuts off cards that scroll past the frame; without it they would be drawn over the character
    // and the tabs.
    list->AddComponent<engine::RectMask2D>();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(RectOf(contains));
    // The list is its own viewport, so the scroll area and the clipped area are the same
    // rectangle.
    scroll->SetViewport(RectOf(list));
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    screen->PartContains = RectOf(contains);
    // The template hangs under the root and not under PartContains, so it stays out of the grid
    // and is not mistaken for one of the item cards there.
    screen->prefItemPart = BuildItemPartCard(root->transform());
    screen->tabsPart = BuildTabBar(canvas);

    // Last child, so it lies over everything else while a step runs.
    engine::GameObject* block = Box("Block", canvas, Vector2(0.0f, 0.0f), Vector2(kScreenWidth, kScreenHeight));
    // Fully transparent, so the player sees no change, but there has to be an image for taps to
    // land on instead of on the controls below.
    block->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Starts off; while it is on, the whole screen is covered, Home included.
    screen->objBlock = Hidden(block);
    return root;
}

// --- base chooser and completion ---

constexpr int kBaseCards = 3;

// The whole card is the button, as the picture and the button sit on the card's own object. The
// ring is added before the character, so it turns behind it.
ItemBase* BuildBaseCard(engine::Transform* parent, float x) {
    engine::GameObject* card = Box("ItemBase", parent, Vector2(x, 100.0f), Vector2(320.0f, 560.0f));
    auto* item = card->AddComponent<ItemBase>();
    item->imgBg = Picture(card, "panel");
    item->btnSelect = card->AddComponent<ButtonCustomize>();
    engine::GameObject* ring = Box("Selected", card->transform(), Vector2(0.0f, 40.0f), Vector2(300.0f, 300.0f));
    Picture(ring, "frame_select");
    GentleTurn(ring, 30.0f);
    // The field receives the ring's object and not its Image, so picture and rotation go on and
    // off together.
    item->imgSelected = Hidden(ring);
    item->skelBase = UiCharacter(card->transform(), Vector2(0.0f, 40.0f), Vector2(280.0f, 380.0f));
    // Empty in the template; the name has to be filled in for each base.
    item->txtName = Label("Name", card->transform(), Vector2(0.0f, -230.0f), Vector2(300.0f, 70.0f), "", 44);
    item->txtName->SetColor(ScreenBuild::kPanelText);
    return item;
}

// Builds the cards from left to right into itemBases, so a card's index there is also its place on
// screen.
engine::GameObject* BuildSelectBaseUI() {
    engine::GameObject* root = nullptr;
    auto* screen = ScreenRoot<SelectBaseUI>("SelectBaseUI", root);
    engine::Transform* canvas = root->transform();
    Picture(root, "popup");
    Label("Title", canvas, Vector2(0.0f, 560.0f), Vector2(900.0f, 120.0f), "CHOOSE YOUR BASE", 64)
        ->SetColor(ScreenBuild::kPanelText);
    // The cards stand at x -340, 0 and 340. At 320 wide they leave gaps of 20, and the outer edges
    // at 500 stay within the 540 of half a screen. The 1.0 is the middle index of three and must
    // change along with kBaseCards.
    for (int i = 0; i < kBaseCards; ++i)
        screen->itemBases.emplace_back(BuildBaseCard(canvas, (static_cast<float>(i) - 1.0f) * 340.0f));
    ButtonCustomize* makeNow = SoundButton("BtnMakeNow", canvas, Vector2(0.0f, -420.0f), Vector2(460.0f, 150.0f),
                                           "btn_green", SoundID::ui_select_makeover);
    Label("Text", makeNow->transform(), Vector2(0.0f, 0.0f), Vector2(440.0f, 130.0f), "MAKE NOW", 56);
    screen->btnMakeNow = makeNow;
    return root;
}

// The sunburst is added before the character and centred on the same point, so it turns behind it
// and shows around it.
engine::GameObject* BuildCompleteUI() {
    engine::GameObject* root = nullptr;
    auto* screen = ScreenRoot<CompleteUI>("CompleteUI", root);
    engine::Transform* canvas = root->transform();
    // Play stands above the bottom MREC (656 units high on every phone of the
    // reference width); the character stands above Play at every Play y.
    Label("Title", canvas, Vector2(0.0f, 740.0f), Vector2(900.0f, 120.0f), "COMPLETED!", 72);
    engine::GameObject* sunburst = Box("Sunburst", canvas, Vector2(0.0f, 330.0f), Vector2(800.0f, 800.0f));
    Picture(sunburst, "star_on");
    GentleTurn(sunburst, 20.0f);
    // The box spans y -20 to 680, so it ends right where the title begins and stays 95 units above
    // the top edge of Play at -115.
    screen->skel = UiCharacter(canvas, Vector2(0.0f, 330.0f), Vector2(520.0f, 700.0f));
    // The lower edge is at -190 - 75 = -265. An MREC 656 high reaches up to -960 + 656 = -304, so
    // 39 units stay free between them.
    ButtonCustomize* play = SoundButton("BtnPlay", canvas, Vector2(0.0f, -190.0f), Vector2(460.0f, 150.0f),
                                        "btn_green", SoundID::ui_song_play);
    // The icon takes the left end of the button, which is why the caption beside it is centred 40
    // units to the right.
    Picture(Box("Icon", play->transform(), Vector2(-150.0f, 0.0f), Vector2(80.0f, 80.0f)), "icon_play");
    Label("Text", play->transform(), Vector2(40.0f, 0.0f), Vector2(320.0f, 130.0f), "PLAY", 56);
    screen->btnPlay = play;
    return root;
}

// --- collection ---

const Vector2 kCollectionCard{320.0f, 420.0f};

// The template card of one saved character. It has two independent marks, the frame in objClick
// and the star in objSelected, and two lower buttons that share one place. All four start hidden,
// so a copy shows just the panel and the character until its state is set.
ItemCollection* BuildCollectionCard(engine::Transform* parent) {
    engine::GameObject* card = Box("ItemCollection", parent, Vector2(0.0f, 0.0f), kCollectionCard);
    Hidden(card);
    auto* item = card->AddComponent<ItemCollection>();
    Picture(card, "panel");
    item->btnClick = card->AddComponent<engine::Button>();
    item->skel = UiCharacter(card->transform(), Vector2(0.0f, 30.0f), Vector2(280.0f, 340.0f));
    // Covers the card from edge to edge, so its size has to follow kCollectionCard.
    engine::GameObject* focus = Box("Click", card->transform(), Vector2(0.0f, 0.0f), kCollectionCard);
    Picture(focus, "frame_select");
    item->objClick = Hidden(focus);
    // The star sits in the top right corner, 10 units inside both edges: 120 + 30 = 150 of 160
    // across and 170 + 30 = 200 of 210 up.
    engine::GameObject* mark = Box("Selected", card->transform(), Vector2(120.0f, 170.0f), Vector2(60.0f, 60.0f));
    Picture(mark, "star_on");
    item->objSelected = Hidden(mark);
    ButtonCustomize* select =
        SoundButton("BtnSelect", card->transform(), Vector2(0.0f, -170.0f), Vector2(240.0f, 70.0f), "btn_green");
    Label("Text", select->transform(), Vector2(0.0f, 0.0f), Vector2(220.0f, 60.0f), Const::GameText::Select, 36);
    select->gameObject()->SetActive(false);
    item->btnSelect = select;
    // Takes the same place and size as BtnSelect, so only one of the two should be on at a time.
    engine::GameObject* badge = Box("BtnSelected", card->transform(), Vector2(0.0f, -170.0f), Vector2(240.0f, 70.0f));
    Picture(badge, "btn_blue");
    Label("Text", badge->transform(), Vector2(0.0f, 0.0f), Vector2(220.0f, 60.0f), Const::GameText::Selected, 36);
    // A plain button and not a ButtonCustomize, so unlike BtnSelect it is given no sound here.
    item->btnSelected = badge->AddComponent<engine::Button>();
    Hidden(badge);
    return item;
}

// A full-screen page: the "popup" picture lies on the root itself, behind all children.
engine::GameObject* BuildCollectionUI() {
    engine::GameObject* root = nullptr;
    auto* screen = ScreenRoot<CollectionUI>("CollectionUI", root);
    engine::Transform* canvas = root->transform();
    Picture(root, "popup");
    screen->BtnBack = SoundButton("BtnBack", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f), "icon_back");
    Label("Title", canvas, Vector2(0.0f, 800.0f), Vector2(600.0f, 120.0f), "COLLECTION", 64)
        ->SetColor(ScreenBuild::kPanelText);
    screen->BtnDelete =
        SoundButton("BtnDelete", canvas, Vector2(430.0f, 860.0f), Vector2(140.0f, 140.0f), "icon_delete");
    // The area spans y -860 to 740 and so begins exactly at the lower edge of the title.
    engine::GameObject* contain = Box("ItemContain", canvas, Vector2(0.0f, -60.0f), Vector2(1000.0f, 1600.0f));
    auto* grid = contain->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kCollectionCard);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three cards of 320 take 960 of the 1000 units of width, before any spacing.
    grid->SetConstraintCount(3);
    screen->itemContain = contain->transform();
    // Kept under the root for the same reason as the makeover's card: inside ItemContain the grid
    // would treat it as a saved character.
    screen->prefItemCollection = BuildCollectionCard(root->transform());
    return root;
}

// The screen shows a character and offers two answers; the character to show has to be set on
// skel, since the template starts with the base skin.
engine::GameObject* BuildDeleteCharacterUI() {
    engine::GameObject* root = nullptr;
    auto* screen = ScreenRoot<DeleteCharacterUI>("DeleteCharacterUI", root);
    engine::Transform* canvas = root->transform();
    // Black at 0.6 dims the screen below to 40 percent of its brightness, and the image covers the
    // full root, so taps beside the panel land on it.
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::GameObject* panel = Box("Panel", canvas, Vector2(0.0f, 0.0f), Vector2(860.0f, 1000.0f));
    Picture(panel, "popup");
    Label("Question", panel->transform(), Vector2(0.0f, 380.0f), Vector2(720.0f, 120.0f), "DELETE THIS CHARACTER?", 44)
        ->SetColor(ScreenBuild::kPanelText);
    screen->skel = UiCharacter(panel->transform(), Vector2(0.0f, 40.0f), Vector2(400.0f, 520.0f));
    // The two buttons mirror each other around the centre: Cancel spans x -360 to -40 and Delete
    // 40 to 360, which leaves 80 units between them against a wrong tap.
    ButtonCustomize* cancel =
        SoundButton("BtnCancel", panel->transform(), Vector2(-200.0f, -380.0f), Vector2(320.0f, 130.0f), "btn_blue");
    Label("Text", cancel->transform(), Vector2(0.0f, 0.0f), Vector2(300.0f, 110.0f), "CANCEL", 48);
    screen->btnCancel = cancel;
    ButtonCustomize* remove = SoundButton("BtnDelete", panel->transform(), Vector2(200.0f, -380.0f),
                                          Vector2(320.0f, 130.0f), "btn_pink", SoundID::ui_confirm);
    Label("Text", remove->transform(), Vector2(0.0f, 0.0f), Vector2(300.0f, 110.0f), "DELETE", 48);
    screen->btnDelete = remove;
    return root;
}

} // namespace

// Ties each path to its builder. The builders take no arguments and return the finished root, and
// the path is the name the template is loaded by, so renaming one means changing the code that
// asks for it.
ENGINE_PREFAB("GamePlay/MakeOver", BuildMakeOverMode);
ENGINE_PREFAB("Screens/MakeOverUI", BuildMakeOverUI);
ENGINE_PREFAB("Screens/SelectBaseUI", BuildSelectBaseUI);
ENGINE_PREFAB("Screens/CompleteUI", BuildCompleteUI);
ENGINE_PREFAB("Screens/CollectionUI", BuildCollectionUI);
ENGINE_PREFAB("Screens/DeleteCharacterUI", BuildDeleteCharacterUI);

} // namespace Game
