#pragma once

#include "engine/core/Ref.h"
#include "flumo/tween/CanvasGroupProvider.h"
#include "flumo/tween/RectPositionProvider.h"
#include "framework/presentation/AlertView.h"

namespace Game {

// The game's toast: a message that slides and fades over its display time and
// then removes itself. Every toast is a fresh copy, so several can show at once.
class NotificationUI : public Kivo::AlertView {
    ENGINE_OBJECT(NotificationUI, Kivo::AlertView, "Game", 0)

public:
    NotificationUI() = default;
    NotificationUI(const NotificationUI& other) = default;

    engine::Ref<Flumo::RectPositionProvider> positionProvider;
    engine::Ref<Flumo::CanvasGroupProvider> groupProvider;

    // A positive time removes the toast that many seconds of game time later
    // and plays both motions over exactly that time; 0 or less keeps it.
    void SetTimeHide(float time) override;
};

} // namespace Game
