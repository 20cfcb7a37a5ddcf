#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/core/ValuePairs.h"
#include "game/makeover/PartTypes.h"
#include "sdk/ads/AdTypes.h"

namespace Game {

class ItemTab;

// The makeover's tab bar: one tab per category in step order, Next and Done
// forwards, Prev backwards against a stored counter that a rewarded ad refills.
class TabsPart : public engine::Behaviour {
    ENGINE_OBJECT(TabsPart, engine::Behaviour, "Game", 0)

public:
    TabsPart() = default;
    TabsPart(const TabsPart& other) = default;

    engine::Ref<engine::Button> btnPrev;
    engine::Ref<engine::Button> btnPrevAds;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnDone;
    engine::Ref<engine::Text> txtPrev;
    std::vector<engine::Ref<ItemTab>> itemTabs;
    std::vector<Game::PartType> partTypes;
    std::vector<Sprite2> spr2PartType;
    engine::Ref<ItemTab> currentTab;
    int tabIndex = 0;

    // The category of the current tab (Body without one).
    Game::PartType PartType() const;

    // Back to the first tab with every tab dressed from the three arrays.
    void InitTabsPart();
    // The side buttons for the current tab and the stored Prev count, then
    // the current tab's cards.
    void RefreshSideBtn();
    void UpdatePrevText();
    void OnClickNext();
    void OnClickPrev();
    void OnClickPrevAds();
    void OnClickDone();

    // The answer to the Prev ad. An earned reward always grants the refill;
    // one step of it is taken at once only while the makeover it was asked
    // for still shows and has a tab to go back to.
    static void OnPrevAdsAnswered(const engine::Ref<TabsPart>& tabs, Ovix::AdShowStatus status, bool earned);

protected:
    void Start() override;

private:
    // Moves to `index` (the old tab deselected) and refreshes.
    void MoveToTab(int index);
};

} // namespace Game
