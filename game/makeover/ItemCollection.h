#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/controls/Button.h"

namespace Game {

// One saved character of the collection (pool group "item_collection").
class ItemCollection : public engine::Behaviour {
    ENGINE_OBJECT(ItemCollection, engine::Behaviour, "Game", 0)

public:
    ItemCollection() = default;
    ItemCollection(const ItemCollection& other) = default;

    engine::Ref<engine::UISkeleton> skel;
    engine::Ref<engine::GameObject> objClick;
    engine::Ref<engine::GameObject> objSelected;
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnSelected;
    bool isSelected = false;

    const std::string& SkinId() const { return _skinId; }
    const std::string& Skins() const { return _skins; }

    void InitItemCollection(const std::string& id, const std::string& skins);
    // Focused and selected when it is the stored selection, else plain.
    void RefreshUI();
    void OnClick();
    void OnSelect();
    void OnDeClick();
    void OnDeselect();
    // Empties the slot and returns the card to the pool.
    void OnDelete();

protected:
    void Start() override;

private:
    void ShowState(bool focused, bool selected);

    std::string _skinId;
    std::string _skins;
};

} // namespace Game
