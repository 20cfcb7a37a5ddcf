#pragma once

#include "framework/presentation/View.h"

namespace Game {

// The song list of the selected music mode. For now a plain screen.
class SelectMusicUI : public Kivo::View {
    ENGINE_OBJECT(SelectMusicUI, Kivo::View, "Game", 0)

public:
    SelectMusicUI() = default;
    SelectMusicUI(const SelectMusicUI& other) = default;
};

} // namespace Game
