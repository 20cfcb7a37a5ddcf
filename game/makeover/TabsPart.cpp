/*
 * Walks the makeover through its tabs. InitTabsPart and MoveToTab change tabIndex and currentTab
 * together and then call RefreshSideBtn, which sets the buttons from them and the stored Prev
 * count and has MakeOverUI rebuild the cards. Next hands the step to MakeOverUI and moves on in
 * its callback, while Prev spends one count and moves at once. An ad's answer may come after the
 * bar or the mode is gone, so a static function handles it.
 */
#include "game/makeover/TabsPart.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/makeover/ItemTab.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/MakeOverUI.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

namespace {

constexpr const char* kPrevFormat = "PREV({0})";
constexpr const char* kPrevAdsFormat = "PREV (+{0})";
constexpr const char* kPrevAdsPlacement = "prev_btn";

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.Get()) live->gameObject()->SetActive(shown);
}

void Interactable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* live = button.Get()) live->SetInteractable(value);
}

} // namespace

Game::PartType TabsPart::PartType() const {
    const ItemTab* tab = currentTab.Get();
    return tab ? tab->PartType() : Game::PartType::Body;
}

void TabsPart::Start() {
    if (engine::Button* b = btnPrev.Get()) b->onClick().AddListener([this] { OnClickPrev(); });
    if (engine::Button* b = btnPrevAds.Get()) b->onClick().AddListener([this] { OnClickPrevAds(); });
    if (engine::Button* b = btnNext.Get()) b->onClick().AddListener([this] { OnClickNext(); });
    if (engine::Button* b = btnDone.Get()) b->onClick().AddListener([this] { OnClickDone(); });
    if (engine::Button* b = btnPrevAds.Get()) {
        // Written once here, unlike the Prev count, which UpdatePrevText rewrites on each refresh.
        if (auto* label = b->GetComponentInChildren<engine::Text>(true))
            label->SetText(engine::Format(kPrevAdsFormat, GameData::NumPrevAdReward));
    }
}

void TabsPart::InitTabsPart() {
    for (size_t i = 0; i < itemTabs.size(); ++i) {
        ItemTab* tab = itemTabs[i].Get();
        if (!tab) continue;
        // Tabs beyond the end of an array get an empty sprite pair or the Body category: with six
        // tabs and four partTypes, tabs 4 and 5 become Body.
        tab->InitItemTab(i < spr2PartType.size() ? spr2PartType[i] : Sprite2{},
                         i < partTypes.size() ? partTypes[i] : Game::PartType::Body);
    }
    tabIndex = 0;
    // The old tab is deselected before the first one is selected. When both are the same tab, the
    // reverse order would leave it deselected.
    if (ItemTab* previous = currentTab.Get()) previous->DeselectPart();
    currentTab = itemTabs.empty() ? engine::Ref<ItemTab>() : itemTabs.front();
    if (ItemTab* tab = currentTab.Get()) tab->SelectTab();
    RefreshSideBtn();
}

void TabsPart::RefreshSideBtn() {
    const int tabs = static_cast<int>(itemTabs.size());
    // With six tabs, index 5 is the last: Next gives way to Done. With no tabs the test is 0 >=
    // -1, so Done shows as well.
    const bool last = tabIndex >= tabs - 1;
    Interactable(btnNext, tabIndex < tabs - 1);
    Interactable(btnPrev, tabIndex > 0);
    Interactable(btnPrevAds, tabIndex > 0);
    const int prevLeft = GameData::NumPrevAdCurrent();
    // Exactly one of the two Prev buttons is shown: the plain one while the count is above zero,
    // the ad one from zero down.
    Show(btnPrev, prevLeft > 0);
    Show(btnPrevAds, prevLeft <= 0);
    Show(btnNext, !last);
    Show(btnDone, last);
    UpdatePrevText();
    // PartType reads currentTab, so callers must set the tab before refreshing, or the cards of
    // the old category are built.
    if (MakeOverUI* screen = MakeOverUI::Find()) screen->InitItemPart(PartType());
}

void TabsPart::UpdatePrevText() {
    if (engine::Text* text = txtPrev.Get()) text->SetText(engine::Format(kPrevFormat, GameData::NumPrevAdCurrent()));
}

void TabsPart::MoveToTab(int index) {
    // An index outside the bar leaves tab and cards as they are, so a Next callback on the last
    // tab changes nothing.
    if (index < 0 || index >= static_cast<int>(itemTabs.size())) return;
    tabIndex = index;
    if (ItemTab* old = currentTab.Get()) old->DeselectPart();
    currentTab = itemTabs[static_cast<size_t>(tabIndex)];
    if (ItemTab* tab = currentTab.Get()) tab->SelectTab();
    RefreshSideBtn();
}

void TabsPart::OnClickNext() {
    // The callback may run after this bar is gone, so it holds a Ref and checks it instead of
    // using this. It also reads tabIndex when it runs, not when Next was clicked.
    engine::Ref<TabsPart> self(this);
    if (MakeOverUI* screen = MakeOverUI::Find())
        screen->OnNextStep(false, [self] {
            if (TabsPart* tabs = self.Get()) tabs->MoveToTab(tabs->tabIndex + 1);
        });
}

void TabsPart::OnClickPrev() {
    // Checked before the count is spent, so a click on the first tab costs nothing.
    if (tabIndex <= 0) return;
    // Stored before the move, because RefreshSideBtn reads the count again: going from 1 to 0
    // swaps Prev for the ad button in the same click.
    GameData::NumPrevAdCurrent(GameData::NumPrevAdCurrent() - 1);
    MoveToTab(tabIndex - 1);
}

void TabsPart::OnClickPrevAds() {
    // Disabled until the answer comes, so a second click cannot ask for another ad meanwhile.
    Interactable(btnPrevAds, false);
    Ovix::AdsManager::ShowRewarded(
        kPrevAdsPlacement,
        [tabs = engine::Ref<TabsPart>(this)](Ovix::AdShowStatus status, bool earned) {
            OnPrevAdsAnswered(tabs, status, earned);
        },
        true);
}

void TabsPart::OnPrevAdsAnswered(const engine::Ref<TabsPart>& tabs, Ovix::AdShowStatus status, bool earned) {
    TabsPart* live = tabs.Get();
    if (live) Interactable(live->btnPrevAds, true);
    // Both are needed: an ad that was shown but not watched to its reward grants nothing.
    if (status != Ovix::AdShowStatus::ShowOk || !earned) {
        GameUtils::ShowNotiRewardAdFailed(status);
        return;
    }
    // The screen may have closed or another mode started while the ad ran, so the state is looked
    // up now rather than captured at the click.
    const MakeOverUI* screen = MakeOverUI::Find();
    const bool running = dynamic_cast<MakeOver*>(GameManager::Instance()->CurrentGame()) != nullptr;
    if (live && screen && screen->IsShowing() && running && live->tabIndex > 0) {
        // The count is set, not added to, and the step taken now is already deducted: a reward of
        // 3 stores 2 and goes back one tab. In the other branch the full 3 are stored.
        GameData::NumPrevAdCurrent(GameData::NumPrevAdReward - 1);
        live->MoveToTab(live->tabIndex - 1);
    } else {
        GameData::NumPrevAdCurrent(GameData::NumPrevAdReward);
    }
}

void TabsPart::OnClickDone() {
    // Done passes no callback, since there is no further tab to move to.
    if (MakeOverUI* screen = MakeOverUI::Find()) screen->OnNextStep(true, nullptr);
}

} // namespace Game
