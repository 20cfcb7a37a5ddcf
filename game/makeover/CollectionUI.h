#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"

namespace Game {

class ItemCollection;

// The collection: one pooled card per saved character. A tap focuses a card
// (Delete acts on it); a focused card's select button makes it the selected
// character.
class CollectionUI : public Kivo::View {
    ENGINE_OBJECT(CollectionUI, Kivo::View, "Game", 0)

public:
    CollectionUI() = default;
    CollectionUI(const CollectionUI& other) = default;

    engine::Ref<engine::Button> BtnBack;
    engine::Ref<engine::Button> BtnDelete;
    engine::Ref<ItemCollection> prefItemCollection;
    engine::Ref<engine::Transform> itemContain;
    engine::Ref<ItemCollection> clickItem;
    engine::Ref<ItemCollection> selectedItem;
    std::map<std::string, std::string> _data;
    std::vector<std::string> _keys;
    std::vector<engine::Ref<ItemCollection>> _listItem;

    // The screen when one exists (made on demand); null without a UI.
    static CollectionUI* Find();

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    // Rebuilds the cards from the stored slots, keys in byte order.
    void InitCollection();
    ItemCollection* SpawnItemCollection();
    void ClickItem(ItemCollection* itemCollection);
    void SelectedItem(ItemCollection* itemCollection);
    void ClickBtnBack();
    void ClickDelete();
    // The confirmed deletion of the focused card.
    void OnDeleteCharacter();
};

} // namespace Game
