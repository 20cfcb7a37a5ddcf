#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/ValuePairs.h"
#include "game/makeover/PartTypes.h"

namespace Game {

// One tab of the makeover's tab bar: a category and its icon pair.
class ItemTab : public engine::Behaviour {
    ENGINE_OBJECT(ItemTab, engine::Behaviour, "Game", 0)

public:
    ItemTab() = default;
    ItemTab(const ItemTab& other) = default;

    engine::Ref<engine::Image> imgIconTab;
    Game::PartType partType = Game::PartType::Body;
    Sprite2 sprIconTab;

    Game::PartType PartType() const { return partType; }

    void InitItemTab(const Sprite2& icons, Game::PartType type);
    void SelectTab();
    void DeselectPart();
};

} // namespace Game
