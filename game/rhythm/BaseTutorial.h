#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"

namespace Game {

// A hint that shows at once, ignores touches during its first second and
// hides itself two seconds after the first later touch. Its timers run on game
// time on the hint's own object.
class BaseTutorial : public engine::Behaviour {
    ENGINE_OBJECT(BaseTutorial, engine::Behaviour, "Game", 0)

public:
    BaseTutorial() = default;
    BaseTutorial(const BaseTutorial& other) = default;

    // The hint's visible content.
    engine::Ref<engine::GameObject> objContent;
    // Armed: the next touch (pressed or held) starts the hide.
    bool isShow = false;

    // Shows the hint and arms it a second later. A hide still pending from an
    // earlier showing is cancelled, so it cannot take this one down.
    void InitTut();
    // Hides the content `delay` seconds of game time from now.
    void Hide(float delay);

protected:
    void Update() override;

private:
    engine::Routine ArmAfter(float seconds);
    engine::Routine HideAfter(float seconds);
    void Stop(engine::Transient<engine::RoutineHandle>& handle);

    engine::Transient<engine::RoutineHandle> _arming;
    engine::Transient<engine::RoutineHandle> _hiding;
};

} // namespace Game
