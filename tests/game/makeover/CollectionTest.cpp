/*
 * Checks the list of saved characters and the dialog that confirms a deletion. Tests fill or empty
 * save slots through GameData, open the screen, press cards and buttons directly, and compare the
 * cards with the stored data. A card can have two separate roles: clickItem is what Delete acts
 * on, and selectedItem is the character in use. Slots are changed before the screen is opened,
 * because the cards are built from them at that point.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameData.h"
#include "game/makeover/CollectionUI.h"
#include "game/makeover/DeleteCharacterUI.h"
#include "game/makeover/ItemCollection.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Game::CollectionUI;
using Game::GameData;
using Game::ItemCollection;

class CollectionTest : public GameTest::GameSceneFixture {
protected:
    CollectionTest() { world.Step(); }

    Kivo::UIManager* ui() { return Kivo::Main::UI(); }

    // Characters in slots 1 .. `count`, each with its own skin list.
    static void SaveCharacters(int count) {
        // SaveSkin picks the slot itself, so body_1 lands in slot 1 only if the slots are empty at
        // the start. It does not raise the skin count, which is why that is a separate call.
        for (int i = 1; i <= count; ++i) {
            GameData::SaveSkin({"body_" + std::to_string(i), "head_cat_1"});
            GameData::AddSkinCount();
        }
    }

    CollectionUI* Open() {
        CollectionUI* screen = ui()->Open<CollectionUI>();
        world.Step();
        return screen;
    }

    static std::vector<std::string> Keys(CollectionUI* screen) {
        std::vector<std::string> keys;
        // A list entry whose card has been destroyed yields "<gone>", so a stale entry fails the
        // comparison instead of being dereferenced.
        for (const auto& card : screen->_listItem) keys.push_back(card ? card->SkinId() : "<gone>");
        return keys;
    }

    ItemCollection* Card(CollectionUI* screen, const std::string& key) {
        for (const auto& card : screen->_listItem)
            if (card && card->SkinId() == key) return card.Get();
        // Null means that no card in the list shows this key.
        return nullptr;
    }

    // Focus and selection use separate objects on the card, so a card can show either one without
    // the other.
    static bool Focused(ItemCollection* card) { return card->objClick->activeSelf(); }
    static bool Marked(ItemCollection* card) { return card->objSelected->activeSelf(); }

    // Delete pressed and confirmed.
    void DeleteFocused(CollectionUI* screen) {
        screen->ClickDelete();
        auto* confirm = ui()->Get<Game::DeleteCharacterUI>(true);
        // A failed ASSERT in a helper returns from the helper only. The calling test goes on with
        // its own checks.
        ASSERT_TRUE(confirm->IsShowing());
        confirm->ClickDelete();
        world.Step();
    }
};

TEST_F(CollectionTest, SlotsAreListedInByteOrderOfTheirKeys) {
    CollectionUI* screen = Open();
    EXPECT_TRUE(screen->_listItem.empty());
    screen->Hide();

    SaveCharacters(10);
    // Slots 1, 2 and 10 remain. Compared as text, "skin_save10" comes before "skin_save2" because
    // '1' sorts before '2', so the list is not in numeric order.
    for (int slot = 3; slot <= 9; ++slot) GameData::DeleteSkin(GameData::SkinSaveKey(slot));
    // The stored selection points to an empty slot, so no card may take either role.
    GameData::SetSelectedSkin("skin_save3");  // emptied
    screen = Open();
    EXPECT_EQ(Keys(screen), (std::vector<std::string>{"skin_save1", "skin_save10", "skin_save2"}));
    EXPECT_EQ(screen->clickItem.Get(), nullptr);
    EXPECT_EQ(screen->selectedItem.Get(), nullptr);
    for (const auto& card : screen->_listItem) EXPECT_FALSE(Focused(card.Get()) || Marked(card.Get()));
}

TEST_F(CollectionTest, DeletingMovesTheTargetAndTheSelection) {
    SaveCharacters(10);
    for (int slot = 3; slot <= 9; ++slot) GameData::DeleteSkin(GameData::SkinSaveKey(slot));
    GameData::SetSelectedSkin("skin_save1");
    CollectionUI* screen = Open();
    ItemCollection* a = Card(screen, "skin_save1");
    ItemCollection* b = Card(screen, "skin_save2");
    ASSERT_TRUE(a && b);
    // On opening, the card of the stored selection gets both roles.
    EXPECT_TRUE(Focused(a) && Marked(a));

    // Cancel changes nothing.
    b->OnClick();
    screen->ClickDelete();
    ui()->Get<Game::DeleteCharacterUI>(true)->ClickCancel();
    EXPECT_EQ(GameData::GetSkinSave("skin_save2"), "body_2,head_cat_1");
    EXPECT_EQ(screen->_listItem.size(), 3u);

    // The focused, unselected B: the selected A becomes the target, unhighlighted.
    DeleteFocused(screen);
    EXPECT_EQ(Keys(screen), (std::vector<std::string>{"skin_save1", "skin_save10"}));
    EXPECT_EQ(GameData::GetSkinSave("skin_save2"), "");
    // The target moves to the selected card without the highlight, so clickItem and the visible
    // focus can differ. A second Delete would act on this card.
    EXPECT_EQ(screen->clickItem.Get(), a);
    EXPECT_FALSE(Focused(a));

    // The selected A: the first card left is focused, selected and stored.
    DeleteFocused(screen);
    ItemCollection* c = Card(screen, "skin_save10");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(screen->clickItem.Get(), c);
    EXPECT_EQ(screen->selectedItem.Get(), c);
    EXPECT_TRUE(Focused(c) && Marked(c));
    // The replacement is written to the saved data too, not just shown on the card.
    EXPECT_EQ(GameData::GetIDSelectedSkin(), "skin_save10");

    // The last: nothing is the target, and the selection keeps the emptied key.
    DeleteFocused(screen);
    EXPECT_TRUE(screen->_listItem.empty());
    EXPECT_EQ(screen->clickItem.Get(), nullptr);
    // Without a target, Delete must not even open the confirmation.
    screen->ClickDelete();
    EXPECT_FALSE(ui()->Get<Game::DeleteCharacterUI>(true)->IsShowing());
    EXPECT_EQ(GameData::GetIDSelectedSkin(), "skin_save10");
    // The skin count stays at 10 although every slot is empty, so it cannot be used as the number
    // of characters that exist.
    EXPECT_EQ(GameData::SkinCount(), 10);

    // A new character fills the first emptied slot.
    GameData::SaveSkin({"body_9"});
    EXPECT_EQ(GameData::GetSkinSave("skin_save1"), "body_9");
}

TEST_F(CollectionTest, ARebuildKeepsNoRoleOnACardNobodyChose) {
    SaveCharacters(3);
    GameData::SetSelectedSkin("skin_save1");
    CollectionUI* screen = Open();
    // Gives the two roles to different cards before leaving: slot 1 is selected and slot 3
    // focused. Neither role may survive the rebuild.
    Card(screen, "skin_save3")->OnClick();
    screen->ClickBtnBack();
    world.Step();

    // The selected character goes elsewhere; the reopened list has no card in
    // either role until one is tapped.
    GameData::DeleteSkin("skin_save1");
    screen = Open();
    EXPECT_EQ(Keys(screen), (std::vector<std::string>{"skin_save2", "skin_save3"}));
    EXPECT_EQ(screen->clickItem.Get(), nullptr);
    EXPECT_EQ(screen->selectedItem.Get(), nullptr);
    screen->ClickDelete();
    EXPECT_FALSE(ui()->Get<Game::DeleteCharacterUI>(true)->IsShowing());
    // Delete did not fall back to the first card of the list.
    EXPECT_EQ(GameData::GetSkinSave("skin_save2"), "body_2,head_cat_1");

    // A tap only makes the card the target and brings up its select button. The choice is stored
    // when OnSelect runs.
    Card(screen, "skin_save2")->OnClick();
    EXPECT_EQ(screen->clickItem.Get(), Card(screen, "skin_save2"));
    EXPECT_TRUE(Card(screen, "skin_save2")->btnSelect->gameObject()->activeSelf());
    Card(screen, "skin_save2")->OnSelect();
    EXPECT_EQ(GameData::GetIDSelectedSkin(), "skin_save2");
}

TEST_F(CollectionTest, TheConfirmationWithoutATextShowsTheDefaultLook) {
    // A number instead of a text is not taken as a skin list: _skins stays empty, yet the figure
    // still has a skin to show.
    auto* confirm = ui()->Open<Game::DeleteCharacterUI>(engine::Args::Of(42));
    EXPECT_FALSE(confirm->_skins.has_value());
    ASSERT_NE(confirm->skel->skeleton(), nullptr);
    EXPECT_NE(confirm->skel->skeleton()->skin(), nullptr);
    confirm->ClickCancel();
    confirm = ui()->Open<Game::DeleteCharacterUI>(engine::Args::Of(std::string("body_2,head_dog_1")));
    // An empty optional compares unequal to any text, so this also proves that a value was set.
    EXPECT_EQ(confirm->_skins, "body_2,head_dog_1");
}

} // namespace
