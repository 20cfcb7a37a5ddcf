#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "game/screens/ItemSong.h"

namespace Game {

// The song list of the selected music mode. The cards are made on the first
// opening and refilled from the catalogue at every opening, in ascending
// SongIndex, the first one selected.
class SelectMusicUI : public Kivo::View {
    ENGINE_OBJECT(SelectMusicUI, Kivo::View, "Game", 0)

public:
    SelectMusicUI() = default;
    SelectMusicUI(const SelectMusicUI& other) = default;

    engine::Ref<engine::Button> BtnBack;
    engine::Ref<ItemSong> prefItemSong;
    engine::Ref<engine::Transform> songContain;
    engine::Ref<engine::LayoutElement> _adsLayout;

    ItemSong* curremtSong() const { return _curremtSong->Get(); }
    const std::vector<engine::Ref<ItemSong>>& listSong() const { return *_listSong; }

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    void InitItemSong();
    void SelectItemSong(ItemSong* itemSong);
    void ClickBtnBack();

    // The showing song list, or null.
    static SelectMusicUI* Find();

private:
    // Every opening shows the list from its top, where the selected first card is.
    void ShowTopOfList();

    engine::Transient<engine::Ref<ItemSong>> _curremtSong;
    engine::Transient<std::vector<engine::Ref<ItemSong>>> _listSong;
};

} // namespace Game
