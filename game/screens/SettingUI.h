#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "game/core/ValuePairs.h"

namespace Game {

// Music, sound and vibration switches and the app version. Opened from a
// running song it is the pause screen, with Home and Replay. The sound module
// learns the music and sound switches when the screen hides.
class SettingUI : public Kivo::View {
    ENGINE_OBJECT(SettingUI, Kivo::View, "Game", 0)

public:
    SettingUI() = default;
    SettingUI(const SettingUI& other) = default;

    engine::Ref<engine::Button> BtnClose;
    engine::Ref<engine::Button> BtnMusic;
    engine::Ref<engine::Button> BtnSound;
    engine::Ref<engine::Button> BtnVibrate;
    engine::Ref<engine::Button> BtnHome;
    engine::Ref<engine::Button> BtnReplay;
    engine::Ref<engine::Text> txtVersion;
    // Switch backgrounds and knobs: [0] music, [1] sound, [2] vibrate.
    std::array<engine::Ref<engine::Image>, 3> imgBg;
    std::array<engine::Ref<engine::GameObject>, 3> objTogle;
    engine::Ref<engine::Text> txtMusic;
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Text> txtVibrate;
    Sprite2 spr2Bg;
    engine::Ref<engine::GameObject> objButton;
    engine::Ref<engine::RectTransform> rtPopup;
    engine::Ref<engine::LayoutElement> _adsLayout;

    float posInitTogle = 0.0f;
    float posInitTxt = 0.0f;
    bool isOpenInHome = false;

    void Initialize(Kivo::RootUI* rootUI) override;
    // Any data marks an opening from home; none, the pause of a running song.
    void Open(const engine::Args& data = {}) override;
    void Hide() override;

    void OnClickClose();
    void OnClickMusic();
    void OnClickSound();
    void OnClickVibrate();
    void OnClickHome();
    void OnClickReplay();
    void UpdateMusic(bool isOn);
    void UpdateSound(bool isOn);
    void UpdateVibrate(bool isOn);
    void Tracking(bool isMiniGame);

private:
    void UpdateSwitch(size_t index, engine::Text* label, bool isOn);
};

} // namespace Game
