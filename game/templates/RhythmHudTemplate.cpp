// "Screens/MusicDanceUI": the rhythm HUD over both music modes.
//
//   top:    pause button (left), progress bar (centre), three hearts (right)
//   upper:  combo label over its decoration, the perfect badge
//   centre: the countdown picture, the miss badge
//   lower:  the two tutorial hints (one per mode)
//   and four bursts on the canvas: perfect shown, perfect ended, combo, miss.

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "flumo/tween/GraphicProvider.h"
#include "flumo/tween/ScaleProvider.h"
#include "flumo/tween/TweenProviderManager.h"
#include "game/rhythm/BaseTutorial.h"
#include "game/rhythm/MusicDanceUI.h"
#include "game/rhythm/ProgressBar.h"
#include "game/templates/TemplateBuild.h"

namespace Game {

namespace {

using TemplateBuild::Box;
using TemplateBuild::Picture;
using TemplateBuild::UiSprite;
using engine::Vector2;

constexpr int kHeartCount = 3;
// Doubles as the count of frames the loop below loads, cd_0 to cd_3, so raising it needs a
// matching frame in the UI atlas; a missing one is logged and leaves an empty entry in the list.
constexpr int kCountdownPictures = 4;
const engine::Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
// Differs from kShown in alpha alone, so a fade changes opacity and never tints the picture.
const engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

// A fade between fully shown and hidden; played forwards it shows, backwards it hides.
Flumo::GraphicProvider* Fade(engine::GameObject* object, engine::Graphic* graphic, float seconds) {
    auto* fade = object->AddComponent<Flumo::GraphicProvider>();
    fade->graphic = graphic;
    fade->from = kHidden;
    fade->to = kShown;
    fade->settings.duration = seconds;
    // Enabling the object must not start the fade, because the HUD decides when a badge shows or
    // hides.
    fade->settings.playOnEnable = false;
    return fade;
}

// Grows an object from half to full size in x and y, while z stays 1. Like Fade, it only prepares
// the tween and waits to be played.
Flumo::ScaleProvider* Pop(engine::GameObject* object, float seconds) {
    auto* pop = object->AddComponent<Flumo::ScaleProvider>();
    pop->from = engine::Vector3(0.5f, 0.5f, 1.0f);
    pop->to = engine::Vector3(1.0f, 1.0f, 1.0f);
    pop->settings.duration = seconds;
    pop->settings.playOnEnable = false;
    return pop;
}

// Plays the badge's pop and fade-in together.
Flumo::TweenProviderManager* Together(engine::GameObject* object, std::initializer_list<Flumo::TweenBaseProvider*> parts) {
    // The manager creates no tweens of its own. It collects providers already added to the same
    // object, so a part stays reachable both through the manager and through a field of its own.
    auto* manager = object->AddComponent<Flumo::TweenProviderManager>();
    for (Flumo::TweenBaseProvider* part : parts) manager->providers.push_back(part);
    return manager;
}

// Builds a burst that stays active but silent until it is played, unlike TemplateBuild::Burst,
// which starts inactive and disables itself at the end. Speed and size are in canvas units: a
// particle keeping its start speed of 400 for 0.6 seconds travels 240 units.
engine::ParticleSystem* Burst(std::string_view name, engine::Transform* parent, Vector2 position, int count) {
    engine::GameObject* object = Box(name, parent, position, Vector2(10.0f, 10.0f));
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.loop = false;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.6f;
    system->main.startSpeed = 400.0f;
    system->main.startSize = 24.0f;
    // With no steady emission, every particle comes from the single burst below, and equal minimum
    // and maximum make the number exact.
    system->emission.rateOverTime = 0.0f;
    engine::ParticleBurst burst;
    burst.minCount = count;
    burst.maxCount = count;
    system->emission.bursts.push_back(burst);
    object->AddComponent<engine::ParticleSystemRenderer>();
    return system;
}

// The component sits on the outer box, which stays active, and the hand on an inner one that
// starts inactive. The hint can thus be shown and hidden through objContent without switching off
// the component itself. Both hints use the same place, so only one should be visible at a time.
BaseTutorial* Tutorial(std::string_view name, engine::Transform* parent) {
    engine::GameObject* object = Box(name, parent, Vector2(0.0f, -500.0f), Vector2(300.0f, 300.0f));
    auto* tutorial = object->AddComponent<BaseTutorial>();
    engine::GameObject* content = Box("Content", object->transform(), Vector2(0.0f, 0.0f), Vector2(200.0f, 200.0f));
    Picture(content, "tutorial_hand");
    content->SetActive(false);
    tutorial->objContent = content;
    return tutorial;
}

// Adds the HUD component first, then builds each part under the root and stores it in the matching
// field. Positions count from the centre of a 1080 by 1920 rect, so x runs from -540 to 540 and y
// from -960 to 960.
engine::GameObject* BuildMusicDanceUI() {
    engine::GameObject* root = engine::GameObject::CreateUI("MusicDanceUI");
    TemplateBuild::RectOf(root)->SetSizeDelta(Vector2(1080.0f, 1920.0f));
    auto* hud = root->AddComponent<MusicDanceUI>();
    engine::Transform* canvas = root->transform();

    // Top bar.
    engine::GameObject* pause = Box("BtnHome", canvas, Vector2(-430.0f, 860.0f), Vector2(140.0f, 140.0f));
    Picture(pause, "icon_settings");
    hud->btnHome = pause->AddComponent<engine::Button>();

    engine::GameObject* progress = Box("Progress", canvas, Vector2(0.0f, 860.0f), Vector2(520.0f, 48.0f));
    Picture(progress, "progress_back");
    engine::GameObject* fill = Box("Fill", progress->transform(), Vector2(0.0f, 0.0f), Vector2(520.0f, 48.0f));
    engine::Image* fillImage = Picture(fill, "progress_fill");
    // A filled image reveals a share of its width from its fill amount, so progress can advance
    // while the rect keeps the full size of the back picture.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* bar = progress->AddComponent<ProgressBar>();
    bar->imgProgress = fillImage;
    hud->progressBar = bar;

    // Hearts stand at x 300, 390 and 480. At 80 wide they leave gaps of 10, and the last ends at
    // 520, inside the edge at 540. They are stored left to right, so index 0 is the leftmost.
    for (int i = 0; i < kHeartCount; ++i) {
        engine::GameObject* heart =
            Box("Heart", canvas, Vector2(300.0f + 90.0f * static_cast<float>(i), 860.0f), Vector2(80.0f, 80.0f));
        Picture(heart, "heart");
        hud->hearts.push_back(heart);
    }

    // Combo.
    engine::GameObject* comboDeco = Box("ImgCombo", canvas, Vector2(0.0f, 560.0f), Vector2(360.0f, 120.0f));
    hud->imgCombo = Picture(comboDeco, "combo_deco");
    // Shares the decoration's position and size and is created after it, so the number lies over
    // the picture.
    engine::GameObject* combo = Box("TxtCombo", canvas, Vector2(0.0f, 560.0f), Vector2(360.0f, 120.0f));
    auto* comboText = combo->AddComponent<engine::Text>();
    comboText->SetFontSize(72);
    comboText->SetAlignment(engine::TextAnchor::MiddleCenter);
    hud->txtCombo = comboText;
    Flumo::GraphicProvider* comboFade = Fade(combo, comboText, 0.2f);
    hud->twFadeTxtCombo = comboFade;
    // The same fade goes into the manager and into twFadeTxtCombo: the label can pop and fade in
    // as one, or fade alone without changing its scale. Changing the fade's settings therefore
    // affects both uses. The perfect and miss badges follow the same pattern.
    hud->twTxtCombo = Together(combo, {Pop(combo, 0.2f), comboFade});

    // Perfect badge.
    engine::GameObject* perfect = Box("ImgPerfect", canvas, Vector2(0.0f, 380.0f), Vector2(420.0f, 140.0f));
    engine::Image* perfectImage = Picture(perfect, "badge_perfect");
    // Starts the badge transparent while its object stays active, matching the fade's from colour,
    // so nothing flashes before the first perfect.
    perfectImage->SetColor(kHidden);
    Flumo::GraphicProvider* perfectFade = Fade(perfect, perfectImage, 0.25f);
    hud->twFadePerfect = perfectFade;
    hud->twPerfect = Together(perfect, {Pop(perfect, 0.25f), perfectFade});

    // Countdown and miss.
    engine::GameObject* countdown = Box("ImgCD", canvas, Vector2(0.0f, 0.0f), Vector2(320.0f, 320.0f));
    hud->imgCD = Picture(countdown, "cd_3");
    auto* scale = countdown->AddComponent<Flumo::ScaleProvider>();
    // The countdown grows from nothing, not from half size, which is why it sets up its own
    // provider instead of calling Pop.
    scale->from = engine::Vector3(0.0f, 0.0f, 1.0f);
    scale->to = engine::Vector3(1.0f, 1.0f, 1.0f);
    scale->settings.duration = 0.3f;
    scale->settings.playOnEnable = false;
    hud->twScale = scale;
    // Matches the tween's start. As the tween does not play on enable, the picture would otherwise
    // stand at full size on the screen before the countdown begins.
    countdown->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
    // The index equals the number in the frame name, so sprCD[3] is cd_3, the picture the
    // countdown starts with. Keep this order when adding frames.
    for (int k = 0; k < kCountdownPictures; ++k) hud->sprCD.push_back(UiSprite("cd_" + std::to_string(k)));

    engine::GameObject* miss = Box("ImgMiss", canvas, Vector2(0.0f, 220.0f), Vector2(360.0f, 120.0f));
    engine::Image* missImage = Picture(miss, "badge_miss");
    hud->imgMiss = missImage;
    Flumo::GraphicProvider* missFade = Fade(miss, missImage, 0.2f);
    hud->twFadeMiss = missFade;
    hud->twMiss = Together(miss, {Pop(miss, 0.2f), missFade});

    // Hints and bursts.
    hud->TutMusicDance = Tutorial("TutMusicDance", canvas);
    hud->TutPiano = Tutorial("TutPiano", canvas);
    // The bursts repeat the y of the part they belong to: 380 for the perfect badge, 560 for the
    // combo, 220 for the miss. They are children of the canvas, so a badge's pop does not scale
    // them, but moving a badge means moving its burst too.
    hud->vfxPerfectShow = Burst("VfxPerfectShow", canvas, Vector2(0.0f, 380.0f), 24);
    hud->vfxPerfectEnd = Burst("VfxPerfectEnd", canvas, Vector2(0.0f, 380.0f), 12);
    hud->vfxCombo = Burst("VfxCombo", canvas, Vector2(0.0f, 560.0f), 8);
    hud->vfxMiss = Burst("VfxMiss", canvas, Vector2(0.0f, 220.0f), 12);
    return root;
}

} // namespace

ENGINE_PREFAB("Screens/MusicDanceUI", BuildMusicDanceUI);

} // namespace Game
