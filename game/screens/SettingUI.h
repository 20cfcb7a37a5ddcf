#pragma once

#include "framework/presentation/View.h"

namespace Game {

// Music, sound and vibration switches; the pause screen of a running song. For now a plain screen.
class SettingUI : public Kivo::View {
    ENGINE_OBJECT(SettingUI, Kivo::View, "Game", 0)

public:
    SettingUI() = default;
    SettingUI(const SettingUI& other) = default;
};

} // namespace Game
