#pragma once

#include "framework/presentation/AlertView.h"

namespace Game {

// The game's toast: a message that closes itself after its display time.
class NotificationUI : public Kivo::AlertView {
    ENGINE_OBJECT(NotificationUI, Kivo::AlertView, "Game", 0)

public:
    NotificationUI() = default;
    NotificationUI(const NotificationUI& other) = default;
};

} // namespace Game
