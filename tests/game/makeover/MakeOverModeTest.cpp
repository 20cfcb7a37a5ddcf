/*
 * Checks the makeover mode below its screen: the working copy of the outfit, the transition
 * between steps, and saving at the end. A makeover has to begin with a base before there is an
 * outfit to change. Tests then hand in a one-item choice or an empty one, count the callbacks, and
 * step time to just before and just after the expected end. Done stores the character at once,
 * while the finished count and the completion screen wait for the effect to end.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/makeover/SO_AnimData.h"
#include "game/makeover/CompleteUI.h"
#include "game/makeover/MakeOverUI.h"
#include "game/makeover/PartData.h"
#include "tests/game/makeover/MakeOverSupport.h"

namespace {

using Game::GameData;
using Game::PartType;
using GameTest::OneItem;
using GameTest::Wears;

class MakeOverModeTest : public GameTest::MakeOverFixture {
protected:
    // The cat has a rig of its own, and during a transition it is shown in place of the character.
    // Tests therefore look at both.
    bool CatShown() { return mode->skelCat->gameObject()->activeSelf(); }
    bool CharacterShown() { return mode->skel->gameObject()->activeSelf(); }
    float TurnY() { return mode->skel->transform()->localEulerAngles().y; }
};

TEST_F(MakeOverModeTest, TheWorkingCopyIsTheBaseAndTheCatalogueStaysAsItWas) {
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetPartData(), nullptr);
    Begin(1);
    const Game::PartData* copy = mode->GetPartData();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->BaseID, 1);
    // Skin numbers start at 1 and bases at 0, so base 1 wears body_2, arm_2 and leg_2.
    EXPECT_EQ(copy->GetAllSkins(), (std::vector<std::string>{"body_2", "head_dog_1", "arm_2", "leg_2"}));
    EXPECT_TRUE(copy->parts.empty());
    EXPECT_EQ(GameTest::PlayingAnim(mode->skel.Get()).rfind("idle", 0), 0u);

    // A second head replaces the first Head entry; a hat the base lacks is appended.
    mode->AddPart(OneItem(PartType::Head, "head_cat_2"));
    EXPECT_EQ(mode->GetPartData()->GetAllSkins(),
              (std::vector<std::string>{"body_2", "head_cat_2", "arm_2", "leg_2"}));
    mode->AddPart(OneItem(PartType::Hat, "hat_1"));
    // An empty choice must change nothing, so the list below still ends with the hat.
    mode->AddPart(Game::Part{});
    EXPECT_EQ(mode->GetPartData()->GetAllSkins(),
              (std::vector<std::string>{"body_2", "head_cat_2", "arm_2", "leg_2", "hat_1"}));

    // Beginning again with the same base takes a fresh copy. Finding four skins, without the hat,
    // proves that the earlier changes stayed out of the catalogue.
    hub->InitGameMakeOver(1);
    EXPECT_EQ(mode->GetPartData()->GetAllSkins().size(), 4u) << "the catalogue was changed through the copy";
}

TEST_F(MakeOverModeTest, NextWithNothingChosenFinishesAtOnce) {
    Begin(0);
    int calls = 0;
    // With an empty choice the callback runs inside this call, so the count is already 1 before
    // any time passes.
    mode->OnNextStep(Game::Part{}, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(mode->VfxFinish->isPlaying());
    EXPECT_FALSE(mode->VfxTranform->isPlaying());
    EXPECT_TRUE(CharacterShown());
    EXPECT_EQ(GameTest::PlayingAnim(mode->skel.Get()).rfind("win", 0), 0u);
    // Waits longer than a full transition to prove that no second callback is still pending.
    world.StepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

// One head and the transition it should cause. catSkin is checked only for cat heads, and
// transitionBase only for the others.
struct HeadCase {
    const char* head;
    bool cat;
    const char* catSkin;     // the cat rig's skin, for a cat head
    int transitionBase;      // the base whose transition animations the spin plays
    const char* sound;
};

// WithParamInterface adds the parameter to a fixture that already exists, so these cases keep the
// helpers of the base class.
class MakeOverHeadTest : public MakeOverModeTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(MakeOverHeadTest, TheHeadChoosesTheTransition) {
    const HeadCase& c = GetParam();
    Begin(0);
    int calls = 0;
    // The head becomes the worn one; a missing skin in the rig changes nothing of the rule.
    mode->OnNextStep(OneItem(PartType::Head, c.head), [&] { ++calls; });

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(mode->VfxTranform->isPlaying());
    EXPECT_EQ(CatShown(), c.cat);
    EXPECT_EQ(CharacterShown(), !c.cat);
    const std::vector<std::pair<std::string, float>> sounds = PlayingSounds();
    // The cat plays its sound at one and a half times the speed. Both values are exact in a float,
    // so comparing them with == inside the pair works.
    const float pitch = c.cat ? 1.5f : 1.0f;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::make_pair(std::string(c.sound), pitch)), sounds.end());
    if (c.cat) {
        // "head_cat_3" gives "uia/3" and "dog_cat_2" gives "uia/2", so a name with "cat" in it
        // counts as a cat even if it begins with "dog". "cathead" has no number and is used whole.
        EXPECT_EQ(Game::MakeOver::CatSkinName(c.head), c.catSkin);
        // The rig has the three numbered cat skins only.
        if (std::string(c.catSkin) != "uia/cathead") {
            EXPECT_TRUE(Wears(mode->skelCat.Get(), c.catSkin)) << c.catSkin;
        }
        EXPECT_EQ(GameTest::PlayingAnim(mode->skelCat.Get()), "uia");
    } else {
        const std::string anim = GameTest::PlayingAnim(mode->skel.Get());
        const Game::SO_AnimData* anims = Game::DataManager::Instance()->AnimData.Get();
        const auto& list = anims->ListBaseAnims;
        // A base can list several transition animations, so any name from the expected base's list
        // is accepted.
        bool fromBase = false;
        for (const auto& base : list)
            if (base.BaseId == c.transitionBase)
                for (const std::string& name : base.AnimsTransition) fromBase = fromBase || name == anim;
        EXPECT_TRUE(fromBase) << anim;
        // Half a second in, the turn is under way and the rotation must have left its rest
        // position.
        world.StepSeconds(0.5f);
        EXPECT_NE(mode->skel->transform()->localRotation(), engine::Quaternion::identity);
    }

    // Cat heads have now run for 1.52 s and the others for 2.02 s, both past the end. The
    // character must be back, facing forward exactly, after a single callback.
    world.StepSeconds(1.52f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CatShown());
    EXPECT_TRUE(CharacterShown());
    EXPECT_EQ(mode->skel->transform()->localRotation(), engine::Quaternion::identity);
    EXPECT_EQ(GameTest::PlayingAnim(mode->skel.Get()).rfind("win", 0), 0u);
    world.StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Heads, MakeOverHeadTest,
                         ::testing::Values(HeadCase{"head_cat_3", true, "uia/3", 0, "ui_makeover_spin"},
                                           HeadCase{"cathead", true, "uia/cathead", 0, "ui_makeover_spin"},
                                           HeadCase{"dog_cat_2", true, "uia/2", 0, "ui_makeover_spin"},
                                           HeadCase{"dog_3", false, "", 1, "ui_next"},
                                           HeadCase{"fox_1", false, "", 2, "ui_next"}));

TEST_F(MakeOverModeTest, WithoutAHeadEntryTheCharacterSpinsPlainly) {
    Begin(0);
    Game::PartData* copy = mode->GetPartData();
    // GetPartData returns the mode's own copy, so erasing here changes what the character wears.
    // The name of a missing head is then an empty text, which must not lead to the cat.
    std::erase_if(copy->PartBase, [](const Game::Part& part) { return part.partType == PartType::Head; });
    EXPECT_EQ(mode->HeadName(), "");
    mode->OnNextStep(OneItem(PartType::Arm, "arm_2"), [] {});
    EXPECT_FALSE(CatShown());
    EXPECT_TRUE(CharacterShown());
}

TEST_F(MakeOverModeTest, StoppingATransitionStopsItsSpinAndItsCallback) {
    Begin(0);
    int calls = 0;
    mode->OnNextStep(OneItem(PartType::Arm, "arm_2"), [&] { ++calls; });
    world.StepSeconds(0.3f);
    mode->StopTransition();
    // Taken after the stop, in the middle of the turn. Stopping does not promise to turn the
    // character back, only to leave the rotation alone from then on.
    const engine::Quaternion stopped = mode->skel->transform()->localRotation();
    world.StepSeconds(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mode->skel->transform()->localRotation(), stopped) << "the spin kept turning";
}

TEST_F(MakeOverModeTest, DoneSavesAndCountsAtThePressAndCompletesLater) {
    Begin(0);
    GameData::InCreaseCountPlay(Game::GameMode::MakeOver);
    mode->OnMakeDone(OneItem(PartType::Hat, "hat_1"), nullptr);

    const std::vector<std::string> worn{"body_1", "head_cat_1", "arm_1", "leg_1", "hat_1"};
    EXPECT_EQ(GameData::GetCurrentSkin(), worn);
    EXPECT_EQ(GameData::SkinCount(), 1);
    EXPECT_EQ(GameData::GetSkinSave("skin_save1"), "body_1,head_cat_1,arm_1,leg_1,hat_1");
    // The character is already stored, but the makeover does not count as finished until the wait
    // is over.
    EXPECT_EQ(GameData::CountMixDone(), 0);
    EXPECT_FALSE(ui()->Get<Game::MakeOverUI>(true)->IsShowing());
    EXPECT_TRUE(mode->VfxEndGame->isPlaying());

    // 1.45 s is just short of the end and the next 0.1 s passes it, which places the end between
    // 1.45 and 1.55 s.
    world.StepSeconds(1.45f);
    EXPECT_EQ(GameData::CountMixDone(), 0);
    world.StepSeconds(0.1f);
    EXPECT_EQ(GameData::CountMixDone(), 1);
    // Still 1: ending the game must not save the same character a second time.
    EXPECT_EQ(GameData::SkinCount(), 1);
    EXPECT_EQ(hub->GameState, Game::GameState::Over);
    EXPECT_TRUE(ui()->Get<Game::CompleteUI>(true)->IsShowing());
    EXPECT_FALSE(CharacterShown());
}

TEST_F(MakeOverModeTest, DoneWithNothingChosenSavesTheOutfitAsItIs) {
    Begin(2);
    mode->OnMakeDone(Game::Part{}, nullptr);
    EXPECT_TRUE(mode->VfxFinish->isPlaying());
    EXPECT_FALSE(CharacterShown());
    // Base 2 is saved unchanged, as one text with commas between the skins in outfit order.
    EXPECT_EQ(GameData::GetSkinSave("skin_save1"), "body_3,head_fox_1,arm_3,leg_3");
    world.StepSeconds(1.55f);
    EXPECT_EQ(GameData::CountMixDone(), 1);
}

TEST_F(MakeOverModeTest, ACharacterFinishedJustBeforeTheEndIsKept) {
    Begin(0);
    mode->OnMakeDone(OneItem(PartType::Hat, "hat_1"), nullptr);
    // The program ends inside the wait: the mode goes, EndGame never runs.
    hub->DestroyCurrentGame();
    world.StepSeconds(2.0f);
    // The makeover was not counted as finished, yet the character is there, because it was stored
    // at the press.
    EXPECT_EQ(GameData::CountMixDone(), 0);
    const std::vector<GameData::SavedSkin> saved = GameData::GetSkinSave();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, "skin_save1");

    hub->SelectGameMakeOver();
    // The previous mode was destroyed with its game, so the fixture's pointer has to be replaced
    // before Begin is called.
    mode = dynamic_cast<Game::MakeOver*>(hub->CurrentGame());
    Begin(1);
    mode->OnMakeDone(Game::Part{}, nullptr);
    EXPECT_EQ(GameData::GetSkinSave("skin_save1"), "body_1,head_cat_1,arm_1,leg_1,hat_1");
    // The second character goes to the next slot although no makeover has counted as finished, so
    // the first one is not overwritten.
    EXPECT_EQ(GameData::GetSkinSave("skin_save2"), "body_2,head_dog_1,arm_2,leg_2");
}

} // namespace
