#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"

namespace Game {

class ItemBase;

// The base chooser over the makeover screen: one card per base character;
// Make Now counts, logs and starts the makeover with the chosen base.
class SelectBaseUI : public Kivo::View {
    ENGINE_OBJECT(SelectBaseUI, Kivo::View, "Game", 0)

public:
    SelectBaseUI() = default;
    SelectBaseUI(const SelectBaseUI& other) = default;

    engine::Ref<engine::Button> btnMakeNow;
    std::vector<engine::Ref<ItemBase>> itemBases;
    engine::Ref<ItemBase> currentItemBase;

    static SelectBaseUI* Find();

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    // Card i shows base i; the first card is selected. Cards beyond the
    // catalogue's bases are hidden with an error line.
    void InitSelecBase();
    void RefreshBase(ItemBase* itemBase);
    void OnClickMakeNow();
};

} // namespace Game
