#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/kernel/SingletonComponent.h"

namespace Game {

// A developer panel placed in a scene by hand: adds coins with no check and
// flips an auto-play flag nothing else reads. Built only into developer builds.
class Test : public Kivo::SingletonComponent<Test> {
    ENGINE_OBJECT(Test, engine::Behaviour, "Game", 0)

public:
    Test() = default;
    Test(const Test& other) = default;

    engine::Ref<engine::Button> btnAddGold;
    engine::Ref<engine::Button> btnAddGoldWithUI;
    engine::Ref<engine::Button> btnAutoPlay;
    engine::Ref<engine::Text> txtOn;
    int goldCount = 500;
    bool isAutoPlay = false;

    // Counts the shown counter up (when it shows), then stores the coins.
    void AddGold();
    void AddGoldUI() {}
    void ClickAuto();

protected:
    void Start() override;
};

} // namespace Game
