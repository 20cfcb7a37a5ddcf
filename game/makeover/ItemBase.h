/*
 * Declares a card that keeps just the id of its base and reads name and skins from the catalogue
 * on initialisation.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Game {

// One base card of the base chooser: the base's name and its animated character.
class ItemBase : public engine::Behaviour {
    ENGINE_OBJECT(ItemBase, engine::Behaviour, "Game", 0)

public:
    ItemBase() = default;
    ItemBase(const ItemBase& other) = default;

    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::UISkeleton> skelBase;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::GameObject> imgSelected;
    // Stays 0 until InitItemBase runs; selecting and deselecting pass it on to choose the
    // animation.
    int _baseId = 0;

    int BaseId() const { return _baseId; }

    void InitItemBase(int baseId);
    void SelectBase();
    // Takes back the mark and returns to idle without telling the chooser.
    void DeselectBase();

protected:
    void Start() override;
};

} // namespace Game
