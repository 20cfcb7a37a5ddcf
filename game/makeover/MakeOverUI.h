#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"
#include "game/makeover/PartTypes.h"

namespace Game {

class ItemPart;
class TabsPart;

// The makeover screen: the tab bar, the pooled item cards of the current tab
// and the input blocker that keeps taps away while a step's transition runs.
class MakeOverUI : public Kivo::View {
    ENGINE_OBJECT(MakeOverUI, Kivo::View, "Game", 0)

public:
    using Action = std::function<void()>;

    // How long the list takes to scroll back to its top.
    static constexpr float kScrollTopSeconds = 0.25f;

    MakeOverUI() = default;
    MakeOverUI(const MakeOverUI& other) = default;

    engine::Ref<engine::Button> btnHome;
    engine::Ref<TabsPart> tabsPart;
    engine::Ref<engine::RectTransform> PartContains;
    engine::Ref<ItemPart> prefItemPart;
    engine::Ref<engine::GameObject> objBlock;
    engine::Ref<ItemPart> currentItemPart;
    int BaseId = 0;

    // The screen when one exists (made on demand); null without a UI.
    static MakeOverUI* Find();

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;

    // The base chooser's choice: starts the mode and the first tab.
    void OnPlayGame(int baseId);
    // Rebuilds the cards for one category and scrolls the list to its top.
    void InitItemPart(PartType partType);
    // The card chosen on the current tab; the previous one is deselected.
    void SelectPart(ItemPart* itemPart);
    // One step, Next (isDone false) or Done: hands the chosen part to the mode
    // and blocks input until its transition calls back.
    void OnNextStep(bool isDone, Action cb);
    void ActiveObjBlock(bool value);
    // Quits the makeover: nothing is saved.
    void ClickHome();
};

} // namespace Game
