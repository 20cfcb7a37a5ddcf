/*
 * Switches a tab's icon between its two sprites: the first while the tap's tab is chosen, the
 * second otherwise and at the start.
 */
#include "game/makeover/ItemTab.h"

namespace Game {

void ItemTab::InitItemTab(const Sprite2& icons, Game::PartType type) {
    sprIconTab = icons;
    partType = type;
    DeselectPart();
}

void ItemTab::SelectTab() {
    if (engine::Image* icon = imgIconTab.Get()) icon->SetSprite(sprIconTab.Sprite_1);
}

void ItemTab::DeselectPart() {
    if (engine::Image* icon = imgIconTab.Get()) icon->SetSprite(sprIconTab.Sprite_2);
}

} // namespace Game
