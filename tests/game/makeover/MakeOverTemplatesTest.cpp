/*
 * Loads the makeover's mode and its screens as templates and checks that the references they hold,
 * and those of the tabs, cards and collection items they point to, are set. The checks read the
 * component found on the loaded object and make no instance of it; a few also pin list sizes and
 * button sounds. The world is set up before the first load so that errors logged along the way can
 * be counted at the end.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/DeleteCharacterUI.h"
#include "game/makeover/ItemBase.h"
#include "game/makeover/ItemCollection.h"
#include "game/makeover/ItemPart.h"
#include "game/makeover/ItemTab.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/SelectBaseUI.h"
#include "game/makeover/TabsPart.h"
#include "game/screens/ButtonCustomize.h"
#include "engine/base/Console.h"
#include "engine/testing/World.h"

namespace {

// Gives null both for a path that loads nothing and for a template without a T, so one ASSERT_NE
// at the call site covers both before the pointer is used.
template <class T>
T* Loaded(const char* path) {
    const engine::GameObject* prototype = engine::Resources::Load<engine::GameObject>(path);
    return prototype ? prototype->GetComponent<T>() : nullptr;
}

// A button that is not a ButtonCustomize reads as Music01. The checks below expect other sounds,
// so a plain button fails the comparison instead of crashing the test.
Game::SoundID SoundOf(const engine::Ref<engine::Button>& button) {
    auto* custom = dynamic_cast<Game::ButtonCustomize*>(button.Get());
    return custom ? custom->soundID : Game::SoundID::Music01;
}

// Every reference the makeover's screens and mode read is set in their templates.
TEST(MakeOverTemplates, EveryReferenceIsSet) {
    engine::testing::World world;

    auto* mode = Loaded<Game::MakeOver>("GamePlay/MakeOver");
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->skel && mode->skelCat && mode->VfxTranform && mode->VfxFinish && mode->VfxEndGame);
    // skelCat has to be set and yet start switched off, so its object's own flag is checked apart
    // from the reference.
    EXPECT_FALSE(mode->skelCat->gameObject()->activeSelf());

    auto* screen = Loaded<Game::MakeOverUI>("Screens/MakeOverUI");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->btnHome && screen->tabsPart && screen->PartContains && screen->prefItemPart && screen->objBlock);
    const Game::TabsPart* tabs = screen->tabsPart.Get();
    EXPECT_TRUE(tabs->btnPrev && tabs->btnPrevAds && tabs->btnNext && tabs->btnDone && tabs->txtPrev);
    // The tab list and the sprite list are both held to six entries, so growing one alone fails
    // here.
    EXPECT_EQ(tabs->itemTabs.size(), 6u);
    EXPECT_EQ(tabs->spr2PartType.size(), 6u);
    for (const auto& tab : tabs->itemTabs) EXPECT_TRUE(tab && tab->imgIconTab);
    EXPECT_EQ(SoundOf(tabs->btnDone), Game::SoundID::ui_makeover_finish);
    const Game::ItemPart* card = screen->prefItemPart.Get();
    EXPECT_TRUE(card->imgBG && card->imgIcon && card->btnItem && card->txtPrice && card->txtSelect && card->objAds &&
                card->objSelected);

    auto* chooser = Loaded<Game::SelectBaseUI>("Screens/SelectBaseUI");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(SoundOf(chooser->btnMakeNow), Game::SoundID::ui_select_makeover);
    // The size is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(chooser->itemBases.size(), 3u);
    for (const auto& base : chooser->itemBases)
        EXPECT_TRUE(base && base->txtName && base->skelBase && base->btnSelect && base->imgSelected);

    auto* complete = Loaded<Game::CompleteUI>("Screens/CompleteUI");
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->btnPlay && complete->skel);

    auto* collection = Loaded<Game::CollectionUI>("Screens/CollectionUI");
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->BtnBack && collection->BtnDelete && collection->prefItemCollection &&
                collection->itemContain);
    const Game::ItemCollection* item = collection->prefItemCollection.Get();
    EXPECT_TRUE(item->skel && item->objClick && item->objSelected && item->btnClick && item->btnSelect &&
                item->btnSelected);

    auto* confirm = Loaded<Game::DeleteCharacterUI>("Screens/DeleteCharacterUI");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->btnCancel && confirm->btnDelete && confirm->skel);
    EXPECT_EQ(SoundOf(confirm->btnDelete), Game::SoundID::ui_confirm);
    // Counted last, so it covers the loads of all the templates above.
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

} // namespace
